/*
 * Tests ClipPaste end to end. The fixture wires a fake clipboard and keyboard to the real formats,
 * store, capture, watcher, restore and paste engine. Each test writes clip data files into a
 * temporary folder and pastes them one or more ways. It then checks the returned PasteOutcome, the
 * key event text the fake keyboard recorded, the clipboard records, what the user was told and
 * whether capturing was stopped. Pause hooks record each requested delay in pauses instead of
 * sleeping. The decipher hook returns deciphered and records whether the watcher was stopped when
 * it was called.
 */
#include "capture/ClipPaste.h"

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/KeySender.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFolderGate.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeClipboard.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The whole paste path with the real restore, capture and watcher over a fake clipboard, keyboard and
// windows. The decrypt hook stands for the password prompt.
class ClipPasteTest : public ::testing::Test
{
protected:
    ClipPasteTest()
    {
        test.context.dataFolder = folder.path();
        // Starts every test from one known minimise setting; tests that expect a minimise set -1
        // themselves.
        test.context.view.autoMinimize = 0;
        // The Clips subfolder of the data folder exists before any restore runs.
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
        // Both the paste and the engine record into one list, so a test can count delays such as
        // pauses.count(7) without waiting for them.
        paste.setPause([this](int ms) { pauses.append(ms); });
        engine.setPause([this](int ms) { pauses.append(ms); });
    }

    QString writeDataFile(const QString& name, const QByteArray& data)
    {
        const QString path = folder.file(name);
        writeFile(path, data);
        return path;
    }
    QString textClip(const QString& text, const QString& name = QStringLiteral("Group.1"))
    {
        return writeDataFile(name, ClipDataFile::encodePlainText(text));
    }

    // Returns an empty string when no UnicodeText record is on the clipboard.
    QString clipboardText() const
    {
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                // The record is UTF-16 with a terminating zero unit, so size / 2 - 1 drops it: "c"
                // stored as 4 bytes gives 4 / 2 - 1 = 1 character.
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.bytes.constData()),
                                          data.bytes.size() / 2 - 1);
            }
        }
        return {};
    }
    // Finds named formats, such as the password hint, that have no fixed id.
    bool clipboardHas(const QString& name) const
    {
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.name == name) {
                return true;
            }
        }
        return false;
    }
    // Text form of every key event since the last keyboard.clear(), compared against strings like
    // "D17 v U17".
    QString sent() const { return keyEventText(keyboard.events()); }

    // Every way a single clip is pasted: a click, form filling, a macro, a picture button, the transforms.
    std::vector<std::function<PasteOutcome(const QString&)>> everyWay()
    {
        // The failure messages print a way's index into this list: 0 direct, 1 form fill, 2 macro,
        // 3 picture, 4 upper case, 5 plain text, 6 terminal.
        PasteRequest direct;
        direct.directPaste = true;
        PasteRequest formFill;
        formFill.formFill = true;
        // A macro is a direct paste that also sends 3 backspaces, so a failure test can check that
        // even those stay unsent.
        PasteRequest macro;
        macro.directPaste = true;
        macro.backspaces = 3;
        return {
            [this, direct](const QString& file) { return paste.paste(file, direct); },
            [this, formFill](const QString& file) { return paste.paste(file, formFill); },
            [this, macro](const QString& file) { return paste.paste(file, macro); },
            [this](const QString& file) { return paste.pastePicture(file, 0); },
            [this](const QString& file) { return paste.transform(TransformKind::UpperCase, file); },
            [this](const QString& file) { return paste.transform(TransformKind::PlainText, file); },
            [this](const QString& file) { return paste.transform(TransformKind::Dos, file); },
        };
    }

    // Members are built in declaration order, and capture, watcher, restore, engine and paste hold
    // references to members declared above them, so this order must be kept.
    KeysTestContext test;
    TempFolder folder;
    FakeClipboard clipboard;
    FakeKeyboard keyboard;
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {test.files, folder.path(), folder.path(), test.context.options};
    ExcludeList exclude;
    CaptureHooks captureHooks {[] { return false; }, {}, {}, {}, {}, {}, {}};
    ClipCapture
        capture {clipboard, formats, store, test.context.options, exclude, QStringLiteral("/home/user"), captureHooks};
    DataFolderGate gate;
    ClipboardWatcher watcher {test.context, clipboard, capture, test.clock, gate, {}};
    // Value returned by the decipher hook; while it is empty, an encrypted clip fails as
    // NotDeciphered.
    std::optional<QString> deciphered;
    // One entry per decipher call, true when the watcher was stopped at that moment.
    QList<bool> stoppedWhileRestoring;
    RestoreHooks restoreHooks {{},
                               [this](const QString&) {
                                   stoppedWhileRestoring.append(watcher.isStopped());
                                   return deciphered;
                               },
                               {},
                               {},
                               {}};
    ClipRestore restore {clipboard,
                         formats,
                         test.files,
                         test.context.options,
                         folder.path(),
                         QStringLiteral("/home/user"),
                         restoreHooks};
    KeySender sender {keyboard, [](int) {}};
    QStringList minimized;
    // The put hook goes through putMarked, so content and marker land in one put. The third hook
    // trims, which the PlainText case expects: " hello WORLD\r\nnew line " becomes "hello
    // WORLD\r\nnew line".
    PasteEngine engine {test.context,
                        sender,
                        clipboard,
                        {[this] { minimized.append(QStringLiteral("minimize")); },
                         [this](const QList<ClipFormatData>& records) { return formats.putMarked(records); },
                         [](const QString& text) { return text.trimmed(); }}};
    // Every message ClipPaste passes to the user, in order.
    QStringList told;
    ClipPaste paste {test.context, restore, engine, watcher, gate, [this](const QString& text) { told.append(text); }};
    QList<int> pauses;
};

} // namespace

TEST_F(ClipPasteTest, AFailedRestorePastesNothingEveryWayAndSaysWhy)
{
    // No decipher result is set in this test, so this clip always fails to decipher.
    const QString encrypted = textClip(QStringLiteral(" $$Encrypted$$ v1:AAAA"), QStringLiteral("Group.2"));
    // These bytes do not decode as a clip, so restoring this file ends as Unreadable.
    const QString unreadable = writeDataFile(QStringLiteral("Group.3"), QByteArray("\xF5\x01\0\0", 4));
    const QString plain = textClip(QStringLiteral("plain"));
    const struct
    {
        const char* name;
        QString file;
        bool locked;
        PasteOutcome outcome;
    } failures[] = {
        {"password not given", encrypted, false, PasteOutcome::NotDeciphered},
        {"unreadable file", unreadable, false, PasteOutcome::Unreadable},
        {"locked clipboard", plain, true, PasteOutcome::ClipboardLocked},
    };
    const auto ways = everyWay();
    for (const auto& failure : failures) {
        int way = 0;
        for (const auto& pasteBy : ways) {
            // The lock is set on every pass because only the third failure wants it, and the first
            // two must see an unlocked clipboard.
            clipboard.setLocked(failure.locked);
            keyboard.clear();
            told.clear();
            // Every outcome is compared against each way, so one failing way names both the
            // failure and the way's index.
            EXPECT_EQ(pasteBy(failure.file), failure.outcome) << failure.name << ", way " << way;
            // Not even the form-filling keys that empty the field, nor a macro's backspaces.
            EXPECT_EQ(sent(), QString()) << failure.name << ", way " << way;
            // Exactly one message, the outcome's own text, for each failed attempt.
            EXPECT_EQ(told, QStringList {pasteOutcomeText(failure.outcome)}) << failure.name << ", way " << way;
            // Capturing comes back even when the restore inside the paste failed.
            EXPECT_FALSE(watcher.isStopped());
            ++way;
        }
    }
    clipboard.setLocked(false);
    keyboard.clear();
    // The failing first clip stops the whole bulk paste: the readable second clip is never typed
    // and nothing is minimised.
    paste.bulkPaste(BulkSeparator::Tab, {encrypted, plain});
    EXPECT_EQ(sent(), QString());
    EXPECT_TRUE(minimized.isEmpty());
}

// While a restore, move or import holds the data folder, no way of pasting reads it: nothing reaches the
// clipboard or the keys, and the user is told which operation runs.
TEST_F(ClipPasteTest, WhileAnOperationHoldsTheFolderNothingIsPastedAndTheUserIsTold)
{
    const QString plain = textClip(QStringLiteral("plain"));
    // The hold lives until the end of the test, and its name appears in the busy message below.
    const DataFolderGate::Hold hold = gate.hold(QStringLiteral("a restore"));
    const QString busy
        = QStringLiteral("The data folder is busy: a restore is running. Please try again when it has finished. "
                         "Nothing was pasted.");
    int way = 0;
    for (const auto& pasteBy : everyWay()) {
        told.clear();
        // The folder check comes before any restore, so every way returns FolderBusy with the same
        // message.
        EXPECT_EQ(pasteBy(plain), PasteOutcome::FolderBusy) << "way " << way;
        EXPECT_EQ(told, QStringList {busy}) << "way " << way;
        ++way;
    }
    told.clear();
    paste.bulkPaste(BulkSeparator::Tab, {plain, plain});
    EXPECT_EQ(told, QStringList {busy});
    EXPECT_EQ(sent(), QString());
    // Not even the marker was put, so the clipboard was never touched.
    EXPECT_TRUE(clipboard.content().isEmpty());
    EXPECT_TRUE(minimized.isEmpty());
}

TEST_F(ClipPasteTest, CapturingIsStoppedForTheWholePasteAndComesBackAsItWas)
{
    // Each restore in this test deciphers, so every paste succeeds and calls the hook once.
    deciphered = QStringLiteral("secret");
    const QString encrypted = textClip(QStringLiteral(" $$Encrypted$$ v1:AAAA"));
    PasteRequest direct;
    direct.directPaste = true;
    EXPECT_EQ(paste.paste(encrypted, direct), PasteOutcome::Pasted);
    EXPECT_EQ(paste.transform(TransformKind::LowerCase, encrypted), PasteOutcome::Pasted);
    paste.bulkPaste(BulkSeparator::Down, {encrypted, encrypted});
    // Four decipher calls, one from the paste, one from the transform and two from the bulk paste,
    // each made while capturing was stopped.
    EXPECT_EQ(stoppedWhileRestoring, (QList<bool> {true, true, true, true}));
    EXPECT_FALSE(watcher.isStopped());

    // A paste inside stopped capturing (a question is open) leaves it stopped.
    watcher.stop();
    paste.paste(encrypted, direct);
    EXPECT_TRUE(watcher.isStopped());
}

TEST_F(ClipPasteTest, TransformsPasteTheChangedTextAndKeepADecipheredTextSecret)
{
    const struct
    {
        TransformKind kind;
        QString text;
    } cases[] = {
        {TransformKind::LowerCase, QStringLiteral(" hello world\r\nnew line ")},
        {TransformKind::UpperCase, QStringLiteral(" HELLO WORLD\r\nNEW LINE ")},
        {TransformKind::TitleCase, QStringLiteral(" Hello World\r\nNew Line ")},
        {TransformKind::PlainText, QStringLiteral("hello WORLD\r\nnew line")},
    };
    const QString plain = textClip(QStringLiteral(" hello WORLD\r\nnew line "));
    const QString encrypted = textClip(QStringLiteral(" $$Encrypted$$ v1:AAAA"), QStringLiteral("Group.2"));
    // The deciphered text equals the plain clip's text, so both files must give the same
    // transformed result.
    deciphered = QStringLiteral(" hello WORLD\r\nnew line ");
    // The changed text goes on the clipboard with the marker in the same put: at no moment does the clipboard
    // show our text unmarked, which the watcher would take for a copy.
    int unmarkedMoments = 0;
    // Counts every clipboard change at which the marker is missing; a put of text without its
    // marker would raise it.
    clipboard.setChangeHandler([&] { unmarkedMoments += formats.isMarked() ? 0 : 1; });
    for (const auto& c : cases) {
        for (const QString& file : {plain, encrypted}) {
            keyboard.clear();
            EXPECT_EQ(paste.transform(c.kind, file), PasteOutcome::Pasted);
            EXPECT_EQ(clipboardText(), c.text);
            // The password hint rides only with the deciphered clip, never with the plain one.
            EXPECT_EQ(clipboardHas(ClipboardNames::PasswordHint), file == encrypted) << c.text.toStdString();
            EXPECT_TRUE(formats.isMarked());
            // The keyboard is cleared before each case, so each transform sends exactly one paste
            // key sequence.
            EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
        }
    }

    EXPECT_EQ(unmarkedMoments, 0);

    // Indirect: the changed text is left on the clipboard, no keys.
    keyboard.clear();
    // With paste mode 1 the transform only loads the clipboard and reports Loaded instead of
    // Pasted.
    test.context.options.pasteMode = 1;
    EXPECT_EQ(paste.transform(TransformKind::UpperCase, plain), PasteOutcome::Loaded);
    EXPECT_EQ(clipboardText(), QStringLiteral(" HELLO WORLD\r\nNEW LINE "));
    EXPECT_TRUE(keyboard.events().isEmpty());
}

TEST_F(ClipPasteTest, DosPastesWithTheTerminalKeysAndMinimisesWheneverTheViewDoes)
{
    // With autoMinimize -1 and the engine's minimise inverted, the terminal paste still minimises
    // once, following the view's setting.
    test.context.view.autoMinimize = -1;
    engine.setInvertMinimize(true);
    EXPECT_EQ(paste.transform(TransformKind::Dos, textClip(QStringLiteral("dir"))), PasteOutcome::Pasted);
    // The terminal transform sends a different key sequence from the one used by the other pastes.
    EXPECT_EQ(sent(), QStringLiteral("D17 D16 v U16 U17"));
    EXPECT_EQ(minimized, QStringList {QStringLiteral("minimize")});
}

TEST_F(ClipPasteTest, APictureIsPastedWithTheOptionAskedForThenTheChosenOneIsBack)
{
    // Wide enough that the reducing option makes the pasted bitmap narrower than 2000 pixels.
    QImage image(2000, 100, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString file
        = writeDataFile(QStringLiteral("Group.4"),
                        ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(image)}}));
    // The stored option is 1, and case 0 stays unreduced, so each paste uses the option it was
    // given.
    test.context.options.picturePasteOption = 1;
    const struct
    {
        int option;
        bool reduced;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(paste.pastePicture(file, c.option), PasteOutcome::Pasted);
        QImage pasted;
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::Dib) {
                pasted = dibToImage(data.bytes);
            }
        }
        EXPECT_EQ(pasted.width() < image.width(), c.reduced) << c.option;
        // The stored option is still 1 after a paste that asked for 0.
        EXPECT_EQ(test.context.options.picturePasteOption, 1);
    }
}

TEST_F(ClipPasteTest, BulkPastePastesEachExistingClipWithSeparators)
{
    const QString first = textClip(QStringLiteral("a"), QStringLiteral("Group.1"));
    const QString third = textClip(QStringLiteral("c"), QStringLiteral("Group.3"));
    test.context.options.bulkPasteDelay = 7;
    test.context.view.autoMinimize = -1;
    // Group.2 was never written and is skipped, so only two clips go out, each followed by its
    // separator's key events.
    paste.bulkPaste(BulkSeparator::Tab, {first, folder.file(QStringLiteral("Group.2")), third});
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17 D9 U9 D17 v U17 D9 U9"));
    // The clipboard ends holding the last clip pasted.
    EXPECT_EQ(clipboardText(), QStringLiteral("c"));
    EXPECT_EQ(minimized, QStringList {QStringLiteral("minimize")});
    // Five pauses of the configured 7 ms across the two clips pasted.
    EXPECT_EQ(pauses.count(7), 5);

    // Once the target is gone, nothing more goes out.
    keyboard.clear();
    // Our own window is in front and refuses to give way, so no target can be activated.
    test.windows.setForeground(KeysTestContext::MainWindow);
    test.windows.setRefusesActivation(true);
    paste.bulkPaste(BulkSeparator::TwoEnters, {first, third});
    EXPECT_TRUE(keyboard.events().isEmpty());
    // The first clip still reached the clipboard, but no key went out for it or for any later
    // clip.
    EXPECT_EQ(clipboardText(), QStringLiteral("a"));
}
