/*
 * Drives ClipEditSession end to end on a real data folder: a session opens on a cell, its content
 * is checked, and it is then saved, cancelled, or left to race with copies, sorts and deletions
 * that move or remove its clip. Results are read back from the data and preview files through the
 * fixture, so each test checks what a reader of those files would see. SaveResult tells whether
 * the text went back to its own cell or became a new clip at the front of the clipboard area. For
 * encrypted clips, every byte under the data folder is searched for the plain text, and
 * AnsweringPrompts plays the user at the log-on question.
 */
#include "texteditor/ClipEditSession.h"

#include "EditorFixture.h"
#include "foundation/AnsiText.h"
#include "safety/ClipDecryption.h"
#include "safety/EncryptedClip.h"
#include "texteditor/EditInProgressRepair.h"

using namespace corvane;
using namespace corvane::test;

namespace {
// Place numbers are ints in the store's calls; this gives the clipboard area a short name.
constexpr int Clipboard = ClipPlace::ClipboardArea;
// The caption a model cell shows while a session has its clip open.
const QString InProgress = ClipEditSession::EditInProgressCaption;
} // namespace

// Lifts capture() and store to public, so code holding a ClipEditSessionTest reference, such as
// the per-case lambdas below, can call them.
class ClipEditSessionTest : public EditorFixture
{
public:
    using EditorFixture::capture;
    using EditorFixture::store;
};

TEST_F(ClipEditSessionTest, OpenChangeSaveWritesBothFilesAsTheReadersReadThem)
{
    writeClip(0, 4, QStringLiteral("Dear Sam, thanks"), QStringLiteral("Reply"));
    auto edit = session(0, 4);
    ASSERT_TRUE(edit->open());
    EXPECT_EQ(edit->content().text, QStringLiteral("Dear Sam, thanks"));
    EXPECT_EQ(edit->content().caption, QStringLiteral("Reply"));
    EXPECT_FALSE(edit->content().editInProgress);

    // 21 + 1200 = 1221 characters, more than the preview body keeps, so the preview is cut to
    // MaxBodyCharacters while the data file holds it all.
    const QString longText = QStringLiteral("Dear Sam, thank you. ") + QString(1200, QLatin1Char('x'));
    // The caption is trimmed of its spaces, and colour index 7 is stored as RGB 255,255,128, as
    // checked below.
    EXPECT_EQ(edit->save(longText, QStringLiteral("  Reply 2 "), 7), SaveResult::Saved);

    const ClipData data = ClipDataFile::read(readFile(store.paths().files(0, 4).data));
    ASSERT_TRUE(data.ok());
    // Plain text is stored as ANSI bytes, so decodeAnsi must give back the text exactly.
    EXPECT_EQ(data.layout, ClipDataLayout::PlainText);
    EXPECT_EQ(decodeAnsi(data.text), longText);
    const QByteArray preview = readFile(store.paths().files(0, 4).preview);
    EXPECT_EQ(PreviewFile::body(preview).size(), PreviewFile::MaxBodyCharacters);
    const auto trailer = PreviewFile::readTrailer(preview);
    ASSERT_TRUE(trailer);
    EXPECT_EQ(trailer->caption, QStringLiteral("Reply 2"));
    EXPECT_EQ(trailer->colour, colorRef(255, 255, 128));
}

TEST_F(ClipEditSessionTest, CancelAndAnUnchangedSaveLeaveTheClipAlone)
{
    writeClip(Clipboard, 0, QStringLiteral("stored text"), QStringLiteral("Stored"));
    const QByteArray data = readFile(store.paths().files(Clipboard, 0).data);
    const QByteArray preview = readFile(store.paths().files(Clipboard, 0).preview);
    // Loads the model, whose clipboard captions are checked next.
    store.loadSheet(0);
    {
        auto edit = session(Clipboard, 0);
        ASSERT_TRUE(edit->open());
        EXPECT_TRUE(edit->content().editInProgress);
        EXPECT_EQ(store.model().clipboard[0].caption, InProgress);
        // The cell says so; the file never does.
        EXPECT_EQ(readFile(store.paths().files(Clipboard, 0).preview), preview);
        // Cancel restores the model's caption and writes nothing.
        edit->cancel();
        EXPECT_EQ(store.model().clipboard[0].caption, QStringLiteral("Stored"));
    }
    EXPECT_EQ(readFile(store.paths().files(Clipboard, 0).data), data);
    EXPECT_EQ(readFile(store.paths().files(Clipboard, 0).preview), preview);

    // A save without a text change rewrites the caption and colour only.
    auto edit = session(Clipboard, 0);
    ASSERT_TRUE(edit->open());
    EXPECT_EQ(edit->save(QStringLiteral("stored text"), QStringLiteral("Renamed"), 0), SaveResult::Saved);
    EXPECT_EQ(readFile(store.paths().files(Clipboard, 0).data), data);
    const QByteArray after = readFile(store.paths().files(Clipboard, 0).preview);
    // The same size and the same bytes up to the trailer mean only the trailer changed.
    EXPECT_EQ(after.size(), preview.size());
    EXPECT_EQ(after.left(after.size() - PreviewFile::TrailerSize),
              preview.left(preview.size() - PreviewFile::TrailerSize));
    EXPECT_EQ(trailerOf(Clipboard, 0)->caption, QStringLiteral("Renamed"));
    // White in the clipboard area is stored as its light yellow.
    EXPECT_EQ(trailerOf(Clipboard, 0)->colour, CellPalette::ClipboardDefault);
    EXPECT_EQ(store.model().clipboard[0].caption, QStringLiteral("Renamed"));
}

TEST_F(ClipEditSessionTest, ANewClipWithoutCaptionIsNamedAfterItsFirstLine)
{
    // A new clip starts with the Untitled caption.
    auto edit = session(0, 9, EditKind::NewText);
    ASSERT_TRUE(edit->open());
    EXPECT_EQ(edit->content().caption, FixedCaption::Untitled);
    const QString text = QStringLiteral("   First line of a rather long new clip that goes past the caption\r\nsecond");
    EXPECT_EQ(edit->save(text, QString(), 0), SaveResult::Saved);
    EXPECT_EQ(textOf(0, 9), text);
    // Leading spaces are dropped and the caption ends at "goes" (46 characters), short of the full
    // first line; the text keeps its line break and second line.
    EXPECT_EQ(trailerOf(0, 9)->caption, QStringLiteral("First line of a rather long new clip that goes"));
    // Colour 0 on a library sheet becomes that sheet's default, not the clipboard's yellow.
    EXPECT_EQ(trailerOf(0, 9)->colour, CellPalette::SheetDefault);
}

TEST_F(ClipEditSessionTest, TheEditFollowsItsClipWhileCopiesArrive)
{
    // Captured oldest first, so "old 0" is at cell 0, "old 1" at cell 1 and "old 2" at cell 2.
    for (int k = 2; k >= 0; --k) {
        capture(QStringLiteral("old %1").arg(k));
    }
    store.loadSheet(0);
    auto edit = session(Clipboard, 1);
    ASSERT_TRUE(edit->open());
    ASSERT_EQ(edit->content().text, QStringLiteral("old 1"));
    // Each copy pushes the clips down one cell, and the in-progress caption moves with the edited
    // clip: after copy k it sits at cell k + 2, ending at 6.
    for (int k = 0; k < 5; ++k) {
        capture(QStringLiteral("new %1").arg(k));
        EXPECT_EQ(store.model().clipboard[static_cast<std::size_t>(k + 2)].caption, InProgress);
    }
    EXPECT_EQ(edit->cell(), 6);
    // The save goes to cell 6, where the clip now is, and leaves the five new copies and the two
    // old neighbours where they are.
    EXPECT_EQ(edit->save(QStringLiteral("old 1 edited"), QStringLiteral("Edited"), 0), SaveResult::Saved);
    EXPECT_EQ(textOf(Clipboard, 6), QStringLiteral("old 1 edited"));
    EXPECT_EQ(textOf(Clipboard, 1), QStringLiteral("new 3"));
    EXPECT_EQ(textOf(Clipboard, 0), QStringLiteral("new 4"));
    EXPECT_EQ(textOf(Clipboard, 5), QStringLiteral("old 0"));
    EXPECT_EQ(textOf(Clipboard, 7), QStringLiteral("old 2"));
    // No cell keeps the in-progress caption on disk after the save.
    for (int n = 0; n < 8; ++n) {
        EXPECT_NE(trailerOf(Clipboard, n)->caption, InProgress) << n;
    }
}

TEST_F(ClipEditSessionTest, AClipThatScrolledOffOrWasDeletedIsSavedAsANewClip)
{
    struct Case
    {
        const char* name;
        std::function<void(ClipEditSessionTest&)> meanwhile;
        QString message;
    };
    // Both cases expect the ScrolledOffText warning, the deletion included.
    const std::vector<Case> cases {
        {"ScrolledOff",
         [](ClipEditSessionTest& t) {
             for (int k = 0; k < 25; ++k) {
                 t.capture(QStringLiteral("flood %1").arg(k));
             }
         },
         ClipEditSession::ScrolledOffText},
        {"Deleted",
         [](ClipEditSessionTest& t) {
             t.store.deleteClips({{Clipboard, 1, 0}});
         },
         ClipEditSession::ScrolledOffText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty trash sheet and no clipboard files, so the previous
        // case's clips do not carry over.
        store.clearRing(ClipPlace::TrashSheet);
        for (int n = 0; n < 25; ++n) {
            files.remove(store.paths().files(Clipboard, n).data);
            files.remove(store.paths().files(Clipboard, n).preview);
        }
        store.loadSheet(0);
        // The newest is captured last, so "mine" ends at cell 1, where the session opens.
        capture(QStringLiteral("other"));
        capture(QStringLiteral("mine"));
        capture(QStringLiteral("newest"));
        messages.warnings.clear();
        auto edit = session(Clipboard, 1);
        ASSERT_TRUE(edit->open());
        c.meanwhile(*this);
        // The texts after the meanwhile step, taken just before the save.
        const QStringList before = [this] {
            QStringList texts;
            for (int n = 0; n < 25; ++n) {
                texts.append(textOf(Clipboard, n));
            }
            return texts;
        }();
        // The text is saved as a new copy at cell 0, with exactly one warning.
        EXPECT_EQ(edit->save(QStringLiteral("mine, edited"), QString(), 0), SaveResult::SavedAsNew);
        EXPECT_EQ(messages.warnings, QStringList({c.message}));
        EXPECT_EQ(textOf(Clipboard, 0), QStringLiteral("mine, edited"));
        // Nothing else was written over.
        for (int n = 1; n < 25 && before.at(n - 1) != QStringLiteral("<none>"); ++n) {
            // What stood at n - 1 before the save is now at n; the loop stops at the first cell
            // that was empty.
            EXPECT_EQ(textOf(Clipboard, n), before.at(n - 1)) << n;
        }
    }
}

TEST_F(ClipEditSessionTest, ALibraryClipSortedAwayIsFollowedAndOneDeletedIsSavedAsNew)
{
    writeClip(0, 0, QStringLiteral("zebra"), QStringLiteral("zebra"));
    writeClip(0, 1, QStringLiteral("apple"), QStringLiteral("apple"));
    store.loadSheet(0);
    auto edit = session(0, 0);
    ASSERT_TRUE(edit->open());
    // Sorting by name swaps the two clips, and the session follows zebra to cell 1.
    store.sortClips({{0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(edit->cell(), 1);
    EXPECT_EQ(edit->save(QStringLiteral("zebra crossing"), QStringLiteral("zebra"), 0), SaveResult::Saved);
    EXPECT_EQ(textOf(0, 0), QStringLiteral("apple"));
    EXPECT_EQ(textOf(0, 1), QStringLiteral("zebra crossing"));

    auto second = session(0, 0);
    ASSERT_TRUE(second->open());
    // The second session's clip is deleted, so its text goes to the front of the clipboard area
    // with RemovedText, and the sheet's cell 0 stays empty.
    store.deleteClips({{0, 0, 0}});
    EXPECT_EQ(second->save(QStringLiteral("apple pie"), QStringLiteral("apple"), 0), SaveResult::SavedAsNew);
    EXPECT_EQ(messages.warnings.back(), ClipEditSession::RemovedText);
    EXPECT_EQ(textOf(0, 0), QStringLiteral("<none>"));
    EXPECT_EQ(textOf(Clipboard, 0), QStringLiteral("apple pie"));
}

TEST_F(ClipEditSessionTest, ANewClipWhoseCellWasFilledMeanwhileIsSavedAsNew)
{
    auto edit = session(0, 3, EditKind::NewText);
    ASSERT_TRUE(edit->open());
    // The cell the new clip was to take is now filled, and the save must not overwrite it.
    writeClip(0, 3, QStringLiteral("a date stamp clip written meanwhile"));
    EXPECT_EQ(edit->save(QStringLiteral("new text"), QString(), 0), SaveResult::SavedAsNew);
    EXPECT_EQ(textOf(0, 3), QStringLiteral("a date stamp clip written meanwhile"));
}

TEST_F(ClipEditSessionTest, EncryptedClipsKeepNoPlainTextOnDiskAndSurviveAPasswordChange)
{
    setPassword(QStringLiteral("first secret"));
    const QString secret = QStringLiteral("PIN 4711 for the vault");
    {
        auto edit = session(0, 2, EditKind::NewEncrypted);
        ASSERT_TRUE(edit->open());
        EXPECT_TRUE(edit->content().encrypted);
        // The given caption is expected back as FixedCaption::Untitled in the trailer.
        EXPECT_EQ(edit->save(secret, QStringLiteral("Untitled Clip"), 0), SaveResult::Saved);
    }
    // The data file holds the marker and ciphertext. Both the whole secret and the bare number are
    // searched for in every file.
    EXPECT_TRUE(textOf(0, 2).startsWith(QString::fromLatin1(EncryptedClip::Marker)));
    EXPECT_EQ(trailerOf(0, 2)->caption, FixedCaption::Untitled);
    EXPECT_FALSE(allBytes().contains(secret.toUtf8()));
    EXPECT_FALSE(allBytes().contains(QByteArrayLiteral("4711")));

    // Reopened with the password after a log-off.
    encryption.logOff();
    // After the log-off, opening must ask once; the prompt logs on with the first password.
    prompts.logOn
        = [this] { return encryption.logOn(QStringLiteral("first secret")) == EncryptionSession::Check::Accepted; };
    {
        auto edit = session(0, 2);
        ASSERT_TRUE(edit->open());
        EXPECT_EQ(prompts.logOnAsked, 1);
        EXPECT_EQ(edit->content().text, secret);
        EXPECT_TRUE(edit->content().encrypted);
        EXPECT_EQ(edit->save(secret + QStringLiteral(" and 0815"), QStringLiteral("Vault"), 3), SaveResult::Saved);
    }
    EXPECT_FALSE(allBytes().contains(QByteArrayLiteral("0815")));

    // A new password rewraps the key; the clip opens with it.
    auto unlocked = encryption.unlock(QStringLiteral("first secret"));
    ASSERT_TRUE(unlocked.dataKey);
    // The data key from unlock is rewrapped under the second password, and the clip must then open
    // after logging on with it.
    ASSERT_EQ(encryption.replaceMasterPassword(std::move(*unlocked.dataKey), QStringLiteral("second secret")),
              EncryptionSession::Change::Done);
    encryption.logOff();
    prompts.logOn
        = [this] { return encryption.logOn(QStringLiteral("second secret")) == EncryptionSession::Check::Accepted; };
    auto edit = session(0, 2);
    ASSERT_TRUE(edit->open());
    EXPECT_EQ(edit->content().text, secret + QStringLiteral(" and 0815"));
    EXPECT_EQ(edit->content().caption, QStringLiteral("Vault"));
}

TEST_F(ClipEditSessionTest, SavingWithoutAKeyAsksForTheExistingPasswordNeverANewOne)
{
    setPassword(QStringLiteral("first secret"));
    auto edit = session(0, 5, EditKind::NewEncrypted);
    ASSERT_TRUE(edit->open());
    // The key is dropped after open, so the save has to get it back through a log-on.
    encryption.logOff();
    // Refused: nothing written, the editor stays open.
    EXPECT_EQ(edit->save(QStringLiteral("hidden words"), QString(), 0), SaveResult::NotSaved);
    // The prompt has no logOn answer yet, so it refuses. The save returns NotSaved, writes
    // nothing, and never asks for a new password.
    EXPECT_EQ(prompts.logOnAsked, 1);
    EXPECT_EQ(prompts.newPasswordAsked, 0);
    EXPECT_EQ(textOf(0, 5), QStringLiteral("<none>"));

    prompts.logOn
        = [this] { return encryption.logOn(QStringLiteral("first secret")) == EncryptionSession::Check::Accepted; };
    // With a prompt that logs on, the same session saves, still without asking for a new password.
    EXPECT_EQ(edit->save(QStringLiteral("hidden words"), QString(), 0), SaveResult::Saved);
    EXPECT_EQ(prompts.newPasswordAsked, 0);
    EXPECT_FALSE(allBytes().contains(QByteArrayLiteral("hidden words")));
}

TEST_F(ClipEditSessionTest, ADamagedEncryptedClipIsRefusedWithTheEncryptionMessage)
{
    setPassword(QStringLiteral("first secret"));
    // The marker followed by a payload that cannot be decoded.
    writeClip(0, 1, QString::fromLatin1(EncryptedClip::Marker) + QStringLiteral("CV1:not base64 at all"));
    const QByteArray before = readFile(store.paths().files(0, 1).data);
    auto edit = session(0, 1);
    // Open fails with one warning and leaves the data file as it was.
    EXPECT_FALSE(edit->open());
    EXPECT_EQ(messages.warnings, QStringList({ClipDecryption::CannotDecryptText}));
    EXPECT_EQ(readFile(store.paths().files(0, 1).data), before);
}

TEST_F(ClipEditSessionTest, ACaptionLeftInProgressByACrashIsRepairedAtStart)
{
    // A clip whose stored caption is the in-progress one, as a crash during an edit would leave
    // it.
    writeClip(Clipboard, 0, QStringLiteral("  text of the clip\r\nmore"), InProgress);
    writeClip(Clipboard, 1, QStringLiteral("untouched"), QStringLiteral("Kept"));
    repairEditInProgressCaptions(store, files);
    // The caption is rebuilt from the trimmed first line of the text; the other clip keeps its
    // own.
    EXPECT_EQ(trailerOf(Clipboard, 0)->caption, QStringLiteral("text of the clip"));
    EXPECT_EQ(trailerOf(Clipboard, 1)->caption, QStringLiteral("Kept"));
}

TEST_F(ClipEditSessionTest, TheFirstClipOfASheetMakesItsFolder)
{
    // The fixture creates no folder for sheet 5, so the save has to make one.
    auto edit = session(5, 0, EditKind::NewText);
    ASSERT_TRUE(edit->open());
    EXPECT_EQ(edit->save(QStringLiteral("first of sheet six"), QString(), 0), SaveResult::Saved);
    EXPECT_EQ(textOf(5, 0), QStringLiteral("first of sheet six"));
}
