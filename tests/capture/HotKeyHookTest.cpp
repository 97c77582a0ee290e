/*
 * Tests HotKeyHook, which grabs hot keys and watches typing through a fake global key source, then
 * hands the chosen clip to injected callbacks. The fixture wires one FakeKeyboard into a KeySender
 * and gives the hook callbacks that record each restored clip file, the keys already sent at that
 * moment, the backspaces asked for, window activations and capture sounds. Tests set options or
 * tables, call applyInstallRule, inject events and then wait on real timers, because the hook
 * defers pasting and activation by TimerMs.
 */
#include "capture/HotKeyHook.h"

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/KeySender.h"
#include "foundation/PauseMs.h"
#include "platform/fake/FakeGlobalKeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Builds an event with its second field left at 0; pressed defaults to true and character to 0, so
// most calls give only the key and its modifiers.
GlobalKeyEvent key(int virtualKey, int modifiers, bool pressed = true, char32_t character = 0)
{
    return {virtualKey, 0, pressed, modifiers, character};
}

class HotKeyHookTest : public ::testing::Test
{
protected:
    // hooks() runs while hook is being built, before the recording fields declared after it exist;
    // its lambdas capture only this, so those fields are touched only later, when the callbacks
    // fire.
    HotKeyHookTest()
        : sender(keyboard, [](int) {})
        , hook(test.context, keys, sender, hooks())
    { }

    HotKeyHook::Hooks hooks()
    {
        HotKeyHook::Hooks h;
        // Snapshots the keys sent so far, so a test can check that nothing was typed before the
        // clip was restored, and reports Pasted as the outcome.
        h.restoreClip = [this](const QString& file, const PasteRequest& request) {
            restored.append(file);
            EXPECT_TRUE(request.directPaste);
            keysWhenRestored = keyEventText(keyboard.events());
            backspacesAsked = request.backspaces;
            return PasteOutcome::Pasted;
        };
        h.activateMainWindow = [this] { ++activations; };
        h.playCaptureSound = [this] { ++sounds; };
        return h;
    }

    // Types text as key releases, the way the observer reports typing.
    void type(const QString& text, int modifiers = KeyModifier::None)
    {
        for (uint c : text.toUcs4()) {
            // Lowercase letters become uppercase key codes, so 'x' (120) is sent as 88; other
            // characters use their code point as the key, and each one is injected as a press and
            // then a release.
            const int virtualKey = c >= 'a' && c <= 'z' ? static_cast<int>(c - 'a' + 'A') : static_cast<int>(c);
            keys.inject(key(virtualKey, modifiers, true, c));
            keys.inject(key(virtualKey, modifiers, false, c));
        }
    }

    // Three timer periods by default, which leaves the deferred paste or activation timer time to
    // fire.
    void waitForTimers(int ms = 3 * HotKeyHook::TimerMs) { pauseMs(ms); }

    KeysTestContext test;
    FakeKeyboard keyboard;
    FakeGlobalKeys keys;
    KeySender sender;
    HotKeyHook hook;
    QStringList restored;
    QString keysWhenRestored;
    int backspacesAsked = 0;
    int activations = 0;
    int sounds = 0;
};

} // namespace

TEST_F(HotKeyHookTest, InstalledOnlyWhileSomethingNeedsIt)
{
    hook.applyInstallRule();
    EXPECT_FALSE(hook.isInstalled());
    EXPECT_TRUE(keys.grabs().isEmpty());
    EXPECT_FALSE(keys.isObserving());

    // Stored code 5 with modifier 1 is grabbed as key 116, since codes 1 to 12 map to 112 to 123.
    test.context.options.hotKeyCode = 5;
    test.context.options.hotKeyModifier = 1;
    hook.applyInstallRule();
    EXPECT_TRUE(hook.isInstalled());
    EXPECT_EQ(keys.grabs(), (QList<QPair<int, int>> {{116, 1}}));
    EXPECT_FALSE(keys.isObserving());

    test.context.options.hotKeyCode = 0;
    // The entry for cell 10 has key 0 and gives no grab, so only 53 with modifier 3 is grabbed.
    hook.setTables({{378, 53, 3}, {10, 0, 0}}, {});
    hook.applyInstallRule();
    EXPECT_EQ(keys.grabs(), (QList<QPair<int, int>> {{53, 3}}));

    // A macro table alone needs the typing observer and no grabs at all.
    hook.setTables({}, {{QStringLiteral("xyz"), 104, 5}});
    hook.applyInstallRule();
    EXPECT_TRUE(keys.grabs().isEmpty());
    EXPECT_TRUE(keys.isObserving());

    hook.setTables({}, {});
    hook.applyInstallRule();
    EXPECT_FALSE(hook.isInstalled());
    EXPECT_FALSE(keys.isObserving());
}

TEST_F(HotKeyHookTest, HotKeyClipPastesItsCellOnceAndNotWithShift)
{
    hook.setTables({{378, 53, 3}}, {});
    hook.applyInstallRule();

    // The extra Shift makes the modifiers differ from those of the cell, so inject reports the key
    // as not taken and nothing is restored.
    EXPECT_FALSE(keys.inject(key('5', KeyModifier::Control | KeyModifier::Alt | KeyModifier::Shift)));
    waitForTimers();
    EXPECT_TRUE(restored.isEmpty());

    // Two presses inside one timer period still restore the clip only once.
    EXPECT_TRUE(keys.inject(key('5', KeyModifier::Control | KeyModifier::Alt)));
    EXPECT_TRUE(keys.inject(key('5', KeyModifier::Control | KeyModifier::Alt)));
    waitForTimers();
    EXPECT_EQ(restored, QStringList {QStringLiteral("/data/Group20/Group.378")});
    EXPECT_EQ(keysWhenRestored, QString());
    EXPECT_TRUE(hook.isInstalled());
}

TEST_F(HotKeyHookTest, PasteWaitsForModifiersToBeReleased)
{
    hook.setTables({{378, 53, 3}}, {});
    hook.applyInstallRule();
    // Control is reported as physically down, so the paste must not run yet; the single shot
    // records the count while it is held and then releases it.
    keyboard.setKeyDown(VirtualKey::Control, true);
    keys.inject(key('5', KeyModifier::Control | KeyModifier::Alt));
    qsizetype restoredWhileHeld = -1;
    QTimer::singleShot(300, [this, &restoredWhileHeld] {
        restoredWhileHeld = restored.size();
        keyboard.setKeyDown(VirtualKey::Control, false);
    });
    waitForTimers(500);
    EXPECT_EQ(restoredWhileHeld, 0);
    EXPECT_EQ(restored.size(), 1);
}

TEST_F(HotKeyHookTest, PasteGivesUpWhenAModifierStaysDownAndSaysSo)
{
    hook.setTables({{378, 53, 3}}, {});
    hook.applyInstallRule();
    keyboard.setKeyDown(VirtualKey::Menu, true);
    keys.inject(key('5', KeyModifier::Control | KeyModifier::Alt));
    // Alt stays down past ModifiersReleaseLimitMs, so the hook sends nothing, warns once with
    // ModifiersHeldText and stays installed.
    waitForTimers(HotKeyHook::TimerMs + HotKeyHook::ModifierReleaseLimitMs + 300);
    EXPECT_TRUE(restored.isEmpty());
    EXPECT_TRUE(keyboard.events().isEmpty()) << "no key was sent";
    EXPECT_EQ(test.messages.warnings, QStringList {HotKeyHook::ModifiersHeldText});
    EXPECT_TRUE(hook.isInstalled());

    // Once the key is let go, the hot key pastes again.
    keyboard.setKeyDown(VirtualKey::Menu, false);
    keys.inject(key('5', KeyModifier::Control | KeyModifier::Alt));
    waitForTimers();
    EXPECT_EQ(restored.size(), 1);
}

TEST_F(HotKeyHookTest, ActivationKeyStartsTheActivation)
{
    // Code 65 with modifier 3 is the activation key A with Ctrl and Alt; the activation runs from
    // a timer, which is already running right after the inject.
    test.context.options.hotKeyCode = 65;
    test.context.options.hotKeyModifier = 3;
    hook.applyInstallRule();
    keys.inject(key('A', KeyModifier::Control | KeyModifier::Alt));
    EXPECT_TRUE(hook.isActivationTimerActive());
    waitForTimers();
    EXPECT_EQ(activations, 1);
}

TEST_F(HotKeyHookTest, OpenOwnWindowIsRaisedInsteadOfTheMainWindow)
{
    HotKeyHook::Hooks h = hooks();
    // When raiseOpenOwnWindow reports that it raised a window, no activation timer is started.
    h.raiseOpenOwnWindow = [] { return true; };
    HotKeyHook other(test.context, keys, sender, h);
    test.context.options.hotKeyCode = 1;
    other.applyInstallRule();
    keys.inject(key(112, KeyModifier::None));
    EXPECT_FALSE(other.isActivationTimerActive());
}

TEST_F(HotKeyHookTest, MacroAbbreviationIsReplacedByItsClip)
{
    // With captureSound at -1, the sound callback is still called once when the abbreviation
    // matches.
    test.context.options.captureSound = -1;
    hook.setTables({}, {{QStringLiteral("xyz"), 104, 5}});
    hook.applyInstallRule();

    type(QStringLiteral("axyz"));
    // The match is recorded at once with three backspaces, one for each character of xyz, and the
    // typed buffer is emptied so the abbreviation cannot fire twice.
    EXPECT_EQ(hook.pendingClip().dataFile, QStringLiteral("/data/Group21/Group.104"));
    EXPECT_EQ(hook.pendingClip().backspaces, 3);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(hook.typedBuffer().isEmpty());
    waitForTimers();
    EXPECT_EQ(restored, QStringList {QStringLiteral("/data/Group21/Group.104")});
    // The abbreviation is deleted by the paste itself, once the clip is on the clipboard.
    EXPECT_EQ(keysWhenRestored, QString());
    EXPECT_EQ(backspacesAsked, 3);
}

TEST_F(HotKeyHookTest, TypingRulesOfTheBuffer)
{
    hook.setTables({}, {{QStringLiteral("xyz"), 104, 5}});
    hook.applyInstallRule();

    // Characters typed with Shift held are not buffered.
    type(QStringLiteral("xy"), KeyModifier::Shift);
    EXPECT_TRUE(hook.typedBuffer().isEmpty());
    type(QStringLiteral("xya"));
    // After xya, a Back release removes the a, and the release of key 160 carrying q adds nothing,
    // so xy remains.
    keys.inject(key(VirtualKey::Back, 0, false));
    keys.inject(key(160, 0, false, U'q'));
    EXPECT_EQ(hook.typedBuffer().text(), QStringLiteral("xy"));

    // A new table and a reinstalled hook forget what was typed.
    hook.setTables({}, {{QStringLiteral("xyz"), 104, 5}});
    EXPECT_TRUE(hook.typedBuffer().isEmpty());
    type(QStringLiteral("xy"));
    // Reinstalling clears the buffer, so a z typed afterwards no longer completes xyz.
    hook.install();
    type(QStringLiteral("z"));
    waitForTimers();
    EXPECT_TRUE(restored.isEmpty());
}
