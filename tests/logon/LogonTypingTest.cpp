/*
 * Checks how logon typing puts items on the clipboard and sends keys through the fixture's fake
 * keyboard. A pasted item stays on the clipboard only until a timer or an explicit clear takes it
 * off. Typing stops with a distinct result when the target is missing, is not in front, sits
 * behind the app's own focus, or the clipboard is locked. Word/PIN characters and log-on lines are
 * typed literally in each mode, while sendKey reads key notation.
 */
#include "logon/LogonTyping.h"

#include "LogonTypingFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

TEST_F(LogonTypingTest, AnItemIsPastedAsAMarkedSecretAndTakenOffTheClipboardAfterwards)
{
    // With the second argument false only the paste keys are sent; in the next test, true adds the
    // same keys before them and a D9 U9 pair after.
    EXPECT_EQ(typing.pasteItem(Secret, false), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
    // The target is served while it fetches the text; the watcher is back on meanwhile, so that a copy of
    // the user's counts.
    EXPECT_TRUE(typing.hasPendingSecret());
    EXPECT_EQ(clipboardText(), Secret);
    EXPECT_TRUE(clipboardHas(ClipboardNames::PasswordHint));
    EXPECT_TRUE(formats.isMarked());
    EXPECT_FALSE(watcher.isStopped());

    // The timer takes it off.
    EXPECT_TRUE(QTest::qWaitFor([this] { return clipboardText().isEmpty(); }, LogonTyping::ClearDelayMs + 2000));
    EXPECT_FALSE(typing.hasPendingSecret());
    // Clearing leaves the format mark in place and the watcher running.
    EXPECT_TRUE(formats.isMarked());
    EXPECT_FALSE(watcher.isStopped());
}

TEST_F(LogonTypingTest, TheNextItemFollowsAtOnceAndIsTheOneTakenOff)
{
    EXPECT_EQ(typing.pasteItem(QStringLiteral("user"), true), TypingResult::Typed);
    // The second item replaces the first, so only it is left to take off.
    EXPECT_EQ(typing.pasteItem(Secret, true), TypingResult::Typed);
    EXPECT_EQ(
        sent(),
        QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 D17 v U17 D9 U9 D36 U36 D16 D35 U35 U16 D8 U8 D17 v U17 D9 U9"));
    EXPECT_EQ(clipboardText(), Secret);
    // Clearing at once does not wait for the timer.
    typing.clearPendingSecret();
    EXPECT_EQ(clipboardText(), QString());
}

TEST_F(LogonTypingTest, SomethingCopiedMeanwhileStaysOnTheClipboard)
{
    EXPECT_EQ(typing.pasteItem(Secret, false), TypingResult::Typed);
    // A copy from outside replaces the item, and clearing then leaves that copy in place.
    clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(QStringLiteral("mine"))}});
    typing.clearPendingSecret();
    EXPECT_EQ(clipboardText(), QStringLiteral("mine"));
}

TEST_F(LogonTypingTest, ATargetNotInFrontGetsNothingAndTheSecretGoes)
{
    test.windows.setForeground(KeysTestContext::MainWindow);
    test.windows.setRefusesActivation(true);
    // Nothing is typed, and the item is not left on the clipboard.
    EXPECT_EQ(typing.pasteItem(Secret, true), TypingResult::TargetNotInFront);
    EXPECT_EQ(sent(), QString());
    EXPECT_EQ(clipboardText(), QString());
    EXPECT_FALSE(typing.hasPendingSecret());

    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("35")), TypingResult::TargetNotInFront);
    EXPECT_EQ(typing.typeLine(QStringLiteral("user")), TypingResult::TargetNotInFront);
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonTypingTest, ALockedClipboardIsTriedABoundedNumberOfTimesAndNothingIsTyped)
{
    clipboard.setLocked(true);
    EXPECT_EQ(typing.pasteItem(Secret, false), TypingResult::ClipboardLocked);
    EXPECT_EQ(sent(), QString());
    // Every failed attempt but the last is followed by one retry pause, so PutAttempts tries give
    // PutAttempts - 1 pauses.
    EXPECT_EQ(pauses.count(LogonTyping::PutRetryMs), LogonTyping::PutAttempts - 1);
    // The watcher is running again after the failure.
    EXPECT_FALSE(watcher.isStopped());
}

TEST_F(LogonTypingTest, WordPinCharactersAreTypedLiterallyInEachMode)
{
    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("{+")), TypingResult::Typed);
    // { and + are typed as themselves, between the field's opening keys and D9 U9.
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D46 U46 { + D9 U9"));

    keyboard.clear();
    EXPECT_EQ(typing.typeCharacters(WordPinMode::FieldPerCharacter, QStringLiteral("^%")), TypingResult::Typed);
    // One field per character sends just the characters, with no keys around them.
    EXPECT_EQ(sent(), QStringLiteral("^ %"));

    keyboard.clear();
    EXPECT_EQ(typing.typeCharacters(WordPinMode::DropDownLists, QStringLiteral("0")), TypingResult::Typed);
    const QString keys = sent();
    // The counts 40 and 27 match the {UP 40} and {DOWN 27} entries for '0' in the drop-down test.
    EXPECT_EQ(keys.count(QStringLiteral("D38 U38")), 40);
    EXPECT_EQ(keys.count(QStringLiteral("D40 U40")), 27);
    EXPECT_TRUE(keys.endsWith(QStringLiteral("D9 U9")));

    keyboard.clear();
    // The whole string is checked before typing: the emoji has no list entry, so even 'a' is not
    // typed.
    EXPECT_EQ(typing.typeCharacters(WordPinMode::DropDownLists, QStringLiteral("a😀")), TypingResult::NotTypable);
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonTypingTest, NoTargetOrTheDesktopTypesNothing)
{
    test.context.targetWindow = 0;
    // A target of 0, or the desktop window found by its title, gives NoTarget in every mode.
    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("1")), TypingResult::NoTarget);
    test.windows.addWindow(7, QStringLiteral("Program Manager"));
    test.context.targetWindow = 7;
    EXPECT_EQ(typing.typeCharacters(WordPinMode::FieldPerCharacter, QStringLiteral("1")), TypingResult::NoTarget);
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonTypingTest, ALogOnLineIsTypedLiterallyBetweenClearingAndTab)
{
    // ~ and {ENTER} arrive as their own characters, not as key notation.
    EXPECT_EQ(typing.typeLine(QStringLiteral("a~{ENTER}")), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 a ~ { E N T E R } D9 U9"));
    keyboard.clear();
    EXPECT_EQ(typing.sendKey(QStringLiteral("+{TAB}")), TypingResult::Typed);
    // sendKey reads notation: the + prefix wraps the D9 U9 pair in D16 and U16.
    EXPECT_EQ(sent(), QStringLiteral("D16 D9 U9 U16"));
}

TEST_F(LogonTypingTest, NothingIsTypedWhileOurOwnWindowKeepsTheFocus)
{
    // The window manager calls the target active, but the keyboard focus is still in the logon window.
    ownFocus = true;
    EXPECT_EQ(typing.pasteItem(Secret, true), TypingResult::TargetNotInFront);
    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("35")), TypingResult::TargetNotInFront);
    EXPECT_EQ(typing.typeLine(QStringLiteral("user")), TypingResult::TargetNotInFront);
    EXPECT_EQ(sent(), QString());
    EXPECT_EQ(clipboardText(), QString());

    // The focus leaves a little later: the keys wait for it.
    int polls = 0;
    // The check reports own focus on polls 1 to 4 and not on poll 5, so typing waits and then goes
    // ahead.
    typing.setOwnFocusTest([&polls] { return ++polls < 5; });
    EXPECT_EQ(typing.typeLine(QStringLiteral("user")), TypingResult::Typed);
    EXPECT_TRUE(sent().contains(QStringLiteral("u s e r")));
}
