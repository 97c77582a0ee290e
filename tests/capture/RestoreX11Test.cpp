/*
 * Checks that ClipRestore puts stored clips on the real X11 clipboard in the forms other programs
 * ask for, reading each target back through the X11 session helper. Every restore first writes a
 * clip file to one fixed path and restores from it. ClipCapture then takes what the clipboard
 * hands over, to confirm that the program's own marker keeps it from storing the clip again. The
 * fixture builds default options, the store and the formats in its constructor, so each test
 * starts from the same state.
 */
#include "TestSupport.h"
#include "WaitUntil.h"
#include "X11Session.h"
#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"
#include "platform/x11/X11Clipboard.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Returns the raw bytes the clipboard owner supplies for one X11 target name, such as UTF8_STRING
// or TARGETS.
QByteArray xclipOut(const QString& target)
{
    return X11Session::current()->readClipboard(target);
}

// The restore on the real X11 clipboard, read back by xclip, and the capture that must then take nothing.
class RestoreX11 : public ::testing::Test
{
protected:
    RestoreX11()
    {
        options = OptionsRecord::defaults();
        options.picturePasteOption = 0;
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
    }

    // Waits for the copies the reader hands over and captures them; the result of the last.
    CaptureResult captureNext()
    {
        // Polls takeSnapshots for up to 5000 ms until at least one arrives, then captures each in
        // order; if none arrives the result stays Empty.
        QList<ClipboardSnapshot> snapshots;
        waitUntil(
            [&] {
                snapshots = clipboard.takeSnapshots();
                return !snapshots.isEmpty();
            },
            5000);
        CaptureResult result = CaptureResult::Empty;
        for (const ClipboardSnapshot& snapshot : snapshots) {
            result = capture.capture(snapshot, QString());
        }
        return result;
    }

    // Always the same Clip3.img path, so each restore in a test overwrites the file the previous
    // one read.
    QString clipFile(const QByteArray& data)
    {
        const QString path = folder.file(QStringLiteral("Clips/Clip3.img"));
        writeFile(path, data);
        return path;
    }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options;
    // The marker name and the marker target both derive from "PO"; the three converters turn
    // images into DIB bytes, DIB bytes back into images, and narrow text into Unicode.
    X11Clipboard clipboard {ClipboardFormats::markerName(QStringLiteral("PO")),
                            ClipboardFormats::markerTarget(QStringLiteral("PO")),
                            {[](const QImage& image) { return imageToDib(image); },
                             [](const QByteArray& dib) { return dibToImage(dib); },
                             [](const QByteArray& narrow) { return decodeAnsi(narrow); }}};
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {files, folder.path(), folder.path(), options};
    ExcludeList excludeList;
    ClipCapture capture {clipboard, formats, store, options, excludeList, QDir::homePath(), {}};
    ClipRestore restore {clipboard, formats, files, options, folder.path(), QDir::homePath(), {}};
};

} // namespace

TEST_F(RestoreX11, RestoredClipsAreWhatAnotherProgramReads)
{
    // The HTML format id comes from registering the name with the clipboard, so the stored record
    // names it by both id and name.
    const std::uint32_t html = clipboard.registerFormat(ClipboardNames::HtmlFormat);
    // The narrow text record holds "héllo", which must come back as UTF-8 under UTF8_STRING; the
    // HTML record is offered as text/html, and the marker target answers "ok".
    ASSERT_EQ(restore
                  .restore(clipFile(ClipDataFile::encodeFormatList(
                      {{{ClipFormatId::Text, QString()}, narrowTextRecord(QStringLiteral("héllo"))},
                       {{html, ClipboardNames::HtmlFormat}, wrapHtmlFormat("<p>h&eacute;llo</p>")}})))
                  .result,
              RestoreResult::Restored);
    EXPECT_EQ(QString::fromUtf8(xclipOut(QStringLiteral("UTF8_STRING"))), QStringLiteral("héllo"));
    EXPECT_TRUE(xclipOut(QStringLiteral("text/html")).contains("<p>h&eacute;llo</p>"));
    EXPECT_EQ(xclipOut(ClipboardFormats::markerTarget(QStringLiteral("PO"))), QByteArray("ok"));

    // A stored DIB of 12 by 8 pixels must be readable back as a PNG of the same size.
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_EQ(
        restore
            .restore(clipFile(ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture)}})))
            .result,
        RestoreResult::Restored);
    QImage read;
    ASSERT_TRUE(read.loadFromData(xclipOut(QStringLiteral("image/png")), "PNG"));
    EXPECT_EQ(read.size(), QSize(12, 8));

    // -1 turns file clips on, and the dropped file list then appears as a text/uri-list holding a
    // file URL.
    options.pasteFileClips = -1;
    ASSERT_EQ(restore
                  .restore(clipFile(ClipDataFile::encodeFormatList(
                      {{{ClipFormatId::HDrop, QString()}, dropFilesRecord({QStringLiteral("/etc/hostname")})}})))
                  .result,
              RestoreResult::Restored);
    EXPECT_EQ(xclipOut(QStringLiteral("text/uri-list")).trimmed(), QByteArray("file:///etc/hostname"));

    // A clip saved in the plain-text layout rather than as a format list restores to the same
    // UTF8_STRING bytes.
    ASSERT_EQ(restore.restore(clipFile(ClipDataFile::encodePlainText(QStringLiteral("plain layout")))).result,
              RestoreResult::Restored);
    EXPECT_EQ(xclipOut(QStringLiteral("UTF8_STRING")), QByteArray("plain layout"));
}

TEST_F(RestoreX11, RestoreFollowedByATickCreatesNoClip)
{
    ASSERT_EQ(restore.restore(clipFile(ClipDataFile::encodePlainText(QStringLiteral("restored")))).result,
              RestoreResult::Restored);
    // The capture after the restore sees the marker and reports Marked, and the store's clipboard
    // count stays at -1, so no clip was added.
    EXPECT_EQ(captureNext(), CaptureResult::Marked);
    EXPECT_EQ(store.model().clipboardCount, -1);
}

TEST_F(RestoreX11, EveryRestoreOffersTheMarkerWithItsContent)
{
    const QString marker = ClipboardFormats::markerTarget(QStringLiteral("PO"));
    // Checks that TARGETS, split on newlines, lists both the marker and the expected content
    // target, and that the marker's data reads "ok".
    const auto offersMarkerWith = [&](const QString& content) {
        const QList<QByteArray> targets = xclipOut(QStringLiteral("TARGETS")).split('\n');
        EXPECT_TRUE(targets.contains(marker.toUtf8())) << content.toStdString();
        EXPECT_TRUE(targets.contains(content.toUtf8())) << content.toStdString();
        EXPECT_EQ(xclipOut(marker), QByteArray("ok")) << content.toStdString();
    };

    ASSERT_EQ(restore.restore(clipFile(ClipDataFile::encodePlainText(QStringLiteral("plain")))).result,
              RestoreResult::Restored);
    offersMarkerWith(QStringLiteral("UTF8_STRING"));

    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_EQ(
        restore
            .restore(clipFile(ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture)}})))
            .result,
        RestoreResult::Restored);
    offersMarkerWith(QStringLiteral("image/png"));

    // A deciphered secret also carries the hint that asks clipboard managers not to keep it.
    RestoreHooks hooks;
    // A second ClipRestore gets a decrypt hook that returns the same secret for any input.
    hooks.decrypt = [](const QString&) { return std::optional<QString>(QStringLiteral("the secret")); };
    ClipRestore deciphering {clipboard, formats, files, options, folder.path(), QDir::homePath(), hooks};
    ASSERT_EQ(
        deciphering.restore(clipFile(ClipDataFile::encodePlainText(QStringLiteral(" $$Encrypted$$ v1:AAAA")))).result,
        RestoreResult::Restored);
    offersMarkerWith(QStringLiteral("UTF8_STRING"));
    // The clipboard holds the deciphered text, not the stored one, and the password hint target
    // reads "secret".
    EXPECT_EQ(xclipOut(QStringLiteral("UTF8_STRING")), QByteArray("the secret"));
    EXPECT_EQ(xclipOut(ClipboardNames::PasswordHint), QByteArray("secret"));
}
