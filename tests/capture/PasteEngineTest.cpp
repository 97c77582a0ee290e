/*
 * Tests PasteEngine, which brings the target window to the front, confirms it is in front, and
 * only then sends the paste keys through KeySender. The fixture replaces real waiting with a pause
 * recorder, sets autoMinimize to 0 and logs calls to the minimize callback. Fake windows come from
 * KeysTestContext, where the target starts in front. The tests cover the choice of paste keys,
 * failing or late activation, form filling, macro backspaces, Caps Lock handling, title casing and
 * the minimize rule.
 */
#include "capture/PasteEngine.h"

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/KeySender.h"
#include "capture/TextCase.h"
#include "platform/fake/FakeClipboard.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A window manager that accepts the activation but leaves another window in front.
class StubbornWindows : public FakeWindows
{
public:
    bool bringToFront(WindowId) override { return true; }
};

class PasteEngineTest : public ::testing::Test
{
protected:
    PasteEngineTest()
        : sender(keyboard, [](int) {})
        , engine(test.context, sender, clipboard, hooks())
    {
        // Waits are only recorded, so the tests run at once and can check which pauses were asked
        // for.
        engine.setPause([this](int ms) { pauses.append(ms); });
        test.context.view.autoMinimize = 0;
    }

    PasteEngine::Hooks hooks()
    {
        PasteEngine::Hooks h;
        h.minimizeMainWindow = [this] { log.append(QStringLiteral("minimize")); };
        return h;
    }

    QString sent() const { return keyEventText(keyboard.events()); }

    KeysTestContext test;
    FakeKeyboard keyboard;
    FakeClipboard clipboard;
    KeySender sender;
    PasteEngine engine;
    QList<int> pauses;
    QStringList log;
};

} // namespace

TEST_F(PasteEngineTest, PasteBringsTheTargetForwardThenSendsThePasteKeys)
{
    test.windows.setForeground(KeysTestContext::MainWindow);
    PasteRequest direct;
    direct.directPaste = true;
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::Pasted);
    EXPECT_EQ(test.windows.broughtToFront(), QList<WindowId> {KeysTestContext::Target});
    // The activation pause comes first, before any key is sent.
    EXPECT_EQ(pauses.first(), PasteEngine::ActivationPauseMs);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));

    keyboard.clear();
    // Paste method 1 sends Shift+Insert instead of Ctrl+V.
    test.context.options.pasteMethod = 1;
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::Pasted);
    EXPECT_EQ(sent(), QStringLiteral("D16 D45 U45 U16"));

    keyboard.clear();
    // Without directPaste the clip is only loaded and no key is sent.
    EXPECT_EQ(engine.pasteIntoTarget(PasteRequest {}), PasteOutcome::Loaded);
    EXPECT_EQ(sent(), QString());
}

TEST_F(PasteEngineTest, NothingIsSentWhenTheTargetIsNotInFront)
{
    PasteRequest direct;
    direct.directPaste = true;
    test.windows.setForeground(KeysTestContext::MainWindow);
    test.windows.setRefusesActivation(true);
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    test.context.targetWindow = 0;
    // A target window of 0 also counts as not in front.
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    EXPECT_TRUE(keyboard.events().isEmpty());

    KeysTestContext stubborn;
    StubbornWindows windows;
    windows.addWindow(KeysTestContext::Target, QStringLiteral("Editor"));
    windows.setForeground(KeysTestContext::MainWindow);
    AppContext context(Services {Platform {windows, stubborn.shell},
                                 stubborn.files,
                                 stubborn.fatal,
                                 stubborn.messages,
                                 stubborn.clock});
    context.targetWindow = KeysTestContext::Target;
    PasteEngine other(context, sender, clipboard, hooks());
    other.setPause([](int) {});
    // bringToFront claims success but the main window stays in front, so the engine must check the
    // foreground itself and send nothing.
    EXPECT_EQ(other.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    EXPECT_TRUE(keyboard.events().isEmpty());
}

TEST_F(PasteEngineTest, ATargetThatComesForwardLateStillGetsThePasteAndANeverOneNone)
{
    struct Case
    {
        int comesForwardAfterMs; // -1: never
        PasteOutcome outcome;
    };
    PasteRequest direct;
    direct.directPaste = true;
    for (const Case& c : {Case {600, PasteOutcome::Pasted}, Case {-1, PasteOutcome::TargetNotInFront}}) {
        KeysTestContext slow;
        StubbornWindows windows;
        windows.addWindow(KeysTestContext::Target, QStringLiteral("Editor"));
        windows.setForeground(KeysTestContext::MainWindow);
        AppContext context(
            Services {Platform {windows, slow.shell}, slow.files, slow.fatal, slow.messages, slow.clock});
        context.targetWindow = KeysTestContext::Target;
        PasteEngine late(context, sender, clipboard, hooks());
        int waited = 0;
        // The window manager activates the target once this much time has passed.
        late.setPause([&](int ms) {
            waited += ms;
            if (c.comesForwardAfterMs >= 0 && waited >= c.comesForwardAfterMs) {
                windows.setForeground(KeysTestContext::Target);
            }
        });
        keyboard.clear();
        EXPECT_EQ(late.pasteIntoTarget(direct), c.outcome) << c.comesForwardAfterMs;
        EXPECT_EQ(keyboard.events().isEmpty(), c.outcome != PasteOutcome::Pasted) << c.comesForwardAfterMs;
    }
}

TEST_F(PasteEngineTest, FormFillingClearsTheFieldPastesAndMovesOnAMacroDeletesItsAbbreviationFirst)
{
    PasteRequest request;
    request.formFill = true;
    EXPECT_EQ(engine.pasteIntoTarget(request), PasteOutcome::Pasted);
    // Form filling sends Home, then Shift+End and Backspace to clear the field, then pastes and
    // moves on with Tab; a skip sends only Tab.
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 D17 v U17 D9 U9"));

    keyboard.clear();
    EXPECT_EQ(engine.formFillSkip(), PasteOutcome::Pasted);
    EXPECT_EQ(sent(), QStringLiteral("D9 U9"));

    keyboard.clear();
    PasteRequest macro;
    macro.directPaste = true;
    macro.backspaces = 2;
    EXPECT_EQ(engine.pasteIntoTarget(macro), PasteOutcome::Pasted);
    // The backspaces that delete the macro abbreviation go before Ctrl+V.
    EXPECT_EQ(sent(), QStringLiteral("D8 U8 D8 U8 D17 v U17"));
}

TEST_F(PasteEngineTest, ATargetAlreadyInFrontIsNeitherActivatedNorWaitedFor)
{
    PasteRequest direct;
    direct.directPaste = true;
    ASSERT_EQ(test.windows.foregroundWindow(), KeysTestContext::Target);
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::Pasted);
    EXPECT_TRUE(test.windows.broughtToFront().isEmpty());
    // A target already in front gets neither a bringToFront call nor the activation pause.
    EXPECT_FALSE(pauses.contains(PasteEngine::ActivationPauseMs));
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
}

TEST_F(PasteEngineTest, CapsLockOnBeforeAPasteIsOnAfterIt)
{
    keyboard.setLockOn(VirtualKey::CapsLock, true);
    PasteRequest direct;
    direct.directPaste = true;
    engine.pasteIntoTarget(direct);
    // Caps Lock is toggled off around the paste keys and back on afterwards.
    EXPECT_EQ(sent(), QStringLiteral("D20 U20 D17 v U17 D20 U20"));
    EXPECT_TRUE(keyboard.isLockOn(VirtualKey::CapsLock));
}

TEST_F(PasteEngineTest, TitleCaseRules)
{
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("hello wORLD"), QStringLiteral("Hello World")},
        {QStringLiteral("ABC"), QStringLiteral("Abc")},
        {QStringLiteral("a\tb\nc\rd  e"), QStringLiteral("A\tb\nC\rD  E")},
        {QStringLiteral("(x) 1st élan"), QStringLiteral("(x) 1st Élan")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titleCase(c.in), c.out) << c.in.toStdString();
    }
}

TEST_F(PasteEngineTest, MinimiseRule)
{
    // With the setting at -1 the window minimizes unless inverted; at 0 it minimizes only when
    // inverted.
    EXPECT_TRUE(minimizeAfterPaste(-1, false));
    EXPECT_FALSE(minimizeAfterPaste(-1, true));
    EXPECT_FALSE(minimizeAfterPaste(0, false));
    EXPECT_TRUE(minimizeAfterPaste(0, true));

    engine.setInvertMinimize(true);
    engine.applyMinimizeRule();
    // The second call logs nothing, so with autoMinimize 0 the inversion holds for one application
    // only.
    engine.applyMinimizeRule();
    EXPECT_EQ(log, QStringList {QStringLiteral("minimize")});
}
