// The clip menu's commands, keys and dialogs on the whole main window.

#include "MainWindowFixture.h"
#include "capture/ClipboardWatcher.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/clipmenu/ClipMenuModel.h"
#include "gui/grid/CellActions.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/CellSelection.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "platform/ClipboardMapping.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace corvane;
using namespace corvane::test;

// Runs a table of menu commands in order on one controller, so each step sees what the earlier
// steps left behind. For example, "paste" into library cell 10 relies on the "copy" of cell 5 just
// before it. "select all" then finds exactly cells 5, 6 and 10 occupied.
TEST_F(ControllerFixture, ClipMenuCommandsActOnTheRightClickedClipOrTheSelection)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("hello world"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("second copy"));
    writeClip(0, 5, QStringLiteral("beta"));
    writeClip(0, 6, QStringLiteral("alpha"));
    MainController controller(context, instance, clipboard, keyboard);
    // Every later call needs a running controller, so ASSERT ends the test here if start fails.
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.setForeground(100);
    // Window 100 is made the foreground window and the target, so the paste commands have a window
    // to send their keystrokes to.
    context.targetWindow = 100;
    // A zero delay keeps the bulk paste step from waiting between clips.
    context.options.bulkPasteDelay = 0;
    ClipMenuController& menu = *controller.clipMenu();
    const SheetModel& model = controller.services().store->model();
    const CellSelection& selection = controller.mainWindow()->grid()->selection();
    // Reads a cell's clip back from its Group0 data file, so the checks see what reached disk and
    // not only the in-memory model.
    const auto library = [this](int cell) {
        return readClipText(readFile(dataFolder() + QStringLiteral("Group0/Group.") + QString::number(cell)));
    };
    // A command string, the cell it runs on as if that cell were right-clicked, and a check run
    // right after the command returns.
    struct Step
    {
        QString command;
        CellRef cell;
        std::function<void()> check;
    };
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
             // Paste clip name writes the name to Clipname.clp in the data folder and also leaves
             // it on the clipboard.
             EXPECT_EQ(readClipText(readFile(dataFolder() + QStringLiteral("Clipname.clp"))), QStringLiteral("beta"));
             EXPECT_EQ(clipboardText(), QStringLiteral("beta"));
         }},
        {QStringLiteral("copy"), {CellArea::Library, 5}, [&] { EXPECT_TRUE(model.library[5].occupied); }},
        {QStringLiteral("paste"), {CellArea::Library, 10}, [&] { EXPECT_EQ(library(10), QStringLiteral("beta")); }},
        {QStringLiteral("select all"),
         {CellArea::Library, 6},
         [&] {
             EXPECT_EQ(selection.area(), CellArea::Library);
             // The indexes come back in ascending cell order, whichever cell was right-clicked.
             EXPECT_EQ(selection.indexes(), (std::vector<int> {5, 6, 10}));
         }},
        {QStringLiteral("bulk paste to cells down"),
         {CellArea::Library, 6},
         [&] {
             // The selected clips went out in cell order, the last one stays on the clipboard.
             EXPECT_EQ(clipboardText(), QStringLiteral("beta"));
             // Bulk paste keeps the three-cell selection; only the sort below clears it.
             EXPECT_EQ(selection.count(), 3);
         }},
        {QStringLiteral("sort a to z"),
         {CellArea::Library, 6},
         [&] {
             // Cells 5 and 6 started as beta and alpha, so sorting A to Z swaps their files on
             // disk.
             EXPECT_EQ(library(5), QStringLiteral("alpha"));
             EXPECT_EQ(library(6), QStringLiteral("beta"));
             EXPECT_TRUE(selection.isEmpty());
         }},
        {QStringLiteral("cut"), {CellArea::Library, 6}, [&] { EXPECT_FALSE(model.library[6].occupied); }},
        {QStringLiteral("delete"),
         {CellArea::Library, 10},
         [&] {
             EXPECT_FALSE(model.library[10].occupied);
             // After the delete, at least one Group.* file is still expected in the Group98
             // folder.
             EXPECT_FALSE(
                 QDir(dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Group.*")}).isEmpty());
         }},
        {QStringLiteral("not a command"), {CellArea::Clipboard, 0}, [&] { EXPECT_EQ(model.clipboardCount, 1); }},
        {QStringLiteral("clear the clipboard"), {CellArea::Clipboard, 1}, [&] { EXPECT_EQ(model.clipboardCount, -1); }},
    };
    // SCOPED_TRACE labels any failing check with its command, because every check is a lambda
    // reached from this one loop. clipboardCount behaves as the index of the last occupied
    // clipboard cell: it is 1 with two clips, it stays 1 after the unknown command, and it drops
    // to -1 once the area is cleared.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command.toStdString());
        menu.run(step.command, step.cell);
        step.check();
    }
}

// Puts clips in TrashSheet cells 0, 1 and 4, then runs the clear command twice. The Cancel answer
// must leave all three clips in place. The Delete answer must empty those cells and leave no
// Group.* file in Group98.
TEST_F(ControllerFixture, ClipMenuClearsTheDeletedClipsAfterItsQuestion)
{
    for (const int cell : {0, 1, 4}) {
        writeClip(ClipPlace::TrashSheet, cell, QStringLiteral("deleted %1").arg(cell));
    }
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // A zero here makes the clear command ask its question before deleting anything.
    context.options.noDeleteConfirm = 0;
    // After the switch, the Library area shows the TrashSheet clips, so library[4] below is one of
    // the three clips written above.
    controller.views()->switchSheet(ClipPlace::TrashSheet);
    const SheetModel& model = controller.services().store->model();
    const CellRef cell {CellArea::Library, 1};
    // On this sheet, the menu slot that holds Sort carries the clear command instead.
    EXPECT_EQ(controller.clipMenu()->modelFor(cell).caption(ClipMenuItem::Sort),
              QStringLiteral("    Clear &Deleted Clips"));

    QString question;
    // The answer is set up before run because the question is modal and run only returns once it
    // closes. The callback reads the title while the question is still showing.
    answerQuestion(QStringLiteral("Cancel"),
                   [&question] { question = QApplication::activeModalWidget()->windowTitle(); });
    controller.clipMenu()->run(QStringLiteral("clear deleted clips"), cell);
    // The question counts all three clips on the sheet, not just the right-clicked one.
    EXPECT_EQ(question, deleteQuestion(3));
    EXPECT_TRUE(model.library[4].occupied);

    answerQuestion(QStringLiteral("Delete"));
    controller.clipMenu()->run(QStringLiteral("clear deleted clips"), cell);
    for (const int index : {0, 1, 4}) {
        EXPECT_FALSE(model.library[static_cast<std::size_t>(index)].occupied) << index;
    }
    EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Group.*")}).isEmpty());
}

TEST_F(ControllerFixture, ClipMenuPastesWithoutMinimisingOnceAndPastesANameBeforeItsClip)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("the clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.setForeground(100);
    context.targetWindow = 100;
    // With this autoMinimize value, the PasteAndMinimize slot reads Paste without Minimize, as the
    // next check shows.
    context.view.autoMinimize = -1;
    MainWindow* window = controller.mainWindow();
    const CellRef cell {CellArea::Clipboard, 0};
    ClipMenuController& menu = *controller.clipMenu();
    EXPECT_EQ(menu.modelFor(cell).caption(ClipMenuItem::PasteAndMinimize),
              QStringLiteral("    Paste without Minimize"));

    // The command sends keystrokes but leaves the window up. A later ordinary paste, with false
    // passed, minimises it again, so the exception covers only that one paste.
    menu.run(QStringLiteral("paste without minimize"), cell);
    EXPECT_FALSE(keyboard.events().isEmpty());
    EXPECT_FALSE(window->isMinimized());
    emit window->grid()->pasteRequested(cell, false);
    EXPECT_TRUE(window->isMinimized());

    // The window is restored and the recorded keys are cleared so the next command starts from a
    // clean state.
    window->showNormal();
    keyboard.clear();
    menu.run(QStringLiteral("paste clip name and clip"), cell);
    // The name file gets the clip's text with the trailing characters shown, before the clip
    // itself is pasted.
    EXPECT_EQ(readClipText(readFile(dataFolder() + QStringLiteral("Clipname.clp"))),
              QStringLiteral("the clip\r\n\r\n."));
    // The clip itself is pasted last.
    EXPECT_EQ(clipboardText(), QStringLiteral("the clip"));
}

TEST_F(ControllerFixture, ACopyWhileTheClipMenuIsOpenWaitsUntilItsCommandIsDone)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("right-clicked"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("older"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const SheetModel& model = controller.services().store->model();
    bool menuShown = false;
    // This timer fires inside the popup's event loop, because open does not return until the menu
    // closes. The foreign copy and the tick happen while the menu is up. clipboardCount staying at
    // 1 shows that the copy was held back.
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        menuShown = true;
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(QStringLiteral("copied meanwhile"))},
                              {{ClipFormatId::Text, {}}, narrowTextRecord(QStringLiteral("copied meanwhile"))}});
        controller.services().watcher->tick();
        EXPECT_EQ(model.clipboardCount, 1);
        // D chooses Delete for the clip that was right-clicked.
        QTest::keyClick(menu, Qt::Key_D);
    });
    // menuShown proves the timer ran while the popup was showing, not after it.
    controller.clipMenu()->open({CellArea::Clipboard, 0});
    EXPECT_TRUE(menuShown);
    // This tick takes in the held copy only now that Delete has removed "right-clicked". That
    // leaves "copied meanwhile" first and "older" second.
    controller.services().watcher->tick();
    QStringList captions;
    // The loop runs up to and including clipboardCount, because that value is the last occupied
    // index.
    for (int k = 0; k <= model.clipboardCount; ++k) {
        captions.append(model.clipboard[static_cast<std::size_t>(k)].caption.trimmed());
    }
    EXPECT_EQ(captions, (QStringList {QStringLiteral("copied meanwhile"), QStringLiteral("older")}));
}

TEST_F(ControllerFixture, ClipMenuKeysActOnTheMenuAsShown)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("first"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("second"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // The key tests below assume the narrow menu.
    ASSERT_EQ(context.options.clipMenuExpanded, 0);
    const CellSelection& selection = controller.mainWindow()->grid()->selection();
    // Schedules the key presses and then opens the menu on clipboard cell 1. open returns once the
    // keys have closed the menu.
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
    // A count of 1 means both clips are still there after Escape.
    EXPECT_EQ(controller.services().store->model().clipboardCount, 1);
    context.options.noTrash = 0;
    openAndPress({Qt::Key_Down, Qt::Key_Return});
    // Down then Return on the two-clip selection clears the whole clipboard area, leaving the
    // count at -1.
    EXPECT_EQ(controller.services().store->model().clipboardCount, -1);
}

// The library selection belongs to another area, so the menu on clipboard cell 0 treats that cell
// alone.
TEST_F(ControllerFixture, ClipMenuOnACellLeavesASelectionInTheOtherAreaAlone)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("clipboard clip"));
    writeClip(0, 2, QStringLiteral("selected two"));
    writeClip(0, 3, QStringLiteral("selected three"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellSelection& selection = controller.mainWindow()->grid()->selection();
    selection.select({CellArea::Library, 2});
    selection.select({CellArea::Library, 3});
    const CellRef cell {CellArea::Clipboard, 0};
    EXPECT_TRUE(controller.clipMenu()->modelFor(cell).isEnabled(ClipMenuItem::ClipNameAndClip));
    // ClipNameAndClip stays enabled for the single clip, while BulkToDocument is off because no
    // selection exists in this area.
    EXPECT_FALSE(controller.clipMenu()->modelFor(cell).isEnabled(ClipMenuItem::BulkToDocument));
    controller.clipMenu()->run(QStringLiteral("delete"), cell);
    const SheetModel& model = controller.services().store->model();
    // Delete removes just the clipboard clip, and library cells 2 and 3 keep their clips.
    EXPECT_EQ(model.clipboardCount, -1);
    EXPECT_TRUE(model.library[2].occupied);
    EXPECT_TRUE(model.library[3].occupied);
}

TEST_F(ControllerFixture, ClipMenuKnowsTheClipKindsAndOpensTheirDialogs)
{
    // Cell 1 holds a date stamp clip, cell 2 holds encrypted text and cell 3 holds plain text.
    // Cell 4 stays empty, so its Sort slot offers a new date/time clip.
    writeClip(0, 1, QStringLiteral("$$DateStampClip$$[d]"));
    writeClip(0, 2, QStringLiteral(" $$Encrypted$$ v2:abc"));
    writeClip(0, 3, QStringLiteral("plain"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ClipMenuController& menu = *controller.clipMenu();
    // Edit opens the date stamp editor or the clip text editor; an encrypted clip still pastes as text.
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 1}).isEnabled(ClipMenuItem::Edit));
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 2}).isEnabled(ClipMenuItem::Edit));
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 2}).isEnabled(ClipMenuItem::PlainText));
    EXPECT_TRUE(menu.modelFor({CellArea::Library, 3}).isEnabled(ClipMenuItem::Edit));
    EXPECT_EQ(menu.modelFor({CellArea::Library, 4}).caption(ClipMenuItem::Sort),
              QStringLiteral("    New Date/&Time Clip"));

    // The dialog's title, and whether capturing waits while it is open.
    const auto dialogOf = [&menu, &controller](const QString& command, CellRef cell) {
        // seen is captured by reference, which holds up because the timer fires inside run's modal
        // loop, before this lambda returns.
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
    // Editing a date stamp clip and creating a new one both stop the watcher while the Date / Time
    // Clip dialog is open.
    EXPECT_EQ(dialogOf(QStringLiteral("edit"), {CellArea::Library, 1}),
              std::make_pair(QStringLiteral("Date / Time Clip"), true));
    EXPECT_EQ(dialogOf(QStringLiteral("new date/time clip"), {CellArea::Library, 4}),
              std::make_pair(QStringLiteral("Date / Time Clip"), true));
}
