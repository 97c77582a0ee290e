/*
 * Tests WindowActivation, which toggles the main window between in front and minimized, using the
 * fake windows and keyboard from KeysTestContext. The main window is given as callbacks that
 * change minimized and append each call to log, so tests compare the order of the window calls.
 * Pauses are no-ops so retries run at once.
 */
#include "capture/WindowActivation.h"

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/KeySender.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class WindowActivationTest : public ::testing::Test
{
protected:
    // The sender's pause and the activation's pause are both no-ops, and hot key code 5 with
    // modifier 3 is set before any test makes the hot key be resent.
    WindowActivationTest()
        : sender(keyboard, [](int) {})
        , activation(test.context, sender, mainWindow())
    {
        activation.setPause([](int) {});
        test.context.options.hotKeyCode = 5;
        test.context.options.hotKeyModifier = 3;
    }

    // minimized starts true, so the first activate restores the window.
    WindowActivation::MainWindow mainWindow()
    {
        WindowActivation::MainWindow m;
        m.id = [] { return KeysTestContext::MainWindow; };
        m.isMinimized = [this] { return minimized; };
        m.minimize = [this] {
            minimized = true;
            log.append(QStringLiteral("minimize"));
        };
        m.restore = [this] {
            minimized = false;
            log.append(QStringLiteral("restore"));
        };
        m.setTopmost = [this](bool on) { log.append(on ? QStringLiteral("top") : QStringLiteral("untop")); };
        m.isOpenLogonPad = [](WindowId) { return false; };
        m.trayClickWindow = [this] { return trayClickWindow; };
        return m;
    }

    KeysTestContext test;
    FakeKeyboard keyboard;
    KeySender sender;
    WindowActivation activation;
    bool minimized = true;
    WindowId trayClickWindow = 0;
    QStringList log;
};

} // namespace

TEST_F(WindowActivationTest, ToggleBringsTheMainWindowForwardAndSendsItAway)
{
    activation.activate();
    // Restoring sets topmost and then clears it when the view is not on top, leaving the main
    // window in front; a second activate while it is in front minimizes it.
    EXPECT_EQ(log, (QStringList {QStringLiteral("restore"), QStringLiteral("top"), QStringLiteral("untop")}));
    EXPECT_EQ(test.windows.foregroundWindow(), KeysTestContext::MainWindow);

    log.clear();
    activation.activate();
    EXPECT_EQ(log, QStringList {QStringLiteral("minimize")});
}

TEST_F(WindowActivationTest, OnTopViewKeepsTheWindowTopmost)
{
    test.context.view.onTop = -1;
    activation.activate();
    // With onTop -1 the topmost setting stays on.
    EXPECT_EQ(log, (QStringList {QStringLiteral("restore"), QStringLiteral("top")}));
}

TEST_F(WindowActivationTest, RefusedActivationResendsTheHotKeyTenTimesThenGivesUp)
{
    test.windows.setRefusesActivation(true);
    // Each refused attempt resends the hot key with the same key events; after MaxRetries the next
    // call sends nothing and the counter is back at 0.
    for (int attempt = 1; attempt <= WindowActivation::MaxRetries; ++attempt) {
        keyboard.clear();
        activation.activate();
        EXPECT_EQ(keyEventText(keyboard.events()), QStringLiteral("D17 D18 D116 U116 U18 U17")) << attempt;
    }
    keyboard.clear();
    activation.activate();
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_EQ(activation.retries(), 0);
}

TEST_F(WindowActivationTest, ATrayClickSendsAWindowThatWasInFrontAway)
{
    constexpr WindowId panel = 7;
    test.windows.addWindow(panel, QStringLiteral("Panel"));
    // trayClickWindow reports which window was in front when the tray was clicked, read through
    // the MainWindow callback.
    trayClickWindow = panel;
    // Not yet in front before: the click brings it forward.
    test.windows.setForeground(panel);
    minimized = false;
    activation.activate();
    EXPECT_EQ(test.windows.foregroundWindow(), KeysTestContext::MainWindow);
    EXPECT_FALSE(minimized);

    // Clicked again while it was the last window in front: it goes.
    test.windows.setForeground(panel);
    log.clear();
    activation.activate();
    EXPECT_EQ(log, QStringList {QStringLiteral("minimize")});

    // Another of the program's own windows in front: nothing changes.
    minimized = false;
    // Window 8 is added with the third argument true, and while it is in front activate leaves the
    // main window as it was.
    test.windows.addWindow(8, QStringLiteral("Own dialog"), true);
    test.windows.setForeground(8);
    log.clear();
    activation.activate();
    EXPECT_TRUE(log.isEmpty());
}
