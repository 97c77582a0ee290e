/*
 * Drives a live CellGrid on the offscreen platform with synthetic mouse, wheel and key events and
 * with accessibility queries. It checks the signals the grid emits (paste, drop, sheet, minimise,
 * find, scroll, button clicks) and the state it exposes (selection, marker cell, hover, letter
 * anchors, bookmark rect). Each test gets a fresh fixture whose SetUp fills the model, binds it,
 * sizes the window to whole cells and waits until it is exposed, so geometry queries such as
 * cellRect hold real values only after SetUp. Mouse input goes to the viewport, not to the scroll
 * area itself, and key commands are sent as a press followed by a release.
 */
#include "gui/grid/CellGrid.h"

#include "capture/SpecialButtons.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A grid of 4 x 20 cells on the offscreen platform over a sheet whose first 100 library cells hold clips.
class CellGridFixture : public ::testing::Test
{
protected:
    // The order matters: the model is filled before setModel so the grid sees clips at once, the
    // view is set before the resize, and the window must be exposed before any cell geometry is
    // asked for. A failing ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        model.sheet = 0;
        // Only library cells 0 to 99 hold clips. The cast is needed because the library is indexed
        // by std::size_t.
        for (int k = 0; k < 100; ++k) {
            model.library[static_cast<std::size_t>(k)]
                = CellModel {QStringLiteral("clip %1").arg(k), std::nullopt, true};
        }
        // Only clipboard slot 0 holds a clip, so every other clipboard cell is empty. The
        // accessibility test expects this slot to be named even though clipboardCount stays 0.
        model.clipboard[0] = CellModel {QStringLiteral("newest"), std::nullopt, true};
        model.clipboardCount = 0;
        grid.setModel(&model);
        grid.setView(0, ViewRecord {});
        // The width is four cells plus the vertical bar's hinted width, and the height is twenty
        // rows plus the horizontal bar's hinted height, so the viewport holds exactly 4 x 20 whole
        // cells when both bars are shown.
        grid.resize(grid.cellWidth() * 4 + grid.verticalScrollBar()->sizeHint().width(),
                    grid.rowPitch() * 20 + grid.horizontalScrollBar()->sizeHint().height());
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // The centre keeps a click clear of the cell's borders and neighbours. It is in viewport
    // coordinates, which is where the mouse helpers deliver events.
    QPoint centreOf(CellRef cell) const { return grid.cellRect(cell).center(); }

    // A press followed by a matching release, because the grid acts on many keys only when they
    // are released, and a release with no press of its own is ignored (see
    // AKeyReleasedHereButPressedElsewhereIsNotACommand).
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyPress(&grid, static_cast<Qt::Key>(key), modifiers);
        QTest::keyRelease(&grid, static_cast<Qt::Key>(key), modifiers);
    }

    // Builds the move event by hand because QTest::mouseMove cannot report held buttons. The
    // changing button is NoButton while buttons carries the ones held, as in a real drag.
    void moveTo(QPoint point, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(point),
                         grid.viewport()->mapToGlobal(QPointF(point)),
                         Qt::NoButton,
                         buttons,
                         Qt::NoModifier);
        // sendEvent is synchronous, so the grid has handled the move by the time the caller checks
        // anything.
        QApplication::sendEvent(grid.viewport(), &move);
    }

    // Resizes the grid to show whole cells.
    void showCells(int columns, int rows)
    {
        // Uses the same sizing rule as SetUp. processEvents lets the resize and layout events
        // arrive before the caller asserts.
        grid.resize(grid.cellWidth() * columns + grid.verticalScrollBar()->sizeHint().width(),
                    grid.rowPitch() * rows + grid.horizontalScrollBar()->sizeHint().height());
        QApplication::processEvents();
    }

    SheetModel model;
    CellGrid grid;
};

} // namespace

// The second argument of pasteRequested follows the Control modifier: false for the plain click,
// true for the Ctrl click.
TEST_F(CellGridFixture, ClickPastesTheCellUnderTheMouse)
{
    QSignalSpy pastes(&grid, &CellGrid::pasteRequested);
    const CellRef cell {CellArea::Library, 3};
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(cell));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf({CellArea::Clipboard, 0}));
    // An empty cell pastes nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf({CellArea::Clipboard, 4}));
    // Two, not three: clipboard cell 4 holds no clip, so clicking it emits nothing.
    ASSERT_EQ(pastes.size(), 2);
    EXPECT_EQ(pastes[0][0].value<CellRef>(), cell);
    EXPECT_FALSE(pastes[0][1].toBool());
    EXPECT_EQ(pastes[1][0].value<CellRef>(), (CellRef {CellArea::Clipboard, 0}));
    EXPECT_TRUE(pastes[1][1].toBool());
}

// The vertical layout is the default. Library cell k stands on row k + 25, below the clipboard
// cells, so library cell 0 starts at 25 row pitches.
TEST_F(CellGridFixture, BothLayoutsPutTheCellsWhereTheirNumbersSay)
{
    EXPECT_EQ(grid.cellAtPoint(centreOf({CellArea::Library, 0})), (CellRef {CellArea::Library, 0}));
    EXPECT_EQ(grid.cellRect({CellArea::Library, 0}).top(), 25 * grid.rowPitch());
    // In the horizontal layout clipboard cell 7 sits in column 1, row 2, and the library starts on
    // row 5.
    grid.setLayoutVertical(false);
    EXPECT_EQ(grid.cellRect({CellArea::Clipboard, 7}).topLeft(), QPoint(grid.cellWidth(), 2 * grid.rowPitch()));
    EXPECT_EQ(grid.cellRect({CellArea::Library, 0}).top(), 5 * grid.rowPitch());
}

// Checks that the target width, the viewport width minus sizeCorrection, rounds to the nearest
// whole cell: 3.6 cells asks for 4 and 3.4 asks for 3.
TEST_F(CellGridFixture, ResizingAsksForWholeCells)
{
    const int bar = grid.verticalScrollBar()->sizeHint().width();
    grid.resize(grid.cellWidth() * 36 / 10 + bar, grid.height());
    QApplication::processEvents();
    EXPECT_EQ(grid.viewport()->width() - grid.sizeCorrection().width(), 4 * grid.cellWidth());
    grid.resize(grid.cellWidth() * 34 / 10 + bar, grid.height());
    QApplication::processEvents();
    EXPECT_EQ(grid.viewport()->width() - grid.sizeCorrection().width(), 3 * grid.cellWidth());
}

// An angleDelta of -120 is one standard notch downwards. It moves the vertical bar by 3, and the
// top-left cell becomes clipboard cell 3, so each bar step here is one row.
TEST_F(CellGridFixture, WheelScrollsThreeRowsANotch)
{
    QWheelEvent down(QPointF(10, 10),
                     grid.mapToGlobal(QPointF(10, 10)),
                     QPoint(),
                     QPoint(0, -120),
                     Qt::NoButton,
                     Qt::NoModifier,
                     Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 3);
    EXPECT_EQ(grid.cellAtPoint(QPoint(2, 2)), (CellRef {CellArea::Clipboard, 3}));
}

// The second argument of setKeyboardMethod shows cell numbers, which enables the jump entry. The
// digits 0, 4, 2 move the marker to cell number 42, and Return pastes library cell 42 - 26 = 16.
TEST_F(CellGridFixture, ArrowKeyMethodPastesTheMarkerCellAndJumpsByNumber)
{
    QSignalSpy pastes(&grid, &CellGrid::pasteRequested);
    grid.setKeyboardMethod(KeyboardMethod::ArrowKeys, true);
    grid.setMarkerCell(1);
    key(Qt::Key_0);
    EXPECT_EQ(grid.jumpEntry().text(), QStringLiteral("0"));
    key(Qt::Key_4);
    key(Qt::Key_2);
    EXPECT_EQ(grid.markerCell(), 42);
    key(Qt::Key_Return);
    ASSERT_EQ(pastes.size(), 1);
    EXPECT_EQ(pastes[0][0].value<CellRef>(), (CellRef {CellArea::Library, 42 - 26}));
    // Down moves the marker by one cell number. End moves it to 558, the same count the
    // accessibility test finds as children, and scrolls the horizontal bar to its maximum.
    key(Qt::Key_Down);
    EXPECT_EQ(grid.markerCell(), 43);
    key(Qt::Key_End);
    EXPECT_EQ(grid.markerCell(), 558);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.horizontalScrollBar()->maximum());
}

// Anchoring the vertical letters at column 1, row 0 puts A on library cell 37 and C on library
// cell 39.
TEST_F(CellGridFixture, LetterKeysPasteTheCellsTheLettersStandOn)
{
    QSignalSpy pastes(&grid, &CellGrid::pasteRequested);
    grid.setKeyboardMethod(KeyboardMethod::LettersVertical, false);
    grid.letterAnchors().vLetterColumn = 1;
    grid.letterAnchors().vLetterRow = 0;
    ASSERT_TRUE(grid.placePasteLetters());
    key(Qt::Key_A);
    key(Qt::Key_C);
    // Ctrl+C, Ctrl+X and Ctrl+V are the Edit menu's, not the letters'.
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    // Only A and C paste, because the Ctrl+C, Ctrl+X and Ctrl+V presses emit nothing.
    ASSERT_EQ(pastes.size(), 2);
    EXPECT_EQ(pastes[0][0].value<CellRef>(), (CellRef {CellArea::Library, 37}));
    EXPECT_EQ(pastes[1][0].value<CellRef>(), (CellRef {CellArea::Library, 39}));
    // A lettered cell is narrowed by its letter.
    EXPECT_EQ(grid.cellRect({CellArea::Library, 37}).width(), grid.cellWidth() - grid.twips().toPixelsX(240));
}

// Shift+U asks for sheet 98, Shift+V for 99 and Shift+C for 2, while Shift+W asks for none, so
// there are three emissions.
TEST_F(CellGridFixture, ShiftLetterSwitchesSheetsOutsideTheSpecialViews)
{
    QSignalSpy sheets(&grid, &CellGrid::sheetRequested);
    key(Qt::Key_U, Qt::ShiftModifier);
    key(Qt::Key_V, Qt::ShiftModifier);
    key(Qt::Key_W, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ShiftModifier);
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[0][0].toInt(), 98);
    EXPECT_EQ(sheets[1][0].toInt(), 99);
    EXPECT_EQ(sheets[2][0].toInt(), 2);
    // In the HotKeyView a Shift letter no longer switches sheets, so the count stays at 3.
    grid.setView(ViewRecord::HotKeyView, ViewRecord {});
    key(Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(sheets.size(), 3);
}

// A press on library cell 1, a move with the left button held and a release over cell 37 give one
// dropRequested. Its arguments are the dragged cells, a flag that is true here, and the target
// library index.
TEST_F(CellGridFixture, DraggingAClipAsksForADropOnALibraryCell)
{
    QSignalSpy drops(&grid, &CellGrid::dropRequested);
    const QPoint from = centreOf({CellArea::Library, 1});
    const QPoint target = grid.cellRect({CellArea::Library, 37}).center();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(target),
                     grid.viewport()->mapToGlobal(QPointF(target)),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, target);
    ASSERT_EQ(drops.size(), 1);
    const auto dragged = drops[0][0].value<QList<CellRef>>();
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_EQ(dragged[0], (CellRef {CellArea::Library, 1}));
    EXPECT_TRUE(drops[0][1].toBool());
    EXPECT_EQ(drops[0][2].toInt(), 37);
}

// Shift moves over cells 2, 3, 3 and 4 select three cells: moving over cell 3 a second time does
// not toggle it back. A plain click then clears the selection.
TEST_F(CellGridFixture, ShiftMovesSelectCellsOnce)
{
    for (const int k : {2, 3, 3, 4}) {
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(centreOf({CellArea::Library, k})),
                         grid.viewport()->mapToGlobal(QPointF(centreOf({CellArea::Library, k}))),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(grid.viewport(), &move);
    }
    EXPECT_EQ(grid.selection().count(), 3);
    EXPECT_EQ(grid.selection().area(), CellArea::Library);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf({CellArea::Library, 9}));
    EXPECT_TRUE(grid.selection().isEmpty());
}

// The grid shows itself as a table with one child per cell, 558 in all. Child indexes are
// zero-based cell numbers, so child 41 is cell number 42, which is library cell 16 holding "clip
// 16".
TEST_F(CellGridFixture, EveryCellIsKnownToAssistiveTechnology)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->childCount(), 558);
    QAccessibleInterface* cell = table->child(41);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Cell 42: clip 16"));
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(table->indexOfChild(cell), 41);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("Cell 1: newest"));
    // An index one past the last child gives nullptr.
    EXPECT_EQ(table->child(558), nullptr);
}

// After noteMenuUsed the first Escape is swallowed and only the second minimises.
TEST_F(CellGridFixture, EscapeAfterAMenuUnderTheArrowKeyMethodDoesNotMinimise)
{
    QSignalSpy minimise(&grid, &CellGrid::minimizeRequested);
    grid.setKeyboardMethod(KeyboardMethod::ArrowKeys, false);
    grid.noteMenuUsed();
    key(Qt::Key_Escape);
    EXPECT_TRUE(minimise.isEmpty());
    key(Qt::Key_Escape);
    EXPECT_EQ(minimise.size(), 1);
    // With cell numbers shown, Escape first clears a jump entry.
    grid.setKeyboardMethod(KeyboardMethod::ArrowKeys, true);
    key(Qt::Key_5);
    key(Qt::Key_Escape);
    EXPECT_TRUE(grid.jumpEntry().isEmpty());
    EXPECT_EQ(minimise.size(), 1);
}

// Esc that closed a dialog reaches the grid as a release alone, once the dialog has gone.
TEST_F(CellGridFixture, AKeyReleasedHereButPressedElsewhereIsNotACommand)
{
    // Under both methods a lone release is ignored. The final full press and release still
    // minimises, under the letters method the loop left set.
    QSignalSpy minimise(&grid, &CellGrid::minimizeRequested);
    for (const int method : {KeyboardMethod::ArrowKeys, KeyboardMethod::LettersVertical}) {
        grid.setKeyboardMethod(method, false);
        QTest::keyRelease(&grid, Qt::Key_Escape);
        EXPECT_TRUE(minimise.isEmpty());
    }
    key(Qt::Key_Escape);
    EXPECT_EQ(minimise.size(), 1);
}

// With cell numbers shown, F11 must emit only findRequested and not cellNumberColoursRequested.
TEST_F(CellGridFixture, FElevenAsksForFindAndNothingElse)
{
    QSignalSpy find(&grid, &CellGrid::findRequested);
    QSignalSpy numberColours(&grid, &CellGrid::cellNumberColoursRequested);
    grid.setKeyboardMethod(KeyboardMethod::ArrowKeys, true);
    key(Qt::Key_F11);
    EXPECT_EQ(find.size(), 1);
    EXPECT_TRUE(numberColours.isEmpty());
}

// When enabled, the bookmark finger starts with its right edge on library cell 0's right edge and
// is centred on that cell's row to within one pixel.
TEST_F(CellGridFixture, BookmarkFingerStartsOnTheFirstLibraryCellAndStaysInsideTheGrid)
{
    grid.setBookmarkPointerEnabled(true);
    const auto start = grid.bookmarkRect();
    ASSERT_TRUE(start.has_value());
    const QRect first = grid.cellRect({CellArea::Library, 0});
    EXPECT_EQ(start->right(), first.right());
    EXPECT_LE(std::abs(start->center().y() - first.center().y()), 1);
    QSignalSpy pastes(&grid, &CellGrid::pasteRequested);
    // Dragging the finger far to the left and 30 pixels down leaves its left edge clamped at 0 and
    // moves it down by exactly 30.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, start->center());
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(-500, start->center().y() + 30),
                     grid.viewport()->mapToGlobal(QPointF(-500, start->center().y() + 30)),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(0, start->center().y() + 30));
    const auto moved = grid.bookmarkRect();
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->left(), 0);
    EXPECT_EQ(moved->top(), start->top() + 30);
    // Moving the finger is not a click on the cell under it.
    EXPECT_TRUE(pastes.isEmpty());
}

// The method value also shifts the hovered cell, 10 + method, so each pass hovers a different
// cell, and it labels any failure. placePasteLetters is called for every method and its result is
// ignored.
TEST_F(CellGridFixture, HoverFollowsTheMouseUnderEveryKeyboardMethod)
{
    for (const int method : {KeyboardMethod::None, KeyboardMethod::ArrowKeys, KeyboardMethod::LettersHorizontal}) {
        grid.setKeyboardMethod(method, method == KeyboardMethod::ArrowKeys);
        grid.placePasteLetters();
        const CellRef cell {CellArea::Library, 10 + method};
        const QPointF at(centreOf(cell));
        QMouseEvent move(QEvent::MouseMove,
                         at,
                         grid.viewport()->mapToGlobal(at),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &move);
        EXPECT_EQ(grid.hoveredCell(), cell) << method;
    }
}

// Each drag starts on library cell 1 and first moves one row down, so a drag is under way before
// it is released at a point with no cell under it.
TEST_F(CellGridFixture, ADragReleasedWhereNoCellIsShownDropsNothing)
{
    QSignalSpy drops(&grid, &CellGrid::dropRequested);
    const QSize shown = grid.viewport()->size();
    // Over the vertical scroll bar, over the horizontal one, and outside the window.
    for (const QPoint release :
         {QPoint(shown.width() + 3, 40), QPoint(grid.cellWidth() + 40, shown.height() + 3), QPoint(-20, 40)}) {
        const QPoint from = centreOf({CellArea::Library, 1});
        QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        moveTo(from + QPoint(0, grid.rowPitch()), Qt::LeftButton);
        moveTo(release, Qt::LeftButton);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, release);
    }
    EXPECT_TRUE(drops.isEmpty());
}

// Under horizontal letters with four columns the band has five rows and 25 letters, so letter
// index 25 has no cell. Seven columns give a three-row band that reaches index 25, and five
// columns bring back the five-row band.
TEST_F(CellGridFixture, AResizeAcrossFiveAndSixColumnsLaysTheLetterBandAgain)
{
    grid.setKeyboardMethod(KeyboardMethod::LettersHorizontal, false);
    ASSERT_TRUE(grid.placePasteLetters());
    // Four columns: a band of five rows and 25 letters, so no Z.
    EXPECT_FALSE(grid.letterCell(25).has_value());
    showCells(7, 20);
    EXPECT_TRUE(grid.letterCell(25).has_value());
    EXPECT_EQ(grid.letterAnchors().bandRows, 3);
    showCells(5, 20);
    EXPECT_FALSE(grid.letterCell(25).has_value());
    EXPECT_EQ(grid.letterAnchors().bandRows, 5);
}

// Widening by half a cell does not emit scrolled, but resizing to 6 x 22 whole cells emits it
// once.
TEST_F(CellGridFixture, AResizeToWholeCellsCountsAsTheViewMoving)
{
    QSignalSpy moved(&grid, &CellGrid::scrolled);
    grid.resize(grid.width() + grid.cellWidth() / 2, grid.height());
    QApplication::processEvents();
    EXPECT_TRUE(moved.isEmpty());
    showCells(6, 22);
    EXPECT_EQ(moved.size(), 1);
}

// In the MacroView a click on the first macro slot's label opens a child QLineEdit named
// "MakroText". A right click inside that editor stays with the editor and does not emit
// sizeButtonsRequested.
TEST_F(CellGridFixture, ARightClickInTheMacroNameEditorIsTheEditorsOwn)
{
    QSignalSpy sizes(&grid, &CellGrid::sizeButtonsRequested);
    QSignalSpy edited(&grid, &CellGrid::macroLabelsEdited);
    grid.setView(ViewRecord::MacroView, ViewRecord {});
    // The label of the first macro slot stands left of library cell 100 (column 2, row 1).
    const QPoint label(grid.cellWidth() * 3 / 2, grid.rowPitch() * 3 / 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, label);
    auto* editor = grid.findChild<QLineEdit*>(QStringLiteral("MakroText"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QTest::mouseClick(editor, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(sizes.isEmpty());
    // "Ab", then Shift+1 and Shift+C, store "abc" as label 1: the digit typed with Shift is
    // dropped and the letters are kept in lower case. Each change emits macroLabelsEdited.
    QTest::keyClicks(editor, QStringLiteral("Ab"));
    // With Shift held only letters are typed.
    QTest::keyClick(editor, Qt::Key_1, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(grid.hotKeyLabels().value(1), QStringLiteral("abc"));
    EXPECT_FALSE(edited.isEmpty());
    // Return closes the editor and gives focus back to the grid.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(CellGridFixture, RightClicksOnTheCellButtonsSizeOrHideThemAndFeedTheNextField)
{
    // bff and bTxt are set to -1 in the view record that the FF button test below relies on. The
    // clip query gives every cell a clip with text.
    ViewRecord view;
    view.bff = -1;
    view.bTxt = -1;
    grid.setView(0, view);
    grid.setClipQuery([](CellRef) {
        CellGrid::ClipQuery query;
        query.clip.text = QStringLiteral("some text");
        return query;
    });
    QSignalSpy sizes(&grid, &CellGrid::sizeButtonsRequested);
    QSignalSpy clicks(&grid, &CellGrid::buttonClicked);
    const CellRef cell {CellArea::Clipboard, 0};
    // The cell buttons appear when the cell is hovered, so the move must come before isButtonShown
    // and the search for FF.
    moveTo(centreOf(cell));
    ASSERT_TRUE(grid.isButtonShown(CellButton::FF));
    QToolButton* ff = nullptr;
    // Several tool buttons may be children of the viewport, so the visible one captioned FF is
    // picked.
    for (QToolButton* button : grid.viewport()->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->text() == QStringLiteral("FF")) {
            ff = button;
        }
    }
    ASSERT_NE(ff, nullptr);
    // The right button sizes the captions and, released on FF, moves to the next field.
    QTest::mouseClick(ff, Qt::RightButton);
    EXPECT_EQ(sizes.size(), 1);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<CellButton>(), CellButton::FF);
    EXPECT_EQ(clicks[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(clicks[0][2].value<CellRef>(), cell);
    QTest::mouseClick(ff, Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1][1].value<Qt::MouseButton>(), Qt::LeftButton);
    // With Shift the right button hides them all.
    QTest::mousePress(ff, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_FALSE(grid.isButtonShown(CellButton::FF));
    EXPECT_FALSE(ff->isVisible());
    EXPECT_EQ(sizes.size(), 1);
}

TEST_F(CellGridFixture, ACellHoveredAgainAfterTheMouseLeftShowsTheButtonsOfItsClipNow)
{
    // The query captures runnable by reference and hands back a choice callable that reads it when
    // it is called, so flipping runnable later changes what a fresh query reports.
    bool runnable = false;
    grid.setClipQuery([&runnable](CellRef) {
        CellGrid::ClipQuery query;
        query.clip.text = QStringLiteral("a program line");
        query.choice = [&runnable] {
            SpecialButtonChoice choice;
            choice.run = runnable;
            return choice;
        };
        return query;
    });
    const QPoint cell = centreOf({CellArea::Clipboard, 0});
    moveTo(cell);
    // While runnable is false, hovering shows no Run button.
    EXPECT_FALSE(grid.isButtonShown(CellButton::Run));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid.viewport(), &leave);
    // Meanwhile a copy of a program line arrives in the cell.
    runnable = true;
    // After the mouse leaves and comes back, the grid asks the query again, so the clip's new
    // state shows the Run button.
    moveTo(cell);
    EXPECT_TRUE(grid.isButtonShown(CellButton::Run));
}

TEST_F(CellGridFixture, ShiftSelectsTheMarkerCellAgainOnceTheSelectionWasCleared)
{
    grid.setKeyboardMethod(KeyboardMethod::ArrowKeys, false);
    const CellRef marker {CellArea::Library, 16}; // cell number 42
    // The marker is set to cell number 42 and library cell 16 is hovered, then a Shift press and
    // release selects the marker cell.
    const auto selectMarker = [&] {
        grid.setMarkerCell(42);
        grid.hover(marker, false);
        QTest::keyPress(&grid, Qt::Key_Shift);
        QTest::keyRelease(&grid, Qt::Key_Shift, Qt::ShiftModifier);
    };
    selectMarker();
    EXPECT_TRUE(grid.selection().contains(marker));
    // A click elsewhere clears the selection.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf({CellArea::Clipboard, 0}));
    ASSERT_TRUE(grid.selection().isEmpty());
    selectMarker();
    EXPECT_TRUE(grid.selection().contains(marker));
}
