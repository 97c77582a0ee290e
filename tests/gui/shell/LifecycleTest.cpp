// The main window's start, restart and ends, the activation key and the tray menu, on the whole program.

#include "MainWindowFixture.h"
#include "capture/ClipboardWatcher.h"
#include "capture/HotKeyHook.h"
#include "foundation/Settings.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/WidgetMessages.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/EditorController.h"
#include "platform/fake/FakeGlobalKeys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Finds the application's top-level widget named mnuPopup and returns it as a menu, or nullptr if
// there is none.
QMenu* trayMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("mnuPopup")) {
            return qobject_cast<QMenu*>(widget);
        }
    }
    return nullptr;
}

// Returns the first tray menu action whose text matches exactly, or nullptr. It dereferences
// trayMenu() without a check, so the tray menu must exist.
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

// The window opens with the first view and sheet in its caption, at the stored view size, with the
// clipboard watcher timer running.
TEST_F(ControllerFixture, OpensAtTheViewGeometryWithTheCaption)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(
        window->windowTitle().startsWith(QStringLiteral("View 1  -   Sheet 1   -   Corvane Portable          ")));
    // 11760 x 9210 twips at 15 twips per pixel.
    EXPECT_EQ(window->size(), QSize(784, 614));
    EXPECT_TRUE(window->watcherTimer().isActive());
}

// With closeToTray stored as -1, closing the window minimises it and does not emit finished.
TEST_F(ControllerFixture, CloseToTrayMinimisesInsteadOfAsking)
{
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.closeToTray = -1; });
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    QSignalSpy finished(&controller, &MainController::finished);
    controller.mainWindow()->close();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(controller.mainWindow()->isMinimized() || controller.mainWindow()->windowState() & Qt::WindowMinimized);
}

// Exiting from the view menu emits finished at once. Exiting from the tray menu waits for the
// watcher's next tick.
TEST_F(ControllerFixture, ExitsEndWithoutAQuestion)
{
    {
        MainController controller(context, instance, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        QSignalSpy finished(&controller, &MainController::finished);
        controller.lifecycle()->exitFromViewMenu();
        EXPECT_EQ(finished.size(), 1);
    }
    {
        // The second run gets a new SingleInstance on the same runtime path and a fresh
        // AppContext, so nothing from the first run carries over.
        SingleInstance again(runtime.path(), QStringLiteral("PO2"));
        AppContext fresh {Services {Platform {windows, shell}, files, fatal, messages, clock}};
        MainController controller(fresh, again, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        QSignalSpy finished(&controller, &MainController::finished);
        controller.lifecycle()->exitFromTrayMenu();
        EXPECT_TRUE(finished.isEmpty());
        // The next watcher tick ends the program.
        waitUntil([&] { return !finished.isEmpty(); }, 3000);
        EXPECT_EQ(finished.size(), 1);
    }
}

// Restart destroys the old window, which the QPointer sees as null, and builds a new one. It
// clears restartFlag, does not emit finished, and ignores startMinimized.
TEST_F(ControllerFixture, RestartRebuildsTheMainWindow)
{
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.startMinimized = 1; });
    MainController controller(context, instance, clipboard, keyboard);
    WidgetMessages widgetMessages(shell, QStringLiteral("Corvane"));
    // Following the controller lets warnings attach to whichever main window is current.
    widgetMessages.followMainWindowOf(controller);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_TRUE(controller.mainWindow()->isMinimized());
    QSignalSpy finished(&controller, &MainController::finished);
    const QPointer<MainWindow> before = controller.mainWindow();
    controller.restart();
    // The rebuild does not happen inside restart() itself, so the test waits up to 3000 ms for it.
    waitUntil([&] { return before.isNull() && controller.mainWindow() != nullptr; }, 3000);
    ASSERT_TRUE(before.isNull());
    ASSERT_NE(controller.mainWindow(), nullptr);
    EXPECT_FALSE(context.restartFlag);
    EXPECT_TRUE(finished.isEmpty());
    // A restart never minimises, and the new window watches the clipboard.
    EXPECT_FALSE(controller.mainWindow()->isMinimized());
    EXPECT_TRUE(controller.mainWindow()->watcherTimer().isActive());
    // A warning after the restart sits on the new window, not on the one that is gone.
    QWidget* parentOfWarning = nullptr;
    // The zero-delay timer runs once the warning's modal box is up. It records the box's parent
    // and closes the box so that warning() returns.
    QTimer::singleShot(0, [&parentOfWarning] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        parentOfWarning = box->parentWidget();
        box->close();
    });
    widgetMessages.warning(QStringLiteral("after the restart"));
    EXPECT_EQ(parentOfWarning, controller.mainWindow());
}

TEST_F(ControllerFixture, TheActivationKeyRunsTheActivationWithItsRules)
{
    writeOptions(dataFolder(), [](OptionsRecord& options) {
        options.hotKeyCode = 75; // the letter K
        options.hotKeyModifier = 3; // Ctrl + Alt
    });
    FakeGlobalKeys globalKeys;
    MainController controller(context, instance, clipboard, keyboard);
    controller.setGlobalKeys(&globalKeys);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    // The main window and the dialog 101 are registered with true as the third argument, and the
    // editor without it; the foreground checks below rely on this difference.
    const auto mainId = static_cast<WindowId>(window->winId());
    windows.addWindow(mainId, QStringLiteral("Main"), true);
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.addWindow(101, QStringLiteral("Own dialog"), true);
    // Sends a press and a release of K with Ctrl+Alt, then waits up to 3000 ms for the activation
    // timer to stop.
    const auto pressActivationKey = [&] {
        globalKeys.inject({'K', 0, true, KeyModifier::Control | KeyModifier::Alt, 0});
        globalKeys.inject({'K', 0, false, KeyModifier::Control | KeyModifier::Alt, 0});
        waitUntil([&] { return !controller.services().hotKeys->isActivationTimerActive(); }, 3000);
    };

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
    // Counts the bring-to-front calls made so far, so the check can show that this press adds
    // none.
    const int activations = static_cast<int>(windows.broughtToFront().size());
    pressActivationKey();
    EXPECT_EQ(windows.broughtToFront().size(), activations);

    // A refused activation sends the key again, so that the window manager sees fresh input.
    windows.setForeground(100);
    windows.setRefusesActivation(true);
    // Clearing the keyboard log first means any events seen afterwards come from the resent key.
    keyboard.clear();
    pressActivationKey();
    EXPECT_FALSE(keyboard.events().isEmpty());
}

TEST_F(ControllerFixture, TheFirstStartInAWaylandSessionSaysWhatWorksThere)
{
    // A first start (firstRunDone 0) in an XWayland session shows the welcome form with a session
    // note.
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.firstRunDone = 0; });
    SystemInfo info = windows.systemInfo();
    info.xwayland = true;
    windows.setSystemInfo(info);

    // The welcome form is modal: read it when it is up, then close it.
    QString note;
    // start() blocks while the modal welcome form is open, so a 20 ms poll set up beforehand reads
    // the note and closes the form.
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
    EXPECT_TRUE(note.contains(QStringLiteral("runs through XWayland"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("reach X11 programs only"))) << note.toStdString();
}

// The tray menu lists eight views, four reset entries and Exit, all enabled. Triggering "View n"
// restores the minimised window and makes view n-1 the current one; for example, "View 6" selects
// view 5.
TEST_F(ControllerFixture, TrayMenuViewsRestoreTheWindowInTheirView)
{
    writeViewsOnFirstSheet();
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_NE(trayMenu(), nullptr);
    QStringList captions;
    for (QAction* action : trayMenu()->actions()) {
        if (!action->isSeparator()) {
            // A disabled entry would get " (disabled)" appended, so the expected list also shows
            // that every entry is enabled.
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
        controller.mainWindow()->showMinimized();
        trayItem(QStringLiteral("View %1").arg(view + 1))->trigger();
        EXPECT_EQ(context.currentView(), view);
        EXPECT_FALSE(controller.mainWindow()->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(controller.mainWindow()->isVisible());
    }
}

// The reset is refused while an edit is open: it warns and leaves the options file unchanged.
// After the edit is cancelled, the reset sets the stored editor state and size to 0 and
// editorUseTools to 1.
TEST_F(ControllerFixture, ResetTextEditorPositionWaitsForAnOpenEditThenForgetsTheEditorsPlace)
{
    writeOptions(dataFolder(), [](OptionsRecord& stored) {
        stored.editorWindowState = 2;
        stored.editorWidth = 9000;
        stored.editorHeight = 6000;
        stored.editorUseTools = 0;
    });
    const QString path = dataFolder() + Settings::OptionsFile;
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);

    controller.clipMenu()->run(QStringLiteral("new text clip"), {CellArea::Clipboard, 0});
    ASSERT_TRUE(controller.editor()->isOpen());
    // The raw bytes of the options file are kept to show that the refused reset wrote nothing.
    const QByteArray before = readFile(path);
    trayItem(QStringLiteral("Reset Text Editor Position"))->trigger();
    EXPECT_TRUE(controller.editor()->isOpen());
    EXPECT_EQ(messages.warnings, QStringList {EditorController::CloseRefusedText});
    EXPECT_EQ(readFile(path), before);

    controller.editor()->editor()->cancelButton()->click();
    ASSERT_FALSE(controller.editor()->isOpen());
    trayItem(QStringLiteral("Reset Text Editor Position"))->trigger();
    const OptionsRecord reset = readOptions(dataFolder());
    EXPECT_EQ(reset.editorWindowState, 0);
    EXPECT_EQ(reset.editorWidth, 0);
    EXPECT_EQ(reset.editorHeight, 0);
    EXPECT_EQ(reset.editorUseTools, 1);
}
