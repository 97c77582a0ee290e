#include "logon/LogonTyping.h"

#include "LogonTypingFixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

TEST_F(LogonTypingTest, AnItemIsPastedAsAMarkedSecretAndTakenOffTheClipboardAfterwards)
{
    QString whilePasting;
    bool hintWhilePasting = false;
    bool markerWhilePasting = false;
    bool stoppedWhilePasting = false;
    onClearDelay = [&] {
        whilePasting = clipboardText();
        hintWhilePasting = clipboardHas(ClipboardNames::PasswordHint);
        markerWhilePasting = formats.isMarked();
        stoppedWhilePasting = watcher.isStopped();
    };
    EXPECT_EQ(typing.pasteItem(Secret, false), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
    EXPECT_EQ(whilePasting, Secret);
    EXPECT_TRUE(hintWhilePasting);
    EXPECT_TRUE(markerWhilePasting);
    // The target is served while it waits; the watcher is back on meanwhile, so a copy of the user's counts.
    EXPECT_FALSE(stoppedWhilePasting);
    EXPECT_EQ(clipboardText(), QString());
    EXPECT_TRUE(formats.isMarked());
    EXPECT_FALSE(watcher.isStopped());
}

TEST_F(LogonTypingTest, FormFillingEmptiesTheFieldPastesAndTabs)
{
    EXPECT_EQ(typing.pasteItem(Secret, true), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 D17 v U17 D9 U9"));
}

TEST_F(LogonTypingTest, SomethingCopiedMeanwhileStaysOnTheClipboard)
{
    onClearDelay = [this] {
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(QStringLiteral("mine"))}});
    };
    EXPECT_EQ(typing.pasteItem(Secret, false), TypingResult::Typed);
    EXPECT_EQ(clipboardText(), QStringLiteral("mine"));
}

TEST_F(LogonTypingTest, ATargetNotInFrontGetsNothingAndTheSecretGoes)
{
    test.windows.setForeground(KeysTestContext::MainWindow);
    test.windows.setRefusesActivation(true);
    EXPECT_EQ(typing.pasteItem(Secret, true), TypingResult::TargetNotInFront);
    EXPECT_EQ(sent(), QString());
    EXPECT_EQ(clipboardText(), QString());
    EXPECT_FALSE(pauses.contains(LogonTyping::ClearDelayMs));

    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("35")), TypingResult::TargetNotInFront);
    EXPECT_EQ(typing.typeLine(QStringLiteral("user")), TypingResult::TargetNotInFront);
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonTypingTest, ALockedClipboardIsTriedABoundedNumberOfTimesAndNothingIsTyped)
{
    clipboard.setLocked(true);
    EXPECT_EQ(typing.pasteItem(Secret, false), TypingResult::ClipboardLocked);
    EXPECT_EQ(sent(), QString());
    EXPECT_EQ(pauses.count(LogonTyping::PutRetryMs), LogonTyping::PutAttempts - 1);
    EXPECT_FALSE(watcher.isStopped());
}

TEST_F(LogonTypingTest, WordPinCharactersAreTypedLiterallyInEachMode)
{
    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("{+")), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D46 U46 { + D9 U9"));

    keyboard.clear();
    EXPECT_EQ(typing.typeCharacters(WordPinMode::FieldPerCharacter, QStringLiteral("^%")), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("^ %"));

    keyboard.clear();
    EXPECT_EQ(typing.typeCharacters(WordPinMode::DropDownLists, QStringLiteral("0")), TypingResult::Typed);
    const QString keys = sent();
    EXPECT_EQ(keys.count(QStringLiteral("D38 U38")), 40);
    EXPECT_EQ(keys.count(QStringLiteral("D40 U40")), 27);
    EXPECT_TRUE(keys.endsWith(QStringLiteral("D9 U9")));

    keyboard.clear();
    EXPECT_EQ(typing.typeCharacters(WordPinMode::DropDownLists, QStringLiteral("a😀")), TypingResult::NotTypable);
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonTypingTest, NoTargetOrTheDesktopTypesNothing)
{
    test.context.targetWindow = 0;
    EXPECT_EQ(typing.typeCharacters(WordPinMode::OneField, QStringLiteral("1")), TypingResult::NoTarget);
    test.windows.addWindow(7, QStringLiteral("Program Manager"));
    test.context.targetWindow = 7;
    EXPECT_EQ(typing.typeCharacters(WordPinMode::FieldPerCharacter, QStringLiteral("1")), TypingResult::NoTarget);
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonTypingTest, ALogOnLineIsTypedLiterallyBetweenClearingAndTab)
{
    EXPECT_EQ(typing.typeLine(QStringLiteral("a~{ENTER}")), TypingResult::Typed);
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 a ~ { E N T E R } D9 U9"));
    keyboard.clear();
    EXPECT_EQ(typing.sendKey(QStringLiteral("+{TAB}")), TypingResult::Typed);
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
    typing.setOwnFocusTest([&polls] { return ++polls < 5; });
    EXPECT_EQ(typing.typeLine(QStringLiteral("user")), TypingResult::Typed);
    EXPECT_TRUE(sent().contains(QStringLiteral("u s e r")));
}
