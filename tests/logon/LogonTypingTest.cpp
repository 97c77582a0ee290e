#include "logon/LogonTyping.h"

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/KeySender.h"
#include "capture/PasteEngine.h"
#include "foundation/ClipStore.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeClipboard.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString Secret = QStringLiteral("p{a}s+s^w%o~rd");

// The typing of the logon windows over the real paste engine, restore and watcher, on a fake clipboard,
// keyboard and windows.
class LogonTypingTest : public ::testing::Test
{
protected:
    LogonTypingTest()
    {
        test.context.dataFolder = folder.path();
        test.context.view.autoMinimize = 0;
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
        engine.setPause([](int) {});
        typing.setPause([this](int ms) {
            pauses.append(ms);
            if (ms == LogonTyping::ClearDelayMs) {
                onClearDelay();
            }
        });
    }

    QString clipboardText() const
    {
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                return textFromUnicodeRecord(data.bytes);
            }
        }
        return {};
    }
    bool clipboardHas(const QString& name) const
    {
        return std::any_of(clipboard.content().cbegin(), clipboard.content().cend(), [&](const ClipFormatData& data) {
            return data.format.name == name;
        });
    }
    QString sent() const { return keyEventText(keyboard.events()); }

    KeysTestContext test;
    TempFolder folder;
    FakeClipboard clipboard;
    FakeKeyboard keyboard;
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {test.files, folder.path(), folder.path(), test.context.options};
    ExcludeList exclude;
    ClipCapture capture {clipboard,
                         formats,
                         store,
                         test.files,
                         test.context.options,
                         exclude,
                         QStringLiteral("/home/user"),
                         {[] { return false; }, {}, {}, {}, {}, {}, {}}};
    ClipboardWatcher watcher {test.context, clipboard, capture, test.clock, {}};
    ClipRestore
        restore {clipboard, formats, test.files, test.context.options, folder.path(), QStringLiteral("/home/user"), {}};
    KeySender sender {keyboard, [](int) {}};
    PasteEngine engine {test.context,
                        sender,
                        clipboard,
                        {{}, [this](const QList<ClipFormatData>& records) { return formats.putMarked(records); }, {}}};
    LogonTyping typing {test.context, engine, restore, formats, clipboard, watcher};
    QList<int> pauses;
    std::function<void()> onClearDelay = [] {};
};

} // namespace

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
