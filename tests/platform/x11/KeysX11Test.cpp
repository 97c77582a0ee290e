#include "KeyboardState.h"
#include "KeysTarget.h"
#include "QStringPrinter.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "capture/HotKeyHook.h"
#include "capture/KeySender.h"
#include "capture/PasteEngine.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/PauseMs.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/x11/X11GlobalKeys.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr unsigned long MiddleKeysym = 0x1004E2D; // 中, which no layout here has a key for

// The real keyboard, windows and global keys of a private X server, with the Tk entry in front.
class KeysX11 : public ::testing::Test
{
protected:
    KeysX11()
        : windows([](WindowId) { return false; })
        , files(fatal, messages)
        , context(Services {Platform {windows, shell}, files, fatal, messages, clock})
        , sender(keyboard)
    {
        context.dataFolder = QStringLiteral("/data/");
        keys.ignoreKeysOf(keyboard);
    }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(keyboard.isConnected());
        ASSERT_TRUE(target.isReady());
        ASSERT_TRUE(
            waitUntil([this] { return windows.windowTitle(windows.foregroundWindow()) == target.title(); }, 5000));
        context.targetWindow = windows.foregroundWindow();
    }

    void send(const QString& sequence) { sender.sendKeysEx(sequence, -1); }

    X11Windows windows;
    X11Keyboard keyboard;
    X11GlobalKeys keys;
    FakeShell shell;
    ThrowingFatal fatal;
    RecordingMessages messages;
    SystemClock clock;
    DataFiles files;
    AppContext context;
    KeySender sender;
    KeysTarget target;
};

} // namespace

TEST_F(KeysX11, TypesSequencesAndAnyCharacterIntoAnEntry)
{
    const struct
    {
        QString keys;
        QString text;
    } steps[] = {
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("+de"), QStringLiteral("abcDe")},
        {QStringLiteral("+(fg)"), QStringLiteral("abcDeFG")},
        {QStringLiteral("{x 2}{TAB 0}{+}{}}{{}{%}"), QStringLiteral("abcDeFGxx+}{%")},
        {QStringLiteral("{BS 4}{BACKSPACE}{HOME}{DEL}~"), QStringLiteral("bcDeFGx")},
        {QStringLiteral("{END} Grüße € Ωμέγα Привет 中文"), QStringLiteral("bcDeFGx Grüße € Ωμέγα Привет 中文")},
        {QStringLiteral("{HOME}+{END}{BS}"), QString()},
    };
    for (const auto& step : steps) {
        send(step.keys);
        EXPECT_EQ(target.waitForText(step.text), step.text) << step.keys.toStdString();
    }
}

TEST_F(KeysX11, CapsLockOnBeforeAPasteIsOnAfterIt)
{
    send(QStringLiteral("{CAPSLOCK}"));
    sender.sendKeysEx(QStringLiteral("{CAPSLOCK}"), 2);
    ASSERT_TRUE(keyboard.isLockOn(VirtualKey::CapsLock));

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted "));
    FakeClipboard unusedClipboard;
    PasteEngine engine(context, sender, unusedClipboard, {});
    PasteRequest direct;
    direct.directPaste = true;
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::Pasted);
    send(QStringLiteral("typed"));
    EXPECT_EQ(target.waitForText(QStringLiteral("pasted typed")), QStringLiteral("pasted typed"));
    EXPECT_TRUE(keyboard.isLockOn(VirtualKey::CapsLock));
}

TEST_F(KeysX11, PasteSendsNothingWhenTheTargetIsNotInFront)
{
    FakeClipboard unusedClipboard;
    PasteEngine engine(context, sender, unusedClipboard, {});
    context.targetWindow = 0x7fffff; // no such window
    PasteRequest direct;
    direct.directPaste = true;
    send(QStringLiteral("x"));
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    pauseMs(200);
    EXPECT_EQ(target.text(), QStringLiteral("x"));
}

TEST_F(KeysX11, GrabbedHotKeyReachesOnlyTheHandler)
{
    QList<GlobalKeyEvent> events;
    keys.setGrabHandler([&events](const GlobalKeyEvent& event) { events.append(event); });
    ASSERT_TRUE(keys.grab('5', KeyModifier::Control | KeyModifier::Alt));

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+5")});
    ASSERT_TRUE(waitUntil([&events] { return events.size() == 2; }, 5000));
    EXPECT_EQ(events[0].virtualKey, '5');
    EXPECT_TRUE(events[0].pressed);
    EXPECT_FALSE(events[1].pressed);

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+5")});
    xdotool({QStringLiteral("key"),
             QStringLiteral("Caps_Lock"),
             QStringLiteral("ctrl+alt+5"),
             QStringLiteral("Caps_Lock")});
    xdotool({QStringLiteral("type"), QStringLiteral("ok")});
    EXPECT_EQ(target.waitForText(QStringLiteral("ok")), QStringLiteral("ok"));
    pauseMs(100);
    EXPECT_EQ(events.size(), 4); // the Caps Lock variant fired, the Shift one did not

    keys.ungrabAll();
    xdotool({QStringLiteral("key"), QStringLiteral("5")});
    EXPECT_EQ(target.waitForText(QStringLiteral("ok5")), QStringLiteral("ok5"));
}

TEST_F(KeysX11, TypedAbbreviationIsReplacedByItsClip)
{
    QStringList restored;
    FakeClipboard unusedClipboard;
    PasteEngine engine(context, sender, unusedClipboard, {});
    HotKeyHook::Hooks hooks;
    hooks.restoreClip = [&](const QString& dataFile, const PasteRequest& request) {
        restored.append(dataFile);
        QGuiApplication::clipboard()->setText(QStringLiteral("CLIP"));
        return engine.pasteIntoTarget(request);
    };
    HotKeyHook hook(context, keys, sender, hooks);
    hook.setTables({}, {{QStringLiteral("xyz"), 104, 5}});
    hook.applyInstallRule();
    ASSERT_TRUE(keys.isObserving());

    // The program's own typing is not the user's.
    send(QStringLiteral("xyz "));
    EXPECT_EQ(target.waitForText(QStringLiteral("xyz ")), QStringLiteral("xyz "));
    pauseMs(300);
    EXPECT_TRUE(restored.isEmpty());

    xdotool({QStringLiteral("type"), QStringLiteral("axyz")});
    ASSERT_TRUE(waitUntil([&restored] { return !restored.isEmpty(); }, 5000));
    EXPECT_EQ(restored, QStringList {QStringLiteral("/data/Group21/Group.104")});
    EXPECT_EQ(target.waitForText(QStringLiteral("xyz aCLIP")), QStringLiteral("xyz aCLIP"));
    EXPECT_TRUE(hook.isInstalled());
    EXPECT_TRUE(hook.typedBuffer().isEmpty());
}

TEST_F(KeysX11, TypingUsesTheLayoutGroupInForce)
{
    KeyboardLayouts german(QStringLiteral("us,de"), 1);
    ASSERT_EQ(lockedGroup(), 1);
    // Letters on other keys than in the US layout, a character on the Shift level, characters only AltGr
    // reaches (typed through a spare keycode) and letters of the German layout itself.
    const QString text = QStringLiteral("zy -/@€ äÖß Zürich");
    send(text);
    EXPECT_EQ(target.waitForText(text), text);
}

TEST_F(KeysX11, ObservedTypingIsReadInTheLayoutGroupInForce)
{
    KeyboardLayouts german(QStringLiteral("us,de"), 1);
    QStringList restored;
    FakeClipboard unusedClipboard;
    PasteEngine engine(context, sender, unusedClipboard, {});
    HotKeyHook::Hooks hooks;
    hooks.restoreClip = [&](const QString& dataFile, const PasteRequest& request) {
        restored.append(dataFile);
        return engine.pasteIntoTarget(request);
    };
    HotKeyHook hook(context, keys, sender, hooks);
    hook.setTables({}, {{QStringLiteral("zy"), 104, 5}});
    hook.applyInstallRule();
    ASSERT_TRUE(keys.isObserving());

    // The user presses the keys a US keyboard labels Y and Z: the German layout makes them "zy".
    pressKeysOfFirstLayout({'y', 'z'});
    EXPECT_TRUE(waitUntil([&restored] { return !restored.isEmpty(); }, 5000));
    EXPECT_EQ(restored, QStringList {QStringLiteral("/data/Group21/Group.104")});
}

TEST_F(KeysX11, AnAltGrabIsRefusedWhenNoModifierStandsForAlt)
{
    ModifiersWithoutAlt noAlt;
    X11GlobalKeys withoutAlt;
    EXPECT_FALSE(withoutAlt.grab('A', KeyModifier::Alt));
    EXPECT_TRUE(withoutAlt.grab('A', KeyModifier::Control));

    // The bare key still reaches the program that has the focus.
    xdotool({QStringLiteral("type"), QStringLiteral("a")});
    EXPECT_EQ(target.waitForText(QStringLiteral("a")), QStringLiteral("a"));
}

TEST_F(KeysX11, BindingASpareKeycodeLetsEventsRunMeanwhile)
{
    bool timerRan = false;
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    keyboard.typeCharacter(U'\u4E2D');
    EXPECT_TRUE(timerRan);
    keyboard.finishTyping();
    EXPECT_EQ(target.waitForText(QStringLiteral("中")), QStringLiteral("中"));
    EXPECT_EQ(keycodeOf(MiddleKeysym), 0U);
}

TEST_F(KeysX11, KeycodesLeftBoundByACrashAreUnboundAtTheNextStart)
{
    QProcess crash;
    crash.start(QStringLiteral(CORVANE_KEYS_CRASH), QStringList());
    ASSERT_TRUE(crash.waitForFinished(10000));
    ASSERT_EQ(crash.exitStatus(), QProcess::CrashExit);
    ASSERT_NE(keycodeOf(MiddleKeysym), 0U) << "the crash left its keycode bound";

    X11Keyboard nextStart;
    EXPECT_EQ(keycodeOf(MiddleKeysym), 0U);
}
