/*
 * Tests ClipRestore against the CaptureFixture's fake clipboard, store, files and options. Each
 * test writes one data file at a fixed path, restores it, then looks up clipboard records by id or
 * name. The hooks record the text handed to date expansion and replace it with "expanded", return
 * deciphered for encrypted clips, and count option saves. Further checks cover the marker, file
 * clips, picture options with their HTML block and JPEG files, file permissions, the picture
 * counter, where attachments are written, the one-put rule, auto clean-up and unreadable data.
 */
#include "CaptureFixture.h"
#include "capture/HtmlPicture.h"
#include "foundation/WordAttachments.h"
#include "picture/Dib.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class RestoreFixture : public CaptureFixture
{
protected:
    QString writeDataFile(const QByteArray& data)
    {
        // Every call writes the same path, so each new data file replaces the last one.
        const QString path = folder.file(QStringLiteral("Clips/Clip7.img"));
        writeFile(path, data);
        return path;
    }

    // Returns nullopt when no record has the id, so an absent record differs from an empty one.
    std::optional<QByteArray> onClipboard(std::uint32_t id) const
    {
        for (const auto& item : clipboard.content()) {
            if (item.format.id == id) {
                return item.bytes;
            }
        }
        return std::nullopt;
    }

    std::optional<QByteArray> onClipboard(const QString& name) const
    {
        for (const auto& item : clipboard.content()) {
            if (item.format.name == name) {
                return item.bytes;
            }
        }
        return std::nullopt;
    }

    QImage picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }

    QString expanded;
    std::optional<QString> deciphered;
    int optionSaves = 0;
    // First slot is the date expansion, second the decipher hook, fifth the option save; the
    // others stay empty.
    RestoreHooks restoreHooks {[this](const QString& text) {
                                   expanded = text;
                                   return QStringLiteral("expanded");
                               },
                               [this](const QString&) { return deciphered; },
                               {},
                               {},
                               [this] { ++optionSaves; }};
    ClipRestore restore {clipboard, formats, files, options, folder.path(), QStringLiteral("/home/user"), restoreHooks};
};

} // namespace

TEST_F(RestoreFixture, RestoredClipIsMarkedSoTheWatcherTakesNothing)
{
    copy(QStringLiteral("kept text"));
    clipboard.setForeign({text(QStringLiteral("something else"))});
    clipboard.takeSnapshots(); // only what the restore puts matters here
    // Restores the data file of the clip that copy() just captured.
    ASSERT_EQ(restore.restore(store.paths().files(-1, 0).data).result, RestoreResult::Restored);
    EXPECT_EQ(textFromUnicodeRecord(*onClipboard(ClipFormatId::UnicodeText)), QStringLiteral("kept text"));
    // The watcher's next capture sees the marker and takes nothing, so the clip count stays where
    // the single copy left it.
    EXPECT_EQ(captureNext(), CaptureResult::Marked);
    EXPECT_EQ(store.model().clipboardCount, 0);
}

TEST_F(RestoreFixture, FileClipPastesAsTextUnlessFilesArePasted)
{
    const QString path = writeDataFile(ClipDataFile::encodeFormatList({
        {{ClipFormatId::Text, QString()}, narrowTextRecord(QStringLiteral("C:\\a.txt"))},
        {{0xC001, QStringLiteral("Preferred DropEffect")}, "\x05\0\0\0"},
        {{0xC002, QStringLiteral("Shell IDList Array")}, "ids"},
        {{ClipFormatId::HDrop, QString()}, dropFilesRecord({QStringLiteral("C:\\a.txt")})},
        {{0xC003, QStringLiteral("FileNameW")}, "name"},
    }));
    ASSERT_EQ(restore.restore(path).result, RestoreResult::Restored);
    QStringList names;
    for (const auto& item : clipboard.content()) {
        names << (item.format.name.isEmpty() ? QString::number(item.format.id) : item.format.name);
    }
    // By default the file records are dropped and the clip pastes as text: only Text (id 1),
    // Preferred DropEffect and the marker remain.
    EXPECT_EQ(names, QStringList({"1", "Preferred DropEffect", "CORVANE_CLIPBOARD_PO"}));

    // With the second argument true, the drop list and the Shell IDList Array come back too.
    ASSERT_EQ(restore.restore(path, true).result, RestoreResult::Restored);
    EXPECT_TRUE(onClipboard(ClipFormatId::HDrop).has_value());
    EXPECT_TRUE(onClipboard(QStringLiteral("Shell IDList Array")).has_value());
}

TEST_F(RestoreFixture, PlainTextClipsExpandDatesAndDecipher)
{
    ASSERT_EQ(
        restore.restore(writeDataFile(ClipDataFile::encodePlainText(QStringLiteral("$$DateStampClip$$[d]")))).result,
        RestoreResult::Restored);
    // The expansion hook receives the text after the $$DateStampClip$$ prefix, and its returned
    // text becomes the Text record.
    EXPECT_EQ(expanded, QStringLiteral("[d]"));
    EXPECT_EQ(narrowTextRecord(QStringLiteral("expanded")), *onClipboard(ClipFormatId::Text));

    // A clip that cannot be deciphered puts nothing on the clipboard.
    const int puts = clipboard.putCount();
    const QString encrypted = writeDataFile(ClipDataFile::encodePlainText(QStringLiteral(" $$Encrypted$$ v1:AAAA")));
    EXPECT_EQ(restore.restore(encrypted).result, RestoreResult::NotDeciphered);
    // A clip that fails to decipher leaves the put count unchanged: the clipboard was not touched.
    EXPECT_EQ(clipboard.putCount(), puts);

    // A deciphered secret carries the hint that asks other clipboard tools not to keep it.
    deciphered = QStringLiteral("my secret");
    ASSERT_EQ(restore.restore(encrypted).result, RestoreResult::Restored);
    EXPECT_EQ(textFromUnicodeRecord(*onClipboard(ClipFormatId::UnicodeText)), QStringLiteral("my secret"));
    EXPECT_EQ(onClipboard(ClipboardNames::PasswordHint), ClipboardNames::PasswordHintSecret);
}

TEST_F(RestoreFixture, ImagePastingOptions)
{
    // 5 inches at 96 DPI is 480 pixels.
    struct Case
    {
        int option;
        int width;
        int bitmapWidth;
        int htmlWidth; // 0: no HTML block
    };
    // Width 800 shrinks to 480 where an option reduces. Option 1 reduces the bitmap, 2 adds a
    // full-size HTML block, and 3 reduces both. Option 4 reduces only the HTML picture, and a
    // 300-pixel image already under 480 stays 300.
    const std::vector<Case> cases {
        {0, 800, 800, 0},
        {1, 800, 480, 0},
        {2, 800, 800, 800},
        {3, 800, 480, 480},
        {4, 800, 800, 480},
        {4, 300, 300, 300},
    };
    for (const auto& c : cases) {
        options.picturePasteOption = static_cast<std::uint8_t>(c.option);
        const QString path = writeDataFile(
            ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture(c.width, 200))}}));
        ASSERT_EQ(restore.restore(path).result, RestoreResult::Restored) << c.option;
        EXPECT_EQ(dibToImage(*onClipboard(ClipFormatId::Dib)).width(), c.bitmapWidth) << c.option;
        const auto html = onClipboard(ClipboardNames::HtmlFormat);
        EXPECT_EQ(html.has_value(), c.htmlWidth != 0) << c.option;
        if (html) {
            EXPECT_TRUE(html->contains(" width=" + QByteArray::number(c.htmlWidth) + ">")) << c.option;
            // The HTML points at a JPEG named by the current picture counter, whose own width must
            // match the HTML width.
            const QString jpeg = folder.file(QStringLiteral("Clips/OL%1.jpg").arg(options.picFileCounter));
            EXPECT_TRUE(html->contains(jpeg.toUtf8())) << c.option;
            EXPECT_EQ(QImage(jpeg).width(), c.htmlWidth) << c.option;
        }
    }
}

TEST_F(RestoreFixture, ThePictureFilesOfARestoreArePrivate)
{
    // A umask of 022 would normally let group and others read new files, so owner-only permissions
    // come from the restore itself.
    const mode_t saved = ::umask(022);
    options.picturePasteOption = 2;
    const QString path = writeDataFile(
        ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture(20, 10))}}));
    // The umask is put back before the ASSERT, which returns on failure and would otherwise leave
    // it changed for later tests.
    const bool restored = restore.restore(path).result == RestoreResult::Restored;
    ::umask(saved);
    ASSERT_TRUE(restored);
    for (const QString& name :
         {QStringLiteral("Clips/OL%1.jpg").arg(options.picFileCounter), QStringLiteral("Temp.htm")}) {
        EXPECT_EQ(QFile::permissions(folder.file(name)),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << name.toStdString();
    }
}

TEST_F(RestoreFixture, PictureFileCounterWrapsAfterOneHundred)
{
    options.picturePasteOption = 2;
    // Counter 99 goes to 100 on the first restore, then wraps to 1 on the second.
    options.picFileCounter = 99;
    const QString path = writeDataFile(
        ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture(20, 10))}}));
    restore.restore(path);
    EXPECT_EQ(options.picFileCounter, 100);
    restore.restore(path);
    EXPECT_EQ(options.picFileCounter, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Clips/OL1.jpg"))));
    // The options are saved once for each restore that moved the counter.
    EXPECT_EQ(optionSaves, 2);
}

TEST_F(RestoreFixture, HtmlPictureBlockOffsets)
{
    const QByteArray block
        = buildHtmlPicture(QStringLiteral("/data/"), QStringLiteral("/data/Clips/OL1.jpg"), QSize(40, 30));
    const QByteArray expectedStart = "Version:1.0\r\nStartHTML:000000";
    EXPECT_TRUE(block.startsWith(expectedStart));
    // Each offset field is read as the 9 characters after its name.
    auto field = [&](const char* name) {
        const qsizetype at = block.indexOf(name) + qstrlen(name);
        return block.mid(at, 9).toLongLong();
    };
    // EndHTML equals the whole block size, so the offsets count from the block's first byte.
    EXPECT_EQ(field("EndHTML:"), block.size());
    EXPECT_EQ(field("StartFragment:"), field("StartSelection:"));
    EXPECT_EQ(field("EndFragment:"), field("EndSelection:"));
    EXPECT_EQ(block.mid(field("StartHTML:"), 9), QByteArray("<!DOCTYPE"));
    EXPECT_EQ(block.mid(field("StartFragment:"), field("EndFragment:") - field("StartFragment:")),
              QByteArray("<IMG Height=30 src=\"/data/Clips/OL1.jpg\" width=40>"));
    EXPECT_TRUE(block.contains("SourceURL:/data/Temp.htp\r\n"));
    EXPECT_TRUE(block.endsWith("<!--EndFragment--></body></html>"));
}

TEST_F(RestoreFixture, WordAttachmentsAreWrittenNowhere)
{
    TempFolder home;
    const QString profile = home.file(QStringLiteral("user"));
    QDir().mkpath(profile);
    // A restore whose profile folder is an empty folder inside a fresh temporary home, so any
    // stray write shows up.
    ClipRestore confined {clipboard, formats, files, options, folder.path(), profile, restoreHooks};
    QByteArray data = ClipDataFile::encodeFormatList(
        {{{0xC001, ClipboardNames::HtmlFormat}, wrapHtmlFormat("<img src=\"file:///%ROOTDIR%/clip/image001.png\">")}});
    // Three attachments, one under the clip's folder, a dotfile at the root and one whose path
    // climbs out with "..", appended after the format list whose size is passed in.
    data += WordAttachments::encode({{QStringLiteral("%ROOTDIR%/clip/image001.png"), "PNG"},
                                     {QStringLiteral("%ROOTDIR%/.bashrc"), "evil"},
                                     {QStringLiteral("%ROOTDIR%/../escape.txt"), "NO"}},
                                    data.size());
    ASSERT_EQ(confined.restore(writeDataFile(data)).result, RestoreResult::Restored);

    // The HTML itself is restored, with the profile folder put back in its links.
    EXPECT_TRUE(onClipboard(ClipboardNames::HtmlFormat)->contains(profile.toUtf8() + "/clip/image001.png"));
    // The home folder still holds only the profile folder, so the ".." path wrote nothing beside
    // it.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                == QStringList({QStringLiteral("user")}));
    // The profile folder stays empty, so none of the three attachments was written.
    EXPECT_TRUE(QDir(profile).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(RestoreFixture, EveryRestorePutsItsContentAndTheMarkerInOnePut)
{
    const auto restoredInOnePut = [this](const QString& path) {
        const int puts = clipboard.putCount();
        EXPECT_EQ(restore.restore(path).result, RestoreResult::Restored);
        // Content and marker arrive in exactly one put, whatever kind of clip is restored.
        EXPECT_EQ(clipboard.putCount(), puts + 1);
        EXPECT_EQ(onClipboard(formats.markerId()), ClipboardFormats::MarkerData);
    };
    restoredInOnePut(writeDataFile(ClipDataFile::encodePlainText(QStringLiteral("plain"))));
    EXPECT_TRUE(onClipboard(ClipFormatId::UnicodeText).has_value());
    restoredInOnePut(writeDataFile(ClipDataFile::encodeFormatList(
        {{{ClipFormatId::Text, QString()}, narrowTextRecord(QStringLiteral("listed"))}})));
    EXPECT_TRUE(onClipboard(ClipFormatId::Text).has_value());
    restoredInOnePut(
        writeDataFile(ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture(4, 4))}})));
    EXPECT_TRUE(onClipboard(ClipFormatId::Dib).has_value());
    deciphered = QStringLiteral("secret");
    restoredInOnePut(writeDataFile(ClipDataFile::encodePlainText(QStringLiteral(" $$Encrypted$$ v1:AAAA"))));
    EXPECT_EQ(onClipboard(ClipboardNames::PasswordHint), ClipboardNames::PasswordHintSecret);
}

TEST_F(RestoreFixture, AutomaticCleanUpRunsAfterTextRestoresButNeverOnAFileClip)
{
    int cleanUps = 0;
    // The hook is set before cleaning is constructed, which is why a second ClipRestore is built
    // here.
    restoreHooks.autoClean = [&cleanUps] { ++cleanUps; };
    ClipRestore
        cleaning {clipboard, formats, files, options, folder.path(), QStringLiteral("/home/user"), restoreHooks};

    ASSERT_EQ(cleaning
                  .restore(writeDataFile(ClipDataFile::encodeFormatList(
                      {{{ClipFormatId::Text, QString()}, narrowTextRecord(QStringLiteral("text"))}})))
                  .result,
              RestoreResult::Restored);
    EXPECT_EQ(cleanUps, 1);

    const QString fileClip = writeDataFile(ClipDataFile::encodeFormatList({
        {{ClipFormatId::Text, QString()}, narrowTextRecord(QStringLiteral("/home/user/a.txt"))},
        {{ClipFormatId::HDrop, QString()}, dropFilesRecord({QStringLiteral("/home/user/a.txt")})},
    }));
    // A file clip restored with its files triggers no clean-up.
    ASSERT_EQ(cleaning.restore(fileClip, true).result, RestoreResult::Restored);
    EXPECT_TRUE(onClipboard(ClipFormatId::HDrop).has_value());
    options.pasteFileClips = 0;
    // Even pasted as text with file clips turned off, a file clip leaves the clean-up count at 1.
    ASSERT_EQ(cleaning.restore(fileClip).result, RestoreResult::Restored);
    EXPECT_EQ(cleanUps, 1);
}

TEST_F(RestoreFixture, UnreadableClipRestoresNothingButMarks)
{
    EXPECT_EQ(restore.restore(writeDataFile(QByteArray("\xF5\x01\0\0", 4))).result, RestoreResult::Unreadable);
    // An unreadable clip still leaves the marker, so the watcher does not take whatever else is on
    // the clipboard as a copy.
    EXPECT_TRUE(formats.isMarked());
}
