/*
 * Runs the whole program with the sheets window and the clip rename and highlight dialogs open.
 * Each test checks what swaps, renames and ring views do to the data folder, the sheet names file,
 * the shared context, the store model and the main window title. A test writes clips and starts
 * the program, then schedules its dialog steps with whenModal before the menu or clip menu call
 * that opens the dialog. Those steps run inside that call, and the results are checked after it
 * returns. Drags are sent as raw press, move and release events at row centres, so the form's own
 * drop handling decides the outcome.
 */
#include "CommandLineRequests.h"
#include "MainWindowFixture.h"
#include "foundation/ClipDataFile.h"
#include "foundation/PreviewFile.h"
#include "foundation/Settings.h"
#include "foundation/SheetNames.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/sheets/ClipNameForms.h"
#include "gui/sheets/SheetsForm.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "gui/texteditor/EditorController.h"
#include "texteditor/ClipEditSession.h"
#include "texttools/DateStampClip.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

class SheetsWindow : public MainWindowFixture
{
protected:
    // A press on one row, a move to another with the button held, and the release there.
    static void drag(SheetsForm* form, int from, int to)
    {
        // The halfway move gives the form motion between the rows before the move at the target,
        // and both moves report the left button as held.
        const QPoint start = form->rowRect(from).center();
        const QPoint end = form->rowRect(to).center();
        QTest::mousePress(form, Qt::LeftButton, {}, start);
        for (const QPoint at : {start + QPoint(0, (end.y() - start.y()) / 2), end}) {
            QMouseEvent move(QEvent::MouseMove, at, form->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(form, &move);
        }
        QTest::mouseRelease(form, Qt::LeftButton, {}, end);
    }

    // Opens the window from the menu bar, runs the test's steps in it, and says what the caution said.
    QStringList runSheetsWindow(const std::function<void(SheetsForm*)>& steps)
    {
        // The reference captures are used only while run() below is blocked in the modal form, so
        // they never outlive this call.
        QStringList cautions;
        whenModal([&](QWidget* modal) {
            auto* form = qobject_cast<SheetsForm*>(modal);
            ASSERT_NE(form, nullptr);
            steps(form);
            // If the steps leave the form open, Escape closes it, and a second whenModal catches
            // any caution box that closing raises, records it as "title|text" and accepts it; a
            // form already closed gives an empty list.
            if (form->isVisible()) {
                whenModal([&](QWidget* caution) {
                    if (auto* box = qobject_cast<QMessageBox*>(caution)) {
                        cautions.append(box->windowTitle() + QLatin1Char('|') + box->text());
                        box->accept();
                    }
                });
                QTest::keyClick(form, Qt::Key_Escape);
            }
        });
        program->menus()->run(MenuCommand::Sheets);
        return cautions;
    }

    QByteArray clipData(int sheet) const
    {
        // The data file of cell 0 on a sheet, used to check which folder a clip ended up in.
        return readFile(dataFolder() + QStringLiteral("Group%1/Group.0").arg(sheet));
    }
};

} // namespace

TEST_F(SheetsWindow, DraggingBOntoFSwapsTheSheetsAndCautionsOnce)
{
    // Sheets B and F are numbers 1 and 5.
    writeClip(1, 0, QStringLiteral("bee clip"));
    writeClip(5, 0, QStringLiteral("eff clip"));
    start();
    program->views()->switchSheet(1);

    const QStringList cautions = runSheetsWindow([](SheetsForm* form) { drag(form, 1, 5); });

    // The swap exchanges the folders' contents and the names: sheet 1 now holds F's clip under
    // "Sheet 6", and sheet 5 holds B's clip under "Sheet 2".
    EXPECT_EQ(clipData(1), ClipDataFile::encodePlainText(QStringLiteral("eff clip")));
    EXPECT_EQ(clipData(5), ClipDataFile::encodePlainText(QStringLiteral("bee clip")));
    const SheetNames disk = SheetNames::decode(readFile(dataFolder() + SheetNames::FileName));
    EXPECT_EQ(disk.name(1), QStringLiteral("Sheet 6"));
    EXPECT_EQ(disk.name(5), QStringLiteral("Sheet 2"));
    // The view keeps showing B's clips, now under F's letter and with B's name.
    EXPECT_EQ(context.view.sheet, 5);
    EXPECT_EQ(context.options.currentSheet, 5);
    EXPECT_EQ(program->mainWindow()->windowTitle().section(QStringLiteral("-"), 1, 1).trimmed(),
              QStringLiteral("Sheet 2"));
    EXPECT_EQ(program->services().store->model().library[0].caption.trimmed(), QStringLiteral("bee clip"));
    // Exactly one caution box appears at close, and nothing goes through messages.
    ASSERT_EQ(cautions.size(), 1);
    EXPECT_TRUE(cautions.first().startsWith(QStringLiteral(" Caution!|The sheet order in your data")));
    EXPECT_TRUE(messages.warnings.isEmpty());

    // Closing again after no swap says nothing.
    EXPECT_TRUE(runSheetsWindow([](SheetsForm*) {}).isEmpty());
}

// A clip held open (as the editor holds it) follows its sheet's folder through the swap.
TEST_F(SheetsWindow, AHeldClipFollowsItsSheetThroughASwap)
{
    writeClip(1, 0, QStringLiteral("bee clip"));
    writeClip(5, 0, QStringLiteral("eff clip"));
    start();
    // The held handle starts with a path in Group1, and the store must rewrite it when the sheets
    // swap.
    const auto held = program->services().store->hold(1, 0);
    ASSERT_TRUE(held->files.data.startsWith(dataFolder() + QStringLiteral("Group1/")));

    runSheetsWindow([](SheetsForm* form) { drag(form, 1, 5); });

    EXPECT_TRUE(held->files.data.startsWith(dataFolder() + QStringLiteral("Group5/")))
        << held->files.data.toStdString();
    EXPECT_EQ(readFile(held->files.data), ClipDataFile::encodePlainText(QStringLiteral("bee clip")));
}

// A clip open in the editor follows its sheet's folder through the swap, and its save lands there.
TEST_F(SheetsWindow, AClipOpenInTheEditorIsSavedWhereTheSwapTookIt)
{
    writeClip(1, 0, QStringLiteral("bee clip"));
    writeClip(5, 0, QStringLiteral("eff clip"));
    start();
    program->views()->switchSheet(1);
    // Opens cell 0 of sheet B in the editor; the editor's session must report place 5 after the
    // swap.
    program->clipMenu()->run(QStringLiteral("edit"), {CellArea::Library, 0});
    ClipEditSession* session = program->editor()->session();
    ASSERT_NE(session, nullptr);

    runSheetsWindow([](SheetsForm* form) { drag(form, 1, 5); });

    EXPECT_EQ(session->place(), 5);
    EXPECT_EQ(session->cell(), 0);
    // Saving with caption "bee" writes into sheet 5's folder, leaves F's clip in sheet 1 untouched
    // and updates the shown caption.
    EXPECT_EQ(session->save(QStringLiteral("bee clip, edited"), QStringLiteral("bee"), 0), SaveResult::Saved);
    EXPECT_EQ(clipData(5), ClipDataFile::encodePlainText(QStringLiteral("bee clip, edited")));
    EXPECT_EQ(clipData(1), ClipDataFile::encodePlainText(QStringLiteral("eff clip")));
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(program->services().store->model().library[0].caption.trimmed(), QStringLiteral("bee"));
}

TEST_F(SheetsWindow, DropsOnItselfOrOnTheRingsDoNothing)
{
    writeClip(1, 0, QStringLiteral("bee clip"));
    start();
    // The three drags are the no-op drop cases: onto itself, onto U and from V. None of them
    // swaps, so no caution appears and the names stay as they were.
    const QStringList cautions = runSheetsWindow([](SheetsForm* form) {
        drag(form, 1, 1);
        drag(form, 1, 20);
        drag(form, 21, 3);
    });
    EXPECT_TRUE(cautions.isEmpty());
    EXPECT_EQ(clipData(1), ClipDataFile::encodePlainText(QStringLiteral("bee clip")));
    // Default names are "Sheet n+1" for index n, so index 1 is "Sheet 2".
    EXPECT_EQ(context.sheetNames.name(1), QStringLiteral("Sheet 2"));
}

TEST_F(SheetsWindow, RenamingCToNothingStoresADotAndTheCaptionShowsIt)
{
    start();
    program->views()->switchSheet(2);
    runSheetsWindow([](SheetsForm* form) {
        // C moves the cursor to row 2, and Ctrl+Return opens the rename box there, filled with the
        // current name and limited to 20 characters.
        QTest::keyClick(form, Qt::Key_C);
        QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
        QLineEdit* box = form->renameBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("Sheet 3"));
        EXPECT_EQ(box->maxLength(), 20);
        // An empty name is stored as a dot, and the dot shows in memory, in the names file and in
        // the window title.
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
    });
    EXPECT_EQ(context.sheetNames.name(2), QStringLiteral("."));
    EXPECT_EQ(SheetNames::decode(readFile(dataFolder() + SheetNames::FileName)).name(2), QStringLiteral("."));
    EXPECT_EQ(program->mainWindow()->windowTitle().section(QStringLiteral("-"), 1, 1).trimmed(), QStringLiteral("."));
}

TEST_F(SheetsWindow, EscInTheRenameBoxKeepsTheOldName)
{
    start();
    runSheetsWindow([](SheetsForm* form) {
        // A right click on a row also opens the rename box; Escape closes it and keeps "Sheet 5".
        QTest::mouseClick(form, Qt::RightButton, {}, form->rowRect(4).center());
        QLineEdit* box = form->renameBox();
        ASSERT_TRUE(box->isVisible());
        QTest::keyClicks(box, QStringLiteral("Holiday"));
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible());
    });
    EXPECT_EQ(context.sheetNames.name(4), QStringLiteral("Sheet 5"));
}

TEST_F(SheetsWindow, AClickOnUShowsTheDeletedClipsAndCloses)
{
    start();
    runSheetsWindow([](SheetsForm* form) {
        // Row 20 is U, sheet 98: a left click switches the view, the options and the store to it
        // and closes the form.
        QTest::mouseClick(form, Qt::LeftButton, {}, form->rowRect(20).center());
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(context.view.sheet, 98);
    EXPECT_EQ(context.options.currentSheet, 98);
    EXPECT_EQ(program->services().store->model().sheet, 98);
}

TEST_F(SheetsWindow, RenameHighlightFromTheClipMenuRenamesTheCell)
{
    writeClip(0, 4, QStringLiteral("old name"));
    start();
    const CellRef cell {CellArea::Library, 4};
    // With one cell and no selection, the clip menu offers Rename, and the dialog shows the cell's
    // caption capped at 46 characters.
    ASSERT_TRUE(program->clipMenu()->modelFor(cell).isEnabled(ClipMenuItem::Rename));
    whenModal([](QWidget* modal) {
        auto* form = qobject_cast<RenameClipForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral(" Rename Clip"));
        EXPECT_EQ(form->captionBox()->text(), QStringLiteral("old name"));
        EXPECT_EQ(form->captionBox()->maxLength(), 46);
        form->captionBox()->setText(QStringLiteral("New name"));
        // Colour button 9 is the one stored as colorRef(0, 0, 255), as the check below expects.
        form->colours()->button(9)->click();
        clickButton(form, QStringLiteral("OK"));
    });
    program->clipMenu()->run(QStringLiteral("rename / highlight"), cell);

    const CellModel& shown = program->services().store->model().library[4];
    EXPECT_EQ(shown.caption, QStringLiteral("New name"));
    EXPECT_EQ(shown.colour, CellPalette::toRgb(colorRef(0, 0, 255)));
    const auto trailer = PreviewFile::readTrailer(readFile(dataFolder() + QStringLiteral("Group0/Thumb.4")));
    EXPECT_EQ(trailer->caption, QStringLiteral("New name"));
}

// A command-line add while Rename Clip is open shifts the clipboard area (latest first); OK still renames
// the clip the dialog was opened on, not the one that moved into its cell.
TEST_F(SheetsWindow, RenameFollowsItsClipWhenTheCommandLineAddsMeanwhile)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("older clip"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("chosen clip"));
    start();
    const ClipStore& store = *program->services().store;
    const auto cellShowing = [&store](const QString& caption) {
        for (int cell = 0; cell < SheetModel::ClipboardCells; ++cell) {
            if (store.model().clipboard[cell].caption == caption) {
                return cell;
            }
        }
        return -1;
    };
    // The cell is found by caption, because the store decides the clipboard area's order.
    const int chosen = cellShowing(QStringLiteral("chosen clip"));
    ASSERT_GE(chosen, 0);
    const CommandLineRequests commandLine(runtime.path(), QStringLiteral("PO"));
    InstanceClient::Result added;
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<RenameClipForm*>(modal);
        ASSERT_NE(form, nullptr);
        form->captionBox()->setText(QStringLiteral("Renamed"));
        // addServing runs inside the modal step, so the clipboard area shifts while Rename Clip is
        // still open.
        added = commandLine.addServing("from the command line");
        clickButton(form, QStringLiteral("OK"));
    });
    program->clipMenu()->run(QStringLiteral("rename / highlight"), {CellArea::Clipboard, chosen});

    EXPECT_EQ(added.reply.exitCode, CliExit::Done) << added.reply.error.toStdString();
    EXPECT_GE(cellShowing(QStringLiteral("from the command line")), 0) << "the added clip keeps its own name";
    EXPECT_GE(cellShowing(QStringLiteral("older clip")), 0);
    // The old caption is gone and "Renamed" sits in a different cell from the one the dialog
    // opened on.
    EXPECT_EQ(cellShowing(QStringLiteral("chosen clip")), -1);
    const int renamed = cellShowing(QStringLiteral("Renamed"));
    ASSERT_GE(renamed, 0);
    EXPECT_NE(renamed, chosen) << "the clip moved on with the add";
}

TEST_F(SheetsWindow, EscInTheRenameDialogChangesNothing)
{
    writeClip(0, 4, QStringLiteral("old name"));
    start();
    // Escape must leave the preview file byte for byte as it was.
    const QByteArray before = readFile(dataFolder() + QStringLiteral("Group0/Thumb.4"));
    whenModal([](QWidget* modal) {
        auto* form = qobject_cast<RenameClipForm*>(modal);
        ASSERT_NE(form, nullptr);
        form->captionBox()->setText(QStringLiteral("not taken"));
        QTest::keyClick(form, Qt::Key_Escape);
    });
    program->clipMenu()->run(QStringLiteral("rename / highlight"), {CellArea::Library, 4});
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Group0/Thumb.4")), before);
}

TEST_F(SheetsWindow, HighlightRenameGivesTheSelectedClipsAColourAndNumberedNames)
{
    for (const int cell : {2, 5, 6}) {
        writeClip(0, cell, QStringLiteral("clip %1").arg(cell));
    }
    start();
    // Selecting cells 6 and 2 makes a multi-selection, so the menu item becomes Highlight / Rename
    // and opens the recolour dialog instead of Rename Clip.
    CellSelection& selection = program->mainWindow()->grid()->selection();
    selection.select({CellArea::Library, 6});
    selection.select({CellArea::Library, 2});
    ASSERT_EQ(program->clipMenu()->modelFor({CellArea::Library, 2}).caption(ClipMenuItem::Rename),
              QStringLiteral("    Highlight / &Rename"));
    whenModal([](QWidget* modal) {
        auto* form = qobject_cast<RecolorForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral(" Highlight Clip"));
        EXPECT_EQ(form->nameRoot()->maxLength(), 25);
        form->colours()->button(1)->click();
        // The root " Trip " is trimmed. Selected cells are numbered in index order, 2 before 6;
        // unselected cell 5 keeps its caption, and the selection is cleared afterwards.
        QTest::keyClicks(form->nameRoot(), QStringLiteral(" Trip "));
        clickButton(form, QStringLiteral("OK"));
    });
    program->clipMenu()->run(QStringLiteral("highlight / rename"), {CellArea::Library, 2});

    const SheetModel& model = program->services().store->model();
    EXPECT_EQ(model.library[2].caption, QStringLiteral("Trip 001"));
    EXPECT_EQ(model.library[6].caption, QStringLiteral("Trip 002"));
    EXPECT_EQ(model.library[5].caption, QStringLiteral("clip 5"));
    EXPECT_EQ(model.library[6].colour, CellPalette::toRgb(DateStamp::colourButtons()[1]));
    EXPECT_TRUE(selection.isEmpty());
}

TEST_F(SheetsWindow, TheRenameDialogWorksFromTheKeyboard)
{
    writeClip(0, 4, QStringLiteral("old name"));
    start();
    whenModal([](QWidget* modal) {
        auto* form = qobject_cast<RenameClipForm*>(modal);
        ASSERT_NE(form, nullptr);
        // The window is activated and awaited first so that key events reach its focus chain.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClicks(form->captionBox(), QStringLiteral("Typed"));
        // Enter in the caption box goes to OK; Tab from OK to the colours; arrows and Enter choose one and
        // go back to OK, where Enter saves.
        QTest::keyClick(form->captionBox(), Qt::Key_Return);
        ASSERT_TRUE(form->isVisible());
        QWidget* ok = QApplication::focusWidget();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->objectName(), QStringLiteral("OKBtn"));
        QTest::keyClick(ok, Qt::Key_Tab);
        QWidget* colour = QApplication::focusWidget();
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->objectName(), QStringLiteral("Colour0"));
        // Down then Right from Colour0 lands on Colour6; Return there chooses it and sends focus
        // back to OKBtn.
        QTest::keyClick(colour, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Colour6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("OKBtn"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    program->clipMenu()->run(QStringLiteral("rename / highlight"), {CellArea::Library, 4});

    // Both the typed caption and colour button 6 were stored.
    const CellModel& shown = program->services().store->model().library[4];
    EXPECT_EQ(shown.caption, QStringLiteral("Typed"));
    EXPECT_EQ(shown.colour, CellPalette::toRgb(DateStamp::colourButtons()[6]));
}
