/*
 * Drives MainController end to end over fake platform services: clipboard, keyboard, windows,
 * shell and global keys. Each test writes option, view and clip files into a data folder, starts
 * the controller, and then acts through its views, menu bar, tray menu, clip menu, grid signals
 * and watcher ticks. It then checks the files written back, the shared context options and what
 * the fakes recorded. ControllerFixture prepares the folder and gives helpers to write clips, read
 * back the clipboard's text, answer modal dialogs and spin the event loop. Every test calls
 * start(environment) and requires Running before it touches mainWindow() or the sub-controllers.
 * Modal dialogs and popup menus block inside the call that opens them, so their answers are queued
 * beforehand on zero-delay timers.
 */
#include "gui/shell/MainController.h"

#include "TestSupport.h"
#include "WholeProgramFakes.h"
#include "capture/ClipPaste.h"
#include "capture/MacroTable.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/Settings.h"
#include "foundation/SingleInstance.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/grid/CellActions.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/CellSelection.h"
#include "gui/menubar/MenuBar.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/shell/CellCommandController.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "gui/shell/WidgetMessages.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/EditorController.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeGlobalKeys.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

// PrintTo sits in Qt's namespace so GoogleTest finds it by argument-dependent lookup next to
// QString, and failing comparisons print the text in quotes instead of raw object bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The controller on the offscreen platform, over a data folder whose first start is already done.
class ControllerFixture : public ::testing::Test, protected WholeProgramFakes
{
protected:
    // Runs before each test, so every controller starts over the same copied settings file with
    // nothing else in the data folder unless the test writes it.
    void SetUp() override
    {
        QDir().mkpath(environment.applicationPath + QStringLiteral("Corvane_Data"));
        QByteArray options = testData(QStringLiteral("settings/ClipHollin.def"));
        // Byte 27 is the mark the Wayland test below calls FirstRunDone; setting it to 1 means the
        // start skips the first-start welcome form, which would otherwise block start() as a modal
        // dialog.
        options[27] = 1;
        writeFile(environment.applicationPath + QStringLiteral("Corvane_Data/ClipHollin.def"), options);
    }

    // Patches one 16-bit field of the options file in place; it must be called before the
    // controller is built, because the controller reads the file during start().
    void setOption(int offset, std::int16_t value)
    {
        const QString path = environment.applicationPath + QStringLiteral("Corvane_Data/ClipHollin.def");
        QByteArray options = readFile(path);
        // The value's two bytes are copied in the machine's own order, so the offset must point at
        // a two-byte field; for example, setOption(23, 75) overwrites bytes 23 and 24 only.
        options.replace(offset, 2, QByteArray(reinterpret_cast<const char*>(&value), 2));
        writeFile(path, options);
    }

    // Ends with a slash, so callers append folder and file names directly.
    QString dataFolder() const { return environment.applicationPath + QStringLiteral("Corvane_Data/"); }

    // A text clip with its preview: folder "Clips" holds the clipboard area, "Group<n>" sheet n.
    void writeClip(const QString& folder, int number, const QString& text)
    {
        // The clipboard area and the sheets use different file names: writeClip("Clips", 0, ...)
        // writes Clips/Clip0.img and Clips/Clip0.tmb, while writeClip("Group0", 5, ...) writes
        // Group0/Group.5 and Group0/Thumb.5.
        const QString base = dataFolder() + folder + QLatin1Char('/');
        QDir().mkpath(base);
        const bool clipboardArea = folder == QStringLiteral("Clips");
        const QString n = QString::number(number);
        writeFile(
            base + (clipboardArea ? QStringLiteral("Clip") + n + QStringLiteral(".img") : QStringLiteral("Group.") + n),
            ClipDataFile::encodePlainText(text));
        // The preview file carries the caption the grid shows, so tests that compare shownCaption
        // or model captions rely on this second write.
        writeFile(
            base + (clipboardArea ? QStringLiteral("Clip") + n + QStringLiteral(".tmb") : QStringLiteral("Thumb.") + n),
            PreviewFile::encodeNew(text.toUtf8(), makeCaption(text)));
    }

    // The text the program last put on the clipboard.
    QString clipboardText() const
    {
        // Looks only at the UnicodeText entry; if there is none, for example after the clipboard
        // was cleared, the result is an empty string.
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                // The bytes are UTF-16 with a terminating zero character, so size/2 - 1 drops it:
                // "hi" is stored as 6 bytes and yields 2 characters.
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.bytes.constData()),
                                          data.bytes.size() / 2 - 1);
            }
        }
        return {};
    }

    // Answers the next modal question by its button, after running meanwhile while it is open.
    static void answerQuestion(const QString& button, std::function<void()> meanwhile = {})
    {
        // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's
        // own loop inside the call that opened it. The lambda therefore finds that dialog as the
        // active modal widget. Button and callback are captured by value because the timer
        // outlives this function.
        QTimer::singleShot(0, [button, meanwhile] {
            QWidget* question = QApplication::activeModalWidget();
            // A failed ASSERT inside the lambda returns from the lambda only, not from the test,
            // and GoogleTest still records the failure.
            ASSERT_NE(question, nullptr);
            if (meanwhile) {
                meanwhile();
            }
            for (QAbstractButton* candidate : question->findChildren<QAbstractButton*>()) {
                // Mnemonic ampersands are removed before comparing, so a button labelled "&Delete"
                // matches "Delete"; the first matching button is clicked.
                if (candidate->text().remove(QLatin1Char('&')) == button) {
                    candidate->click();
                    return;
                }
            }
            FAIL() << "no button " << button.toStdString();
        });
    }

    // Spins the event loop in 20 ms slices until the condition holds or 3 seconds pass. It does
    // not fail on timeout, so callers assert on the state afterwards.
    static void waitFor(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
};

} // namespace

TEST_F(ControllerFixture, OpensAtTheViewGeometryWithTheCaption)
{
    // The fixture's shared context, single-instance guard and fakes are passed in, so the test can
    // inspect the context's options and the fakes' records directly.
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(
        window->windowTitle().startsWith(QStringLiteral("View 1  -   Sheet 1   -   Corvane Portable          ")));
    // 11760 x 9210 twips at 15 twips per pixel.
    EXPECT_EQ(window->size(), QSize(784, 614));
    // The watcher timer is what takes copies from the clipboard, so an active timer shows that
    // capturing began with the start.
    EXPECT_TRUE(window->watcherTimer().isActive());
}

TEST_F(ControllerFixture, CloseToTrayMinimisesInsteadOfAsking)
{
    // Writes -1 at offset 518 before the start; with that value, closing the main window is
    // expected to minimise the window instead of ending the program.
    setOption(518, -1);
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    QSignalSpy finished(&controller, &MainController::finished);
    controller.mainWindow()->close();
    EXPECT_TRUE(finished.isEmpty());
    // Either form of the minimised state is accepted.
    EXPECT_TRUE(controller.mainWindow()->isMinimized() || controller.mainWindow()->windowState() & Qt::WindowMinimized);
}

TEST_F(ControllerFixture, ExitsEndWithoutAQuestion)
{
    {
        // The inner scopes destroy the first controller before the second is built, so the two
        // starts do not overlap.
        MainController controller(context, instance, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        QSignalSpy finished(&controller, &MainController::finished);
        controller.lifecycle()->exitFromViewMenu();
        // Exiting from the View menu emits finished at once, within the call.
        EXPECT_EQ(finished.size(), 1);
    }
    {
        // The second controller gets its own single-instance guard and AppContext built from the
        // same fakes, so it starts without the first run's context state.
        SingleInstance again(runtime.path(), QStringLiteral("PO2"));
        AppContext fresh {Services {Platform {windows, shell}, files, fatal, messages, clock}};
        MainController controller(fresh, again, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        QSignalSpy finished(&controller, &MainController::finished);
        controller.lifecycle()->exitFromTrayMenu();
        // Unlike the View menu, a tray exit only asks to end; finished has not been emitted yet
        // when the call returns.
        EXPECT_TRUE(finished.isEmpty());
        // The next watcher tick ends the program.
        waitFor([&] { return !finished.isEmpty(); });
        EXPECT_EQ(finished.size(), 1);
    }
}

TEST_F(ControllerFixture, SwitchingViewsChangesTheCaptionAndRemembersTheView)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // View indexes count from 0, so index 9 is shown as View 10, the macro view, whose sheet is
    // 21.
    controller.views()->switchView(9);
    EXPECT_TRUE(controller.mainWindow()->windowTitle().startsWith(QStringLiteral("View 10  -   Macro Clips   -   ")));
    // The options file is read straight after the switch, so switching views writes the current
    // view and sheet to disk at once.
    const OptionsRecord saved
        = OptionsRecord::decode(readFile(environment.applicationPath + QStringLiteral("Corvane_Data/ClipHollin.def")));
    EXPECT_EQ(saved.currentView, 9);
    EXPECT_EQ(saved.currentSheet, 21);
}

TEST_F(ControllerFixture, RestartRebuildsTheMainWindow)
{
    // Sets startMinimized through a decode and encode round trip instead of a raw byte offset.
    const QString path = dataFolder() + QStringLiteral("ClipHollin.def");
    OptionsRecord options = OptionsRecord::decode(readFile(path));
    options.startMinimized = 1;
    writeFile(path, options.encode());
    MainController controller(context, instance, clipboard, keyboard);
    WidgetMessages widgetMessages(shell, QStringLiteral("Corvane"));
    // WidgetMessages is told to follow the controller's main window before the start, so it keeps
    // tracking the window across the restart below.
    widgetMessages.followMainWindowOf(controller);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_TRUE(controller.mainWindow()->isMinimized());
    QSignalSpy finished(&controller, &MainController::finished);
    // A QPointer turns null when the old window is deleted; the restart removes the old window
    // later from the event loop, not inside restart().
    const QPointer<MainWindow> before = controller.mainWindow();
    controller.restart();
    // The restart is done once the old window is gone and a new one exists.
    waitFor([&] { return before.isNull() && controller.mainWindow() != nullptr; });
    ASSERT_TRUE(before.isNull());
    ASSERT_NE(controller.mainWindow(), nullptr);
    EXPECT_FALSE(context.restartFlag);
    EXPECT_TRUE(finished.isEmpty());
    // A restart never minimises, and the new window watches the clipboard.
    EXPECT_FALSE(controller.mainWindow()->isMinimized());
    EXPECT_TRUE(controller.mainWindow()->watcherTimer().isActive());
    // A warning after the restart sits on the new window, not on the one that is gone.
    QWidget* parentOfWarning = nullptr;
    // The warning box is modal, so it is inspected and closed from the event loop that warning()
    // runs.
    QTimer::singleShot(0, [&parentOfWarning] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        parentOfWarning = box->parentWidget();
        box->close();
    });
    widgetMessages.warning(QStringLiteral("after the restart"));
    EXPECT_EQ(parentOfWarning, controller.mainWindow());
}

TEST_F(ControllerFixture, ViewsBringTheirSheetLayoutAndKeyboardAidsToTheGrid)
{
    const QString data = environment.applicationPath + QStringLiteral("Corvane_Data/");
    QByteArray views;
    // Every view gets its default record except view 1, which shows sheet 1 in the horizontal
    // layout with keyboard method 2 and letter anchors on column 1, row 3.
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
        if (view == 1) {
            record.sheet = 1;
            record.clipsVertical = 0;
            record.keyboardMethod = 2;
            record.vLetterColumn = 1;
            record.vLetterRow = 3;
        }
        views += record.encode();
    }
    writeFile(data + QStringLiteral("Views.dat"), views);
    QDir().mkpath(data + QStringLiteral("Group1"));
    // The clip exists only on sheet 1, so library cell 4 is empty in view 0 and filled once view 1
    // brings in its sheet.
    writeFile(data + QStringLiteral("Group1/Group.4"), ClipDataFile::encodePlainText(QStringLiteral("sheet one")));
    writeFile(data + QStringLiteral("Group1/Thumb.4"),
              PreviewFile::encodeNew(QByteArray("sheet one"), makeCaption(QStringLiteral("sheet one"))));

    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellGrid* grid = controller.mainWindow()->grid();
    EXPECT_TRUE(grid->cellMap().isVertical());
    EXPECT_TRUE(grid->isEmptyCell({CellArea::Library, 4}));

    controller.views()->switchView(1);
    EXPECT_FALSE(grid->cellMap().isVertical());
    EXPECT_EQ(grid->shownCaption({CellArea::Library, 4}).trimmed(), QStringLiteral("sheet one"));
    EXPECT_EQ(grid->keyboardMethod(), 2);
    // Letter A stands on column 1, row 3: cell number 66, clipboard cell 8 in the matrix layout.
    EXPECT_EQ(grid->letterCell(0), (CellRef {CellArea::Clipboard, 8}));

    // Leaving a view keeps its letter anchors; the other view brings back its own layout.
    grid->letterAnchors().vLetterRow = 5;
    controller.views()->switchView(0);
    EXPECT_TRUE(grid->cellMap().isVertical());
    // View 0 keeps its default record, which places no letter A in the grid.
    EXPECT_FALSE(grid->letterCell(0).has_value());
    controller.views()->switchView(1);
    EXPECT_EQ(grid->letterAnchors().vLetterRow, 5);
}

TEST_F(ControllerFixture, MacroNamesEditedInViewTenAreSavedWhenItIsLeft)
{
    const QString data = environment.applicationPath + QStringLiteral("Corvane_Data/");
    QDir().mkpath(data + QStringLiteral("Group21"));
    // Label 1 belongs to cell 100 of the macro sheet.
    writeFile(data + QStringLiteral("Group21/Group.100"), ClipDataFile::encodePlainText(QStringLiteral("macro body")));
    writeFile(data + QStringLiteral("Group21/Thumb.100"),
              PreviewFile::encodeNew(QByteArray("macro body"), makeCaption(QStringLiteral("macro body"))));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    controller.views()->switchView(ViewRecord::MacroView);
    CellGrid* grid = controller.mainWindow()->grid();
    QStringList labels = grid->hotKeyLabels();
    labels[1] = QStringLiteral("sig");
    // The second name points at an empty cell, which is why only one record is saved.
    labels[2] = QStringLiteral("nocell");
    grid->setHotKeyLabels(labels);
    // Leaving the macro view is what writes the names; no explicit save is called.
    controller.views()->switchView(0);
    const QList<MacroRecord> saved = decodeMacroRecords(readFile(macroFilePath(data)));
    // The record holds the name, the cell number and the label number, in that order as
    // constructed here.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], (MacroRecord {QStringLiteral("sig"), 100, 1}));
    // Coming back reads the names from the saved file, so label 1 shows "sig" again.
    controller.views()->switchView(ViewRecord::MacroView);
    EXPECT_EQ(grid->hotKeyLabels().value(1), QStringLiteral("sig"));
}

TEST_F(ControllerFixture, TheOffLabelTurnsCapturingBackOn)
{
    const QString path = environment.applicationPath + QStringLiteral("Corvane_Data/ClipHollin.def");
    OptionsRecord options = OptionsRecord::decode(readFile(path));
    // Capturing is stored as off (-1) before the start, so the grid shows its off label.
    options.captureOff = -1;
    writeFile(path, options.encode());
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_NE(context.options.captureOff, 0);
    CellGrid* grid = controller.mainWindow()->grid();
    // Resizing gives the cells a real size, so cellRect returns a place that mouse clicks can hit.
    grid->resize(800, 600);
    // The label sits centred on clipboard cell 11 at that cell's top.
    const QRect cell = grid->cellRect({CellArea::Clipboard, 11});
    // Clicking 2 pixels below the cell's top lands on the label, not on the cell's body.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.center().x(), cell.top() + 2));
    EXPECT_EQ(context.options.captureOff, 0);
}

TEST_F(ControllerFixture, HotKeyClipsAndMacrosAreListenedForOutsideTheirOwnViews)
{
    const QString data = environment.applicationPath + QStringLiteral("Corvane_Data/");
    QDir().mkpath(data + QStringLiteral("Group20"));
    QDir().mkpath(data + QStringLiteral("Group21"));
    // Cell 99 of the hot-key sheet stands for Ctrl + A.
    writeFile(data + QStringLiteral("Group20/Group.99"), ClipDataFile::encodePlainText(QStringLiteral("hot")));
    writeFile(data + QStringLiteral("Group21/Group.100"), ClipDataFile::encodePlainText(QStringLiteral("macro")));
    writeFile(macroFilePath(data), encodeMacroRecords({{QStringLiteral("sig"), 100, 1}}));

    FakeGlobalKeys globalKeys;
    MainController controller(context, instance, clipboard, keyboard);
    // The global-key fake is handed over before start(), because the grabs and the typing observer
    // are set up during the start.
    controller.setGlobalKeys(&globalKeys);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const QPair<int, int> controlA {'A', KeyModifier::Control};
    EXPECT_TRUE(globalKeys.grabs().contains(controlA));
    EXPECT_TRUE(globalKeys.isObserving());

    // While the hot-key clips are edited none of them fires; macros still do.
    controller.views()->switchView(ViewRecord::HotKeyView);
    EXPECT_FALSE(globalKeys.grabs().contains(controlA));
    EXPECT_TRUE(globalKeys.isObserving());
    // While macros are edited, typing is not watched.
    controller.views()->switchView(ViewRecord::MacroView);
    // In the macro view the grab returns but typing is no longer observed.
    EXPECT_TRUE(globalKeys.grabs().contains(controlA));
    EXPECT_FALSE(globalKeys.isObserving());

    // Removing the system hooks releases every grab and stops observing, whatever view is shown.
    controller.lifecycle()->removeSystemHooks();
    EXPECT_TRUE(globalKeys.grabs().isEmpty());
    EXPECT_FALSE(globalKeys.isObserving());
}

TEST_F(ControllerFixture, AViewThatReversesTheClipboardAreaShowsTheClipsInTheOrderTheyPaste)
{
    // Clip 0 is the newest copy in the clipboard area and clip 1 the one before it.
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("newest copy"));
    writeClip(QStringLiteral("Clips"), 1, QStringLiteral("older copy"));
    QByteArray views;
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
        // Only view 1 stores latestFirst as 0; all other views keep -1.
        record.latestFirst = view == 1 ? 0 : -1;
        views += record.encode();
    }
    writeFile(dataFolder() + QStringLiteral("Views.dat"), views);

    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellGrid* grid = controller.mainWindow()->grid();
    ASSERT_EQ(grid->shownCaption({CellArea::Clipboard, 0}).trimmed(), QStringLiteral("newest copy"));
    // View 1 is visited first, then view 0. In each view, the caption shown in cell 0 must match
    // what a paste of cell 0 puts on the clipboard, so the shown order and the pasted clip agree.
    // In view 1 that is "older copy", in view 0 "newest copy".
    for (const int view : {1, 0}) {
        controller.views()->switchView(view);
        const QString shown = grid->shownCaption({CellArea::Clipboard, 0}).trimmed();
        emit grid->pasteRequested({CellArea::Clipboard, 0}, false);
        EXPECT_EQ(clipboardText(), shown) << "view " << view + 1;
        EXPECT_EQ(shown, view == 1 ? QStringLiteral("older copy") : QStringLiteral("newest copy"));
    }
}

TEST_F(ControllerFixture, PictureButtonsPasteWithTheImageOptionTheirLabelsName)
{
    // The picture is wider than the reduced size, so a reduced paste shows up as a smaller width.
    QImage picture(2000, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QDir().mkpath(dataFolder() + QStringLiteral("Clips"));
    writeFile(dataFolder() + QStringLiteral("Clips/Clip0.img"),
              ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture)}}));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // The stored picture option is set to 4 and checked after each button, so a button's own paste
    // choice never overwrites it.
    context.options.picturePasteOption = 4;
    const struct
    {
        CellButton button;
        bool reduced;
        bool html;
    } cases[] = {
        {CellButton::Pic1, false, false}, // "Format one full size"
        {CellButton::Pic2, true, false}, // "Format one with reduction"
        {CellButton::Pic3, false, true}, // "Format two full size"
        {CellButton::Pic4, true, true}, // "Format two with reduction"
    };
    for (const auto& c : cases) {
        // The button signal is emitted directly, as the grid would after a click on that button of
        // clipboard cell 0.
        emit controller.mainWindow()->grid()->buttonClicked(c.button, Qt::LeftButton, {CellArea::Clipboard, 0});
        QImage pasted;
        bool html = false;
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::Dib) {
                pasted = dibToImage(data.bytes);
            }
            // The HTML format is recognised by its registered name, not by a fixed format id.
            html = html || data.format.name == ClipboardNames::HtmlFormat;
        }
        // This relies on Pic1 to Pic4 being consecutive enumerators; Pic3, for example, gives
        // label 3.
        const int label = static_cast<int>(c.button) - static_cast<int>(CellButton::Pic1) + 1;
        EXPECT_EQ(pasted.width() < picture.width(), c.reduced) << "button " << label;
        EXPECT_EQ(html, c.html) << "button " << label;
        EXPECT_EQ(context.options.picturePasteOption, 4);
    }
}

TEST_F(ControllerFixture, NoCellButtonNorClickPastesAClipThatCouldNotBeRestored)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("some text"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.setForeground(100);
    // The fake editor window is in front and named as the paste target, so a paste sends its
    // keystrokes there.
    context.targetWindow = 100;
    CellGrid* grid = controller.mainWindow()->grid();
    // While the fake clipboard is locked, no clip can be put back on it.
    clipboard.setLocked(true);
    const CellRef cell {CellArea::Clipboard, 0};
    for (const CellButton button : {CellButton::Txt,
                                    CellButton::Uc,
                                    CellButton::Lc,
                                    CellButton::Dos,
                                    CellButton::FF,
                                    CellButton::Pic1,
                                    CellButton::Pic2,
                                    CellButton::Pic3,
                                    CellButton::Pic4}) {
        // Clearing first makes sure the message seen next came from this button.
        controller.mainWindow()->statusBar()->clearMessage();
        emit grid->buttonClicked(button, Qt::LeftButton, cell);
        // No keystroke may reach the target when the clip could not be placed on the clipboard.
        EXPECT_TRUE(keyboard.events().isEmpty()) << static_cast<int>(button);
        EXPECT_EQ(controller.mainWindow()->statusBar()->currentMessage(),
                  pasteOutcomeText(PasteOutcome::ClipboardLocked));
    }
    // A plain paste request with the clipboard locked sends nothing and leaves the window where it
    // was.
    emit grid->pasteRequested(cell, false);
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_FALSE(controller.mainWindow()->isMinimized());

    clipboard.setLocked(false);
    // Once unlocked, the same request pastes, sending keystrokes and leaving the clip's text on
    // the clipboard.
    emit grid->pasteRequested(cell, false);
    EXPECT_FALSE(keyboard.events().isEmpty());
    EXPECT_EQ(clipboardText(), QStringLiteral("some text"));
}

TEST_F(ControllerFixture, ClipMenuCommandsActOnTheRightClickedClipOrTheSelection)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("hello world"));
    writeClip(QStringLiteral("Clips"), 1, QStringLiteral("second copy"));
    writeClip(QStringLiteral("Group0"), 5, QStringLiteral("beta"));
    writeClip(QStringLiteral("Group0"), 6, QStringLiteral("alpha"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.setForeground(100);
    context.targetWindow = 100;
    // With no delay between bulk pastes, the bulk step finishes within the call.
    context.options.bulkPasteDelay = 0;
    ClipMenuController& menu = *controller.clipMenu();
    const SheetModel& model = controller.services().store->model();
    const CellSelection& selection = controller.mainWindow()->grid()->selection();
    // Reads a library clip's text straight from its Group0 file, so the steps check what was
    // written to disk.
    const auto library = [this](int cell) {
        return readClipText(readFile(dataFolder() + QStringLiteral("Group0/Group.") + QString::number(cell)));
    };
    struct Step
    {
        QString command;
        CellRef cell;
        std::function<void()> check;
    };
    // The steps run in order and build on each other. "paste" into cell 10 uses the clip copied
    // from cell 5, "select all" then finds cells 5, 6 and 10, the sort turns beta, alpha, beta
    // into alpha, beta, beta, and "cut" and "delete" empty cells 6 and 10.
    const std::vector<Step> steps {
        {QStringLiteral("paste in upper case"),
         {CellArea::Clipboard, 0},
         [&] { EXPECT_EQ(clipboardText(), QStringLiteral("HELLO WORLD")); }},
        {QStringLiteral("paste in proper case"),
         {CellArea::Clipboard, 0},
         [&] { EXPECT_EQ(clipboardText(), QStringLiteral("Hello World")); }},
        {QStringLiteral("paste plain text"),
         {CellArea::Clipboard, 1},
         [&] { EXPECT_EQ(clipboardText(), QStringLiteral("second copy")); }},
        {QStringLiteral("paste clip name"),
         {CellArea::Library, 5},
         [&] {
             // Pasting a clip's name writes the name to Clipname.clp and puts it on the clipboard.
             EXPECT_EQ(readClipText(readFile(dataFolder() + QStringLiteral("Clipname.clp"))), QStringLiteral("beta"));
             EXPECT_EQ(clipboardText(), QStringLiteral("beta"));
         }},
        {QStringLiteral("copy"), {CellArea::Library, 5}, [&] { EXPECT_TRUE(model.library[5].occupied); }},
        {QStringLiteral("paste"), {CellArea::Library, 10}, [&] { EXPECT_EQ(library(10), QStringLiteral("beta")); }},
        {QStringLiteral("select all"),
         {CellArea::Library, 6},
         [&] {
             EXPECT_EQ(selection.area(), CellArea::Library);
             // "select all" selects the occupied cells of the area that was right-clicked, here 5,
             // 6 and 10.
             EXPECT_EQ(selection.indexes(), (std::vector<int> {5, 6, 10}));
         }},
        {QStringLiteral("bulk paste to cells down"),
         {CellArea::Library, 6},
         [&] {
             // The selected clips went out in cell order, the last one stays on the clipboard.
             EXPECT_EQ(clipboardText(), QStringLiteral("beta"));
             // The bulk paste leaves the selection of three clips in place.
             EXPECT_EQ(selection.count(), 3);
         }},
        {QStringLiteral("sort a to z"),
         {CellArea::Library, 6},
         [&] {
             EXPECT_EQ(library(5), QStringLiteral("alpha"));
             EXPECT_EQ(library(6), QStringLiteral("beta"));
             EXPECT_TRUE(selection.isEmpty());
         }},
        {QStringLiteral("cut"), {CellArea::Library, 6}, [&] { EXPECT_FALSE(model.library[6].occupied); }},
        {QStringLiteral("delete"),
         {CellArea::Library, 10},
         [&] {
             EXPECT_FALSE(model.library[10].occupied);
             // A deleted library clip is moved into Group98, the deleted-clips sheet, instead of
             // being removed for good.
             EXPECT_FALSE(
                 QDir(dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Group.*")}).isEmpty());
         }},
        {QStringLiteral("not a command"), {CellArea::Clipboard, 0}, [&] { EXPECT_EQ(model.clipboardCount, 1); }},
        {QStringLiteral("clear the clipboard"), {CellArea::Clipboard, 1}, [&] { EXPECT_EQ(model.clipboardCount, -1); }},
    };
    for (const Step& step : steps) {
        // SCOPED_TRACE adds the command's name to every failure raised inside the step.
        SCOPED_TRACE(step.command.toStdString());
        menu.run(step.command, step.cell);
        step.check();
    }
}

TEST_F(ControllerFixture, ClipMenuClearsTheDeletedClipsAfterItsQuestion)
{
    // Three clips, in cells 0, 1 and 4 of the deleted-clips sheet.
    for (const int cell : {0, 1, 4}) {
        writeClip(QStringLiteral("Group98"), cell, QStringLiteral("deleted %1").arg(cell));
    }
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Turning the confirmation on makes the command ask before clearing.
    context.options.noDeleteConfirm = 0;
    controller.views()->switchSheet(ClipPlace::TrashSheet);
    const SheetModel& model = controller.services().store->model();
    const CellRef cell {CellArea::Library, 1};
    // On the deleted-clips sheet, the Sort item of the clip menu becomes Clear Deleted Clips.
    EXPECT_EQ(controller.clipMenu()->modelFor(cell).caption(ClipMenuItem::Sort),
              QStringLiteral("    Clear &Deleted Clips"));

    QString question;
    // The dialog's title is read while it is open, then Cancel is clicked.
    answerQuestion(QStringLiteral("Cancel"),
                   [&question] { question = QApplication::activeModalWidget()->windowTitle(); });
    controller.clipMenu()->run(QStringLiteral("clear deleted clips"), cell);
    // The question names the number of clips, here 3.
    EXPECT_EQ(question, deleteQuestion(3));
    EXPECT_TRUE(model.library[4].occupied);

    answerQuestion(QStringLiteral("Delete"));
    controller.clipMenu()->run(QStringLiteral("clear deleted clips"), cell);
    // After Delete, each of the three cells is empty and no Group file is left in Group98.
    for (const int index : {0, 1, 4}) {
        EXPECT_FALSE(model.library[static_cast<std::size_t>(index)].occupied) << index;
    }
    EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Group.*")}).isEmpty());
}

TEST_F(ControllerFixture, ClipMenuPastesWithoutMinimisingOnceAndPastesANameBeforeItsClip)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("the clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.setForeground(100);
    context.targetWindow = 100;
    // With auto-minimise on, an ordinary paste minimises the window; the menu item's caption then
    // offers Paste without Minimize.
    context.view.autoMinimize = -1;
    MainWindow* window = controller.mainWindow();
    const CellRef cell {CellArea::Clipboard, 0};
    ClipMenuController& menu = *controller.clipMenu();
    EXPECT_EQ(menu.modelFor(cell).caption(ClipMenuItem::PasteAndMinimize),
              QStringLiteral("    Paste without Minimize"));

    // The menu paste sends keystrokes but keeps the window up; the next plain paste request
    // minimises again, so the exception holds for one paste only.
    menu.run(QStringLiteral("paste without minimize"), cell);
    EXPECT_FALSE(keyboard.events().isEmpty());
    EXPECT_FALSE(window->isMinimized());
    emit window->grid()->pasteRequested(cell, false);
    EXPECT_TRUE(window->isMinimized());

    window->showNormal();
    // Emptying the keyboard record keeps the earlier paste's keystrokes out of later checks.
    keyboard.clear();
    menu.run(QStringLiteral("paste clip name and clip"), cell);
    // The name file holds the caption followed by two line breaks and a dot, and the clipboard
    // ends with the clip itself.
    EXPECT_EQ(readClipText(readFile(dataFolder() + QStringLiteral("Clipname.clp"))),
              QStringLiteral("the clip\r\n\r\n."));
    // The clip itself is pasted last.
    EXPECT_EQ(clipboardText(), QStringLiteral("the clip"));
}

TEST_F(ControllerFixture, ACopyWhileTheClipMenuIsOpenWaitsUntilItsCommandIsDone)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("right-clicked"));
    writeClip(QStringLiteral("Clips"), 1, QStringLiteral("older"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const SheetModel& model = controller.services().store->model();
    bool menuShown = false;
    // The clip menu is a popup that blocks inside open(), so the copy and the key press are made
    // from the popup's event loop.
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        menuShown = true;
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(QStringLiteral("copied meanwhile"))},
                              {{ClipFormatId::Text, {}}, narrowTextRecord(QStringLiteral("copied meanwhile"))}});
        // A watcher tick while the menu is open does not take the copy; two clips means count 1.
        controller.services().watcher->tick();
        EXPECT_EQ(model.clipboardCount, 1);
        // D chooses Delete for the clip that was right-clicked.
        QTest::keyClick(menu, Qt::Key_D);
    });
    // Cell 0 is right-clicked, and D deletes it.
    controller.clipMenu()->open({CellArea::Clipboard, 0});
    EXPECT_TRUE(menuShown);
    // The postponed copy is taken on the first tick after the command, so the delete removed
    // "right-clicked" and not the newly copied clip.
    controller.services().watcher->tick();
    QStringList captions;
    for (int k = 0; k <= model.clipboardCount; ++k) {
        captions.append(model.clipboard[static_cast<std::size_t>(k)].caption.trimmed());
    }
    EXPECT_EQ(captions, (QStringList {QStringLiteral("copied meanwhile"), QStringLiteral("older")}));
}

TEST_F(ControllerFixture, ClipMenuKeysActOnTheMenuAsShown)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("first"));
    writeClip(QStringLiteral("Clips"), 1, QStringLiteral("second"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // The test needs the narrow menu, which is stored as 0.
    ASSERT_EQ(context.options.clipMenuExpanded, 0);
    const CellSelection& selection = controller.mainWindow()->grid()->selection();
    // Queues the key presses for the popup, then opens the clip menu on clipboard cell 1; open()
    // returns once the menu has closed.
    const auto openAndPress = [&](std::vector<Qt::Key> keys) {
        QTimer::singleShot(0, [keys] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            for (const Qt::Key key : keys) {
                QTest::keyClick(menu, key);
            }
        });
        controller.clipMenu()->open({CellArea::Clipboard, 1});
    };
    // A chooses Select All, though the narrow menu hides the right column it stands in.
    openAndPress({Qt::Key_A});
    EXPECT_EQ(selection.indexes(), (std::vector<int> {0, 1}));
    // Two selected: Edit and Rename are off, so Down from the top goes to Clear the Clipboard; Esc chose
    // nothing before it.
    openAndPress({Qt::Key_Escape});
    EXPECT_EQ(controller.services().store->model().clipboardCount, 1);
    // Recycling is turned on before the menu clears the clipboard area.
    context.options.noTrash = 0;
    openAndPress({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(controller.services().store->model().clipboardCount, -1);
}

TEST_F(ControllerFixture, ClipMenuOnACellLeavesASelectionInTheOtherAreaAlone)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("clipboard clip"));
    writeClip(QStringLiteral("Group0"), 2, QStringLiteral("selected two"));
    writeClip(QStringLiteral("Group0"), 3, QStringLiteral("selected three"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellSelection& selection = controller.mainWindow()->grid()->selection();
    // Two library clips are selected while the menu is opened on a clipboard cell.
    selection.select({CellArea::Library, 2});
    selection.select({CellArea::Library, 3});
    const CellRef cell {CellArea::Clipboard, 0};
    // The menu enables the single-clip items and disables the bulk item, so it ignores the library
    // selection.
    EXPECT_TRUE(controller.clipMenu()->modelFor(cell).isEnabled(ClipMenuItem::ClipNameAndClip));
    EXPECT_FALSE(controller.clipMenu()->modelFor(cell).isEnabled(ClipMenuItem::BulkToDocument));
    // Delete removes only the right-clicked clipboard clip, leaving the selected library clips.
    controller.clipMenu()->run(QStringLiteral("delete"), cell);
    const SheetModel& model = controller.services().store->model();
    EXPECT_EQ(model.clipboardCount, -1);
    EXPECT_TRUE(model.library[2].occupied);
    EXPECT_TRUE(model.library[3].occupied);
}

TEST_F(ControllerFixture, ClipMenuKnowsTheClipKindsAndOpensTheirDialogs)
{
    // Cell 1 holds a date stamp clip, cell 2 an encrypted clip, cell 3 plain text, and cell 4
    // stays empty.
    writeClip(QStringLiteral("Group0"), 1, QStringLiteral("$$DateStampClip$$[d]"));
    writeClip(QStringLiteral("Group0"), 2, QStringLiteral(" $$Encrypted$$ v2:abc"));
    writeClip(QStringLiteral("Group0"), 3, QStringLiteral("plain"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ClipMenuController& menu = *controller.clipMenu();
    // Edit opens the date stamp editor or the clip text editor; an encrypted clip still pastes as text.
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 1}).isEnabled(ClipMenuItem::Edit));
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 2}).isEnabled(ClipMenuItem::Edit));
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 2}).isEnabled(ClipMenuItem::PlainText));
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 3}).isEnabled(ClipMenuItem::Edit));
    // On an empty cell, the Sort item's caption offers a new date and time clip.
    EXPECT_EQ(menu.modelFor({CellArea::Library, 4}).caption(ClipMenuItem::Sort),
              QStringLiteral("    New Date/&Time Clip"));

    // The dialog's title, and whether capturing waits while it is open.
    const auto dialogOf = [&menu, &controller](const QString& command, CellRef cell) {
        std::pair<QString, bool> seen;
        QTimer::singleShot(0, [&seen, &controller] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            seen = {dialog->windowTitle(), controller.services().watcher->isStopped()};
            dialog->close();
        });
        menu.run(command, cell);
        return seen;
    };
    // Copies made while the encryption options are open are taken; a date stamp clip's number must hold
    // while its editor is open.
    EXPECT_EQ(dialogOf(QStringLiteral("options encryption"), {CellArea::Library, 3}),
              std::make_pair(QStringLiteral("Encryption Options"), false));
    EXPECT_EQ(dialogOf(QStringLiteral("edit"), {CellArea::Library, 1}),
              std::make_pair(QStringLiteral("Date / Time Clip"), true));
    EXPECT_EQ(dialogOf(QStringLiteral("new date/time clip"), {CellArea::Library, 4}),
              std::make_pair(QStringLiteral("Date / Time Clip"), true));
}

TEST_F(ControllerFixture, CommandsActOnTheSelectedClipsWhateverIsCopiedWhileTheirQuestionIsOpen)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("keep me"));
    writeClip(QStringLiteral("Clips"), 1, QStringLiteral("delete me"));
    writeClip(QStringLiteral("Group0"), 5, QStringLiteral("target"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const SheetModel& model = controller.services().store->model();
    // Builds a callback that puts text on the fake clipboard as a foreign copy, in both Unicode
    // and narrow text form.
    const auto copyMeanwhile = [this](const QString& text) {
        return [this, text] {
            clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                                  {{ClipFormatId::Text, {}}, narrowTextRecord(text)}});
        };
    };
    // Collects the captions of clips 0 to clipboardCount in index order.
    const auto clipboardCaptions = [&model] {
        QStringList captions;
        for (int k = 0; k <= model.clipboardCount; ++k) {
            captions.append(model.clipboard[static_cast<std::size_t>(k)].caption.trimmed());
        }
        return captions;
    };

    // Recycling off and confirmation on: Delete asks its question and removes the clip for good.
    context.options.noTrash = -1;
    context.options.noDeleteConfirm = 0;
    // Clipboard clip 1, "delete me", is selected before the copy arrives, so clip numbers would
    // shift if the copy were taken during the question.
    controller.mainWindow()->grid()->selection().select({CellArea::Clipboard, 1});
    answerQuestion(QStringLiteral("Delete"), copyMeanwhile(QStringLiteral("first copy meanwhile")));
    controller.menus()->run(MenuCommand::Delete);
    // Only "keep me" is left, and the copy made during the question has not been taken yet.
    EXPECT_EQ(clipboardCaptions(), QStringList {QStringLiteral("keep me")});
    // The copy is taken once the command is over.
    controller.services().watcher->tick();
    EXPECT_EQ(clipboardCaptions(), (QStringList {QStringLiteral("first copy meanwhile"), QStringLiteral("keep me")}));

    // Overwriting library cell 5 with clipboard clip 1 ("keep me") keeps the target's caption.
    answerQuestion(QStringLiteral("Yes"), copyMeanwhile(QStringLiteral("second copy meanwhile")));
    // The drop targets library cell 5 with clipboard clip 1, which is "keep me" after the tick put
    // the new copy at index 0.
    emit controller.mainWindow()->grid()->dropRequested({{CellArea::Clipboard, 1}}, false, 5);
    EXPECT_EQ(readClipText(readFile(dataFolder() + QStringLiteral("Group0/Group.5"))), QStringLiteral("keep me"));
    // The file content is replaced, but the caption of the occupied target cell stays as it was.
    EXPECT_EQ(model.library[5].caption.trimmed(), QStringLiteral("target"));
}

TEST_F(ControllerFixture, KeepOnTopIsDroppedWhileTheOverwriteQuestionIsOpen)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("source"));
    writeClip(QStringLiteral("Group0"), 5, QStringLiteral("target"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    // Keep-on-top is on in both the view settings and the window flags.
    context.view.onTop = -1;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    bool onTopDuringQuestion = true;
    answerQuestion(QStringLiteral("No"),
                   [&] { onTopDuringQuestion = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); });
    emit window->grid()->dropRequested({{CellArea::Clipboard, 0}}, false, 5);
    // The flag was cleared while the overwrite question was open and set again after No.
    EXPECT_FALSE(onTopDuringQuestion);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ControllerFixture, DeleteOnTheHistorySheetDeletesForGoodAsItsQuestionSays)
{
    // Group99 is the history sheet.
    writeClip(QStringLiteral("Group99"), 0, QStringLiteral("history clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Recycling is on, yet deleting on the history sheet removes the clip for good, with no copy
    // in Group98.
    ASSERT_EQ(context.options.noTrash, 0);
    context.options.noDeleteConfirm = 0;
    controller.views()->switchSheet(ClipPlace::HistorySheet);
    controller.mainWindow()->grid()->selection().select({CellArea::Library, 0});
    QString question;
    answerQuestion(QStringLiteral("Delete"),
                   [&question] { question = QApplication::activeModalWidget()->windowTitle(); });
    controller.menus()->run(MenuCommand::Delete);
    EXPECT_EQ(question, QStringLiteral("Permanently delete this clip?"));
    EXPECT_FALSE(controller.services().store->model().library[0].occupied);
    EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Thumb.*")}).isEmpty());
}

TEST_F(ControllerFixture, TheLayoutIsWrittenToViewsDatOnlyWhenItChanged)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ClipboardWatcher& watcher = *controller.services().watcher;
    const QString path = dataFolder() + QStringLiteral("Views.dat");
    // Reads winTop of the first record of Views.dat, which belongs to view 0, the current view.
    const auto firstRecordTop = [&path] { return ViewRecord::decode(readFile(path).left(ViewRecord::Size)).winTop; };
    // The first tick writes the file, so the mark below is put into a file that already holds the
    // current layout.
    watcher.tick();
    // A mark in the file that only a write of the current view's record would undo.
    QByteArray views = readFile(path);
    ViewRecord marked = ViewRecord::decode(views.left(ViewRecord::Size));
    marked.winTop = 1234;
    views.replace(0, ViewRecord::Size, marked.encode());
    writeFile(path, views);
    // Three ticks with no layout change leave the mark in place, showing that no tick rewrote the
    // record.
    for (int tick = 0; tick < 3; ++tick) {
        watcher.tick();
    }
    EXPECT_EQ(firstRecordTop(), 1234);

    MainWindow* window = controller.mainWindow();
    // Moving the window by 30 pixels changes the layout, so the next tick writes the record and
    // the mark is gone.
    window->move(window->pos() + QPoint(0, 30));
    watcher.tick();
    EXPECT_NE(firstRecordTop(), 1234);
}

TEST_F(ControllerFixture, MacroNamesTypedInViewTenSurviveTheEndAndARestart)
{
    writeClip(QStringLiteral("Group21"), 100, QStringLiteral("macro body"));
    writeClip(QStringLiteral("Group21"), 101, QStringLiteral("other body"));
    // Changes one macro label in the grid of the controller's current window.
    const auto typeName = [](MainController& controller, int label, const QString& name) {
        CellGrid* grid = controller.mainWindow()->grid();
        QStringList labels = grid->hotKeyLabels();
        labels[label] = name;
        grid->setHotKeyLabels(labels);
    };
    // Reads the saved macro file and lists its names in stored order.
    const auto savedNames = [this] {
        QStringList names;
        for (const MacroRecord& record : decodeMacroRecords(readFile(macroFilePath(dataFolder())))) {
            names.append(record.abbreviation);
        }
        return names;
    };
    {
        MainController controller(context, instance, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        controller.views()->switchView(ViewRecord::MacroView);
        typeName(controller, 1, QStringLiteral("sig"));
        // The restart saves the names typed in the macro view; before is taken right after
        // restart() because the old window is removed later from the event loop.
        controller.restart();
        QPointer<MainWindow> before = controller.mainWindow();
        waitFor([&] { return before.isNull() && controller.mainWindow() != nullptr; });
        EXPECT_EQ(savedNames(), QStringList {QStringLiteral("sig")});
        // A start always opens an ordinary view.
        controller.views()->switchView(ViewRecord::MacroView);
        EXPECT_EQ(controller.mainWindow()->grid()->hotKeyLabels().value(1), QStringLiteral("sig"));

        typeName(controller, 2, QStringLiteral("adr"));
        controller.lifecycle()->exitFromViewMenu();
    }
    // Leaving the scope after exitFromViewMenu keeps both names: "sig" from before the restart and
    // "adr" typed after it.
    EXPECT_EQ(savedNames(), (QStringList {QStringLiteral("sig"), QStringLiteral("adr")}));
}

TEST_F(ControllerFixture, TheActivationKeyRunsTheActivationWithItsRules)
{
    setOption(23, 75); // HotKeyCode: the letter K
    setOption(202, 3); // HotKeyModifier: Ctrl + Alt
    FakeGlobalKeys globalKeys;
    MainController controller(context, instance, clipboard, keyboard);
    controller.setGlobalKeys(&globalKeys);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    // The real window id of the main window is registered in the fake window list as one of the
    // program's own windows, as is window 101.
    const auto mainId = static_cast<WindowId>(window->winId());
    windows.addWindow(mainId, QStringLiteral("Main"), true);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.addWindow(101, QStringLiteral("Own dialog"), true);
    // Injects a key down and a key up for Ctrl + Alt + K, then waits until the activation timer
    // has run out, so the activation is complete.
    const auto pressActivationKey = [&] {
        globalKeys.inject({'K', 0, true, KeyModifier::Control | KeyModifier::Alt, 0});
        globalKeys.inject({'K', 0, false, KeyModifier::Control | KeyModifier::Alt, 0});
        waitFor([&] { return !controller.services().hotKeys->isActivationTimerActive(); });
    };

    // With the editor in front, the key brings the main window forward.
    windows.setForeground(100);
    pressActivationKey();
    EXPECT_EQ(windows.foregroundWindow(), mainId);
    EXPECT_FALSE(window->isMinimized());
    // In front, the key sends the window away.
    pressActivationKey();
    EXPECT_TRUE(window->isMinimized());

    // Another of the program's windows in front: nothing changes.
    window->showNormal();
    windows.setForeground(101);
    // The count of windows brought to front is taken before the press, so an unchanged count shows
    // the key did nothing.
    const int activations = static_cast<int>(windows.broughtToFront().size());
    pressActivationKey();
    EXPECT_EQ(windows.broughtToFront().size(), activations);

    // A refused activation sends the key again, so that the window manager sees fresh input.
    windows.setForeground(100);
    // The fake refuses activation, and the keyboard record is emptied just before the press, so
    // any events afterwards come from sending the key again.
    windows.setRefusesActivation(true);
    keyboard.clear();
    pressActivationKey();
    EXPECT_FALSE(keyboard.events().isEmpty());
}

TEST_F(ControllerFixture, ACopyClearsASelectionInTheClipboardAreaBeforeTheAreaShifts)
{
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("first"));
    writeClip(QStringLiteral("Clips"), 1, QStringLiteral("second"));
    writeClip(QStringLiteral("Group0"), 3, QStringLiteral("library clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellSelection& selection = controller.mainWindow()->grid()->selection();
    const auto copy = [this](const QString& text) {
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                              {{ClipFormatId::Text, {}}, narrowTextRecord(text)}});
    };

    // A library selection is kept when a copy arrives.
    selection.select({CellArea::Library, 3});
    copy(QStringLiteral("a copy"));
    EXPECT_TRUE(selection.contains({CellArea::Library, 3}));

    // The selected numbers would name other clips once the area has shifted.
    selection.clear();
    // A clipboard-area selection is cleared when a copy arrives, since every clip in that area
    // moves up one index.
    selection.select({CellArea::Clipboard, 1});
    copy(QStringLiteral("another copy"));
    EXPECT_TRUE(selection.isEmpty());
}

namespace {

// One menu toggle: its trace name, its command, and a pointer to the 16-bit option field it
// drives. The member pointer lets one loop read the same field from both the saved record and the
// live context options.
struct MenuToggleCase
{
    const char* name;
    MenuCommand command;
    std::int16_t OptionsRecord::*option;
};

// Views 1 to 8 all show the first sheet, whose folder exists; leaving View 10 saves the macro names
// into the macro sheet's folder, which is made too.
void writeViewsOnFirstSheet(const QString& dataFolder)
{
    // Builds all view records from defaults. Views that are not special take view 0's default
    // sheet, so each one opens a sheet whose folder exists.
    QByteArray views;
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
        if (!ViewRecord::isSpecialView(view)) {
            record.sheet = ViewRecord::defaults(0, QPoint(300, 300)).sheet;
        }
        views += record.encode();
    }
    writeFile(dataFolder + QStringLiteral("Views.dat"), views);
    // The macro sheet's folder is made so that leaving View 10 has somewhere to save its names.
    QDir().mkpath(dataFolder + QStringLiteral("Group21"));
}

// Six toggles, each mapping a menu command to the option field that must follow it.
const MenuToggleCase MenuToggles[] = {
    {"capturing off", MenuCommand::CaptureOff, &OptionsRecord::captureOff},
    {"history off", MenuCommand::HistoryOff, &OptionsRecord::historyOff},
    {"recycling off", MenuCommand::NoTrash, &OptionsRecord::noTrash},
    {"bookmark finger", MenuCommand::BookmarkPointer, &OptionsRecord::bookmarkPointer},
    {"last used finger", MenuCommand::LastUsedPointer, &OptionsRecord::lastUsedPointer},
    {"bold font", MenuCommand::BoldFont, &OptionsRecord::boldFont},
};

} // namespace

TEST_F(ControllerFixture, EachMenuToggleWritesTheOptionsRecordAndTicksItsItem)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    for (const MenuToggleCase& toggle : MenuToggles) {
        SCOPED_TRACE(toggle.name);
        QAction* action = menus.action(toggle.command);
        ASSERT_NE(action, nullptr);
        // Each item is triggered twice, first to the opposite state and then back, so the test
        // leaves every option as it found it.
        const bool wasOn = context.options.*toggle.option != 0;
        ASSERT_EQ(action->isChecked(), wasOn);
        for (const bool on : {!wasOn, wasOn}) {
            action->trigger();
            // The options are read back through a fresh Settings over the same fake files, so the
            // check covers what was written to disk after each trigger.
            const OptionsRecord written = Settings(files, dataFolder()).loadOptions();
            EXPECT_EQ(written.*toggle.option != 0, on);
            EXPECT_EQ(context.options.*toggle.option != 0, on);
            EXPECT_EQ(action->isChecked(), on);
        }
    }
}

TEST_F(ControllerFixture, CapturingOffTicksAndFixesTheHistoryItemUntilItIsOnAgain)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    QAction* history = menus.action(MenuCommand::HistoryOff);
    ASSERT_EQ(context.options.historyOff, 0);
    // While capturing is off, the history item is forced on and greyed out.
    menus.action(MenuCommand::CaptureOff)->trigger();
    EXPECT_TRUE(history->isChecked());
    EXPECT_FALSE(history->isEnabled());
    menus.action(MenuCommand::CaptureOff)->trigger();
    EXPECT_FALSE(history->isChecked());
    EXPECT_TRUE(history->isEnabled());
    // The forced tick on the history item is not saved; historyOff stays 0 in the file.
    EXPECT_EQ(Settings(files, dataFolder()).loadOptions().historyOff, 0);
}

TEST_F(ControllerFixture, EachViewItemSwitchesToItsView)
{
    // All non-special views open the first sheet, so switching to any of them loads an existing
    // folder.
    writeViewsOnFirstSheet(dataFolder());
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    // The views are visited in mixed order, so each switch starts from a different view.
    for (const int view : {4, 9, 7, 0, 2, 1, 3, 5, 6}) {
        SCOPED_TRACE(view);
        menus.action(MenuCommand::View, view)->trigger();
        EXPECT_EQ(context.currentView(), view);
        // The title counts views from 1, so index 4 shows as View 5.
        EXPECT_TRUE(controller.mainWindow()->windowTitle().startsWith(QStringLiteral("View %1  -").arg(view + 1)));
        EXPECT_TRUE(menus.action(MenuCommand::View, view)->isChecked());
    }
}

TEST_F(ControllerFixture, HelpItemsOpenOurPagesBesideTheProgram)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    const struct
    {
        MenuCommand command;
        const char* page;
    } items[] = {
        {MenuCommand::QuickStartGuide, "Help/2.htm"},
        {MenuCommand::MainHelpIndex, "Help/1.htm"},
        {MenuCommand::VideoTutorials, "Help/1.htm"},
        {MenuCommand::UserForums, "Help/1.htm"},
    };
    // The planner start option is noted so the test can check that no help item changes it.
    const std::int16_t plannerStart = context.options.plannerStart;
    for (const auto& item : items) {
        SCOPED_TRACE(item.page);
        const qsizetype before = shell.openedPaths().size();
        menus.action(item.command)->trigger();
        ASSERT_EQ(shell.openedPaths().size(), before + 1);
        // Each help page is opened from the program's own folder, not from a web address.
        EXPECT_EQ(shell.openedPaths().last(), environment.applicationPath + QString::fromLatin1(item.page));
        // A help item is no planner choice.
        EXPECT_EQ(Settings(files, dataFolder()).loadOptions().plannerStart, plannerStart);
    }
    const qsizetype opened = shell.openedPaths().size();
    QMenu* help = menus.menu(HelpMenuTitle);
    // Showing the Help menu in an ordinary view opens nothing.
    emit help->aboutToShow();
    EXPECT_EQ(shell.openedPaths().size(), opened);
    // In the macro view the Help menu's title opens that view's own page.
    controller.views()->switchView(9);
    emit help->aboutToShow();
    EXPECT_EQ(shell.openedPaths().last(), environment.applicationPath + QStringLiteral("Help/3.htm"));
}

TEST_F(ControllerFixture, AboutBoxLinksToTheHelpIndex)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // The About box is modal, so it is handled from its own event loop. Activating its help link
    // opens the help index, then the close button ends the dialog.
    QTimer::singleShot(0, [] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Corvane"));
        QLabel* link = about->findChild<QLabel*>(QStringLiteral("HelpLink"));
        ASSERT_NE(link, nullptr);
        emit link->linkActivated(QStringLiteral("help"));
        about->findChild<QAbstractButton*>(QStringLiteral("CloseBtn"))->click();
    });
    controller.mainWindow()->menus().action(MenuCommand::About)->trigger();
    ASSERT_FALSE(shell.openedPaths().isEmpty());
    EXPECT_EQ(shell.openedPaths().last(), environment.applicationPath + QStringLiteral("Help/1.htm"));
}

TEST_F(ControllerFixture, ExitFromTheMenusWaitsForAnUnsavedClipEdit)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    QSignalSpy finished(&controller, &MainController::finished);
    QSignalSpy refused(controller.mainWindow(), &MainWindow::unsavedEditRefused);
    // The unsaved-edit flag is set directly on the window's close state, standing for an open
    // editor with changes.
    controller.mainWindow()->closeState().editorHasUnsavedEdit = true;
    controller.mainWindow()->menus().action(MenuCommand::Exit)->trigger();
    controller.lifecycle()->exitFromTrayMenu();
    // Both the Exit item and the tray exit are refused, each raising unsavedEditRefused once, and
    // the tray request is not recorded.
    EXPECT_EQ(refused.size(), 2);
    EXPECT_FALSE(context.trayExitRequested);
    controller.mainWindow()->closeState().editorHasUnsavedEdit = false;
    // With the flag cleared, Exit ends the program and emits finished once.
    controller.mainWindow()->menus().action(MenuCommand::Exit)->trigger();
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(ControllerFixture, ClearTheSystemClipboardLeavesNothingToPaste)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // A foreign copy with only Unicode text is put straight on the fake clipboard.
    clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(QStringLiteral("another copy"))}});
    ASSERT_EQ(clipboardText(), QStringLiteral("another copy"));
    controller.mainWindow()->menus().action(MenuCommand::ClearSystemClipboard)->trigger();
    // After the clear no Unicode text remains, and no warning was shown.
    EXPECT_TRUE(clipboardText().isEmpty());
    EXPECT_TRUE(messages.warnings.isEmpty());
}

namespace {

// Finds the tray menu among the top-level widgets by its object name. Returns null if there is
// none, or if that widget is not a QMenu.
QMenu* trayMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("mnuPopup")) {
            return qobject_cast<QMenu*>(widget);
        }
    }
    return nullptr;
}

// Looks up a tray item by its exact caption and returns null when none matches. It dereferences
// trayMenu(), so the tray menu must exist.
QAction* trayItem(const QString& caption)
{
    for (QAction* action : trayMenu()->actions()) {
        if (action->text() == caption) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(ControllerFixture, TrayMenuViewsRestoreTheWindowInTheirView)
{
    writeViewsOnFirstSheet(dataFolder());
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_NE(trayMenu(), nullptr);
    QStringList captions;
    // Separators are skipped, and disabled items would be marked, so the list also shows that
    // every item is enabled.
    for (QAction* action : trayMenu()->actions()) {
        if (!action->isSeparator()) {
            captions << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        }
    }
    EXPECT_EQ(captions,
              QStringList({"View 1",
                           "View 2",
                           "View 3",
                           "View 4",
                           "View 5",
                           "View 6",
                           "View 7",
                           "View 8",
                           "Reset Current View Position",
                           "Reset All View Positions",
                           "Reset Text Editor Position",
                           "Reset Year Planner Position",
                           "Exit"}));
    for (const int view : {5, 0, 7}) {
        SCOPED_TRACE(view);
        // The window is minimised before each tray view item, so every item must restore it as
        // well as switch the view.
        controller.mainWindow()->showMinimized();
        trayItem(QStringLiteral("View %1").arg(view + 1))->trigger();
        EXPECT_EQ(context.currentView(), view);
        EXPECT_FALSE(controller.mainWindow()->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(controller.mainWindow()->isVisible());
    }
}

TEST_F(ControllerFixture, ResetTextEditorPositionWaitsForAnOpenEditThenForgetsTheEditorsPlace)
{
    const QString path = dataFolder() + Settings::OptionsFile;
    // Editor size, state and tools are stored with values other than the reset values, so the
    // reset can be seen in the file.
    OptionsRecord stored = OptionsRecord::decode(readFile(path));
    stored.editorWindowState = 2;
    stored.editorWidth = 9000;
    stored.editorHeight = 6000;
    stored.editorUseTools = 0;
    writeFile(path, stored.encode());
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);

    // A new text clip opens the clip editor, which the reset must then wait for.
    controller.clipMenu()->run(QStringLiteral("new text clip"), {CellArea::Clipboard, 0});
    ASSERT_TRUE(controller.editor()->isOpen());
    // The file is read before the reset so the test can check it is left byte for byte unchanged.
    const QByteArray before = readFile(path);
    trayItem(QStringLiteral("Reset Text Editor Position"))->trigger();
    EXPECT_TRUE(controller.editor()->isOpen());
    // The refusal is shown as a warning with the editor's close-refused text.
    EXPECT_EQ(messages.warnings, QStringList {EditorController::CloseRefusedText});
    EXPECT_EQ(readFile(path), before);

    controller.editor()->editor()->cancelButton()->click();
    ASSERT_FALSE(controller.editor()->isOpen());
    // With the editor closed, the reset zeroes the stored width, height and state and turns tools
    // back on.
    trayItem(QStringLiteral("Reset Text Editor Position"))->trigger();
    const OptionsRecord reset = OptionsRecord::decode(readFile(path));
    EXPECT_EQ(reset.editorWindowState, 0);
    EXPECT_EQ(reset.editorWidth, 0);
    EXPECT_EQ(reset.editorHeight, 0);
    EXPECT_EQ(reset.editorUseTools, 1);
}

TEST_F(ControllerFixture, ToolsPicturesAndHelpForgetAHalfTypedCellNumber)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellGrid* grid = controller.mainWindow()->grid();
    // The arrow-keys method lets a typed digit start a cell number in the grid's jump entry.
    grid->setKeyboardMethod(KeyboardMethod::ArrowKeys, true);
    MenuBar& menus = controller.mainWindow()->menus();
    const struct
    {
        QString title;
        bool forgets;
    } menuCases[] = {
        {QStringLiteral("&View"), false},
        {EditMenuTitle, false},
        {ToolsMenuTitle, true},
        {PicturesMenuTitle, true},
        {HelpMenuTitle, true},
    };
    for (const auto& menuCase : menuCases) {
        SCOPED_TRACE(menuCase.title.toStdString());
        // Each case starts from an empty entry and types 4.
        grid->clearJumpEntry();
        QTest::keyClick(grid, Qt::Key_4);
        ASSERT_EQ(grid->jumpEntry().text(), QStringLiteral("4"));
        // Opening Tools, Pictures or Help clears the half-typed number; View and Edit keep it.
        emit menus.menu(menuCase.title)->aboutToShow();
        EXPECT_EQ(grid->jumpEntry().isEmpty(), menuCase.forgets);
    }
}

TEST_F(ControllerFixture, KeepOnTopIsDroppedWhileADialogOfTheMenusIsOpen)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    bool onTopMeanwhile = true;
    // Runs inside the About box's event loop, records the on-top flag, then closes the box.
    QTimer::singleShot(0, [&] {
        onTopMeanwhile = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QApplication::activeModalWidget()->findChild<QAbstractButton*>(QStringLiteral("CloseBtn"))->click();
    });
    window->menus().action(MenuCommand::About)->trigger();
    EXPECT_FALSE(onTopMeanwhile);
    // The flag is set again once the dialog is gone.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ControllerFixture, TheFirstStartInAWaylandSessionSaysWhatWorksThere)
{
    QByteArray options = readFile(dataFolder() + QStringLiteral("ClipHollin.def"));
    options[27] = 0; // FirstRunDone
    writeFile(dataFolder() + QStringLiteral("ClipHollin.def"), options);
    // The fake system info reports an XWayland session.
    SystemInfo info = windows.systemInfo();
    info.xwayland = true;
    windows.setSystemInfo(info);

    // The welcome form is modal: read it when it is up, then close it.
    QString note;
    // The welcome form opens inside start(), so a repeating 20 ms timer is started before the
    // controller. It waits until the active modal widget is the NewUser form. It then stops
    // itself, reads the session note if that label exists, and closes the form so start() can go
    // on.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&note, &poll] {
        QWidget* welcome = QApplication::activeModalWidget();
        if (welcome == nullptr || welcome->objectName() != QStringLiteral("NewUser")) {
            return;
        }
        poll.stop();
        if (auto* label = welcome->findChild<QLabel*>(QStringLiteral("SessionNote"))) {
            note = label->text();
        }
        welcome->close();
    });
    poll.start(20);
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // The note must say that the program runs through XWayland and reaches X11 programs only.
    EXPECT_TRUE(note.contains(QStringLiteral("runs through XWayland"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("reach X11 programs only"))) << note.toStdString();
}
