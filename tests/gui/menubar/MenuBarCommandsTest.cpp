// The menu bar on the whole main window: option toggles, view items, help pages, the About box and Exit.

#include "MainWindowFixture.h"
#include "foundation/Settings.h"
#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBar.h"
#include "gui/shell/MainWindow.h"
#include "platform/ClipboardMapping.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A menu item that turns an option on and off.
struct MenuToggleCase
{
    const char* name;
    MenuCommand command;
    std::int16_t OptionsRecord::*option;
};

const MenuToggleCase MenuToggles[] = {
    {"capturing off", MenuCommand::CaptureOff, &OptionsRecord::captureOff},
    {"history off", MenuCommand::HistoryOff, &OptionsRecord::historyOff},
    {"recycling off", MenuCommand::NoTrash, &OptionsRecord::noTrash},
    {"bookmark finger", MenuCommand::BookmarkPointer, &OptionsRecord::bookmarkPointer},
    {"last used finger", MenuCommand::LastUsedPointer, &OptionsRecord::lastUsedPointer},
    {"bold font", MenuCommand::BoldFont, &OptionsRecord::boldFont},
};

} // namespace

// Walks every row of MenuToggles with one controller. For each row it checks that the item's tick
// starts equal to context.options. It then triggers the item twice and checks three places after
// each trigger: the record reloaded from the data folder, context.options and the item's tick. The
// second trigger restores the starting value, so each row leaves the options as it found them for
// the next row.
TEST_F(ControllerFixture, EachMenuToggleWritesTheOptionsRecordAndTicksItsItem)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    for (const MenuToggleCase& toggle : MenuToggles) {
        SCOPED_TRACE(toggle.name);
        // ASSERT_NE stops the test before a null action is triggered.
        QAction* action = menus.action(toggle.command);
        ASSERT_NE(action, nullptr);
        // The record keeps each toggle as a short integer, and any value but 0 counts as on.
        const bool wasOn = context.options.*toggle.option != 0;
        ASSERT_EQ(action->isChecked(), wasOn);
        // These are the expected states after the first and the second trigger. For example, if
        // the option starts off, the item should read on and then off again.
        for (const bool on : {!wasOn, wasOn}) {
            action->trigger();
            // The options are read back through a fresh Settings on each pass, so the check sees
            // what reached the file, not only the in-memory copy.
            const OptionsRecord written = Settings(files, dataFolder()).loadOptions();
            EXPECT_EQ(written.*toggle.option != 0, on);
            EXPECT_EQ(context.options.*toggle.option != 0, on);
            EXPECT_EQ(action->isChecked(), on);
        }
    }
}

// Turning capturing off forces the history item to show ticked and disabled. Turning capturing
// back on returns the item to its own unticked, enabled state.
TEST_F(ControllerFixture, CapturingOffTicksAndFixesTheHistoryItemUntilItIsOnAgain)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    QAction* history = menus.action(MenuCommand::HistoryOff);
    // History starts off, so an unticked item at the end shows the record's own value and not a
    // leftover of the forced state.
    ASSERT_EQ(context.options.historyOff, 0);
    menus.action(MenuCommand::CaptureOff)->trigger();
    EXPECT_TRUE(history->isChecked());
    EXPECT_FALSE(history->isEnabled());
    menus.action(MenuCommand::CaptureOff)->trigger();
    EXPECT_FALSE(history->isChecked());
    EXPECT_TRUE(history->isEnabled());
    // The forced tick only changes what the menu shows: historyOff on disk stays 0 through both
    // triggers.
    EXPECT_EQ(Settings(files, dataFolder()).loadOptions().historyOff, 0);
}

TEST_F(ControllerFixture, EachViewItemSwitchesToItsView)
{
    writeViewsOnFirstSheet();
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MenuBar& menus = controller.mainWindow()->menus();
    // View indexes are zero-based, and they are visited out of order so each switch starts from a
    // different view. For example, index 4 must give a title beginning "View 5  -".
    for (const int view : {4, 9, 7, 0, 2, 1, 3, 5, 6}) {
        SCOPED_TRACE(view);
        menus.action(MenuCommand::View, view)->trigger();
        EXPECT_EQ(context.currentView(), view);
        EXPECT_TRUE(controller.mainWindow()->windowTitle().startsWith(QStringLiteral("View %1  -").arg(view + 1)));
        EXPECT_TRUE(menus.action(MenuCommand::View, view)->isChecked());
    }
}

// Each Help item opens one page under the application path, and none of them changes the planner
// start option. Opening the Help menu opens a page only while the macro view is current.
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
    // Taken once before the loop, so every item is compared against the same starting value.
    const std::int16_t plannerStart = context.options.plannerStart;
    for (const auto& item : items) {
        SCOPED_TRACE(item.page);
        const qsizetype before = shell.openedPaths().size();
        menus.action(item.command)->trigger();
        // Exactly one path must be added per trigger; ASSERT stops before last() is read if
        // nothing was opened.
        ASSERT_EQ(shell.openedPaths().size(), before + 1);
        EXPECT_EQ(shell.openedPaths().last(), environment.applicationPath + QString::fromLatin1(item.page));
        // A help item is no planner choice.
        EXPECT_EQ(Settings(files, dataFolder()).loadOptions().plannerStart, plannerStart);
    }
    const qsizetype opened = shell.openedPaths().size();
    QMenu* help = menus.menu(HelpMenuTitle);
    // Emitting aboutToShow runs the menu's show handlers without opening a popup.
    emit help->aboutToShow();
    EXPECT_EQ(shell.openedPaths().size(), opened);
    // In the macro view the Help menu's title opens that view's own page.
    controller.views()->switchView(9);
    emit help->aboutToShow();
    EXPECT_EQ(shell.openedPaths().last(), environment.applicationPath + QStringLiteral("Help/3.htm"));
}

// The About item opens a modal box, so its handling is queued on a zero timer that runs inside the
// box's event loop. The lambda activates the help link and then clicks CloseBtn so that trigger()
// can return. Only after that is the opened path checked.
TEST_F(ControllerFixture, AboutBoxLinksToTheHelpIndex)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    QTimer::singleShot(0, [] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Corvane"));
        QLabel* link = about->findChild<QLabel*>(QStringLiteral("HelpLink"));
        ASSERT_NE(link, nullptr);
        // The signal is emitted directly with the link text "help", as a click on the label's link
        // would emit it.
        emit link->linkActivated(QStringLiteral("help"));
        about->findChild<QAbstractButton*>(QStringLiteral("CloseBtn"))->click();
    });
    controller.mainWindow()->menus().action(MenuCommand::About)->trigger();
    ASSERT_FALSE(shell.openedPaths().isEmpty());
    EXPECT_EQ(shell.openedPaths().last(), environment.applicationPath + QStringLiteral("Help/1.htm"));
}

// While the editor reports an unsaved edit, both Exit from the menu bar and exit from the tray
// menu are refused, each emitting unsavedEditRefused. No tray exit is recorded. Once the flag is
// cleared, a single Exit from the menu emits finished once.
TEST_F(ControllerFixture, ExitFromTheMenusWaitsForAnUnsavedClipEdit)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    QSignalSpy finished(&controller, &MainController::finished);
    QSignalSpy refused(controller.mainWindow(), &MainWindow::unsavedEditRefused);
    controller.mainWindow()->closeState().editorHasUnsavedEdit = true;
    controller.mainWindow()->menus().action(MenuCommand::Exit)->trigger();
    // The tray path is refused by the same check, which brings the refusal count to two.
    controller.lifecycle()->exitFromTrayMenu();
    EXPECT_EQ(refused.size(), 2);
    EXPECT_FALSE(context.trayExitRequested);
    controller.mainWindow()->closeState().editorHasUnsavedEdit = false;
    controller.mainWindow()->menus().action(MenuCommand::Exit)->trigger();
    EXPECT_EQ(finished.size(), 1);
}

// Clearing the clipboard from the Tools menu must empty it without raising any warning message.
TEST_F(ControllerFixture, ClearTheSystemClipboardLeavesNothingToPaste)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Puts a single Unicode text entry on the clipboard object, so there is something to clear.
    clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(QStringLiteral("another copy"))}});
    ASSERT_EQ(clipboardText(), QStringLiteral("another copy"));
    controller.mainWindow()->menus().action(MenuCommand::ClearSystemClipboard)->trigger();
    EXPECT_TRUE(clipboardText().isEmpty());
    EXPECT_TRUE(messages.warnings.isEmpty());
}

// Opening Tools, Pictures or Help discards a half-typed cell number (the jump entry), while
// opening View or Edit keeps it.
TEST_F(ControllerFixture, ToolsPicturesAndHelpForgetAHalfTypedCellNumber)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellGrid* grid = controller.mainWindow()->grid();
    // In the arrow-keys method a digit typed on the grid starts a jump entry, as the ASSERT on "4"
    // checks before each menu is opened.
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
        // Cleared on each round so every menu is tried on an entry of exactly "4".
        grid->clearJumpEntry();
        QTest::keyClick(grid, Qt::Key_4);
        ASSERT_EQ(grid->jumpEntry().text(), QStringLiteral("4"));
        emit menus.menu(menuCase.title)->aboutToShow();
        EXPECT_EQ(grid->jumpEntry().isEmpty(), menuCase.forgets);
    }
}

// While a dialog opened from the menus is up, the main window loses its stays-on-top flag. The
// flag is back once the dialog closes.
TEST_F(ControllerFixture, KeepOnTopIsDroppedWhileADialogOfTheMenusIsOpen)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    // Starts true so that a queued lambda that never ran also fails the EXPECT_FALSE.
    bool onTopMeanwhile = true;
    QTimer::singleShot(0, [&] {
        onTopMeanwhile = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // Closing the box lets trigger() return, so the flag can be checked again afterwards.
        QApplication::activeModalWidget()->findChild<QAbstractButton*>(QStringLiteral("CloseBtn"))->click();
    });
    window->menus().action(MenuCommand::About)->trigger();
    EXPECT_FALSE(onTopMeanwhile);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
