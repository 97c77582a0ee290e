/*
 * Drives ClipCapture through the fixture's fake clipboard and checks what each capture keeps: the
 * stored formats, the preview caption or picture, the clip count, and whether the content is
 * marked as seen. The cases cover the rules that take nothing, the exclude list, full-area
 * reminders in both history orders, pictures, file lists, skipped formats, HTML that links local
 * files, and content that cannot be read.
 */
#include "CaptureFixture.h"
#include "foundation/WordAttachments.h"
#include "picture/Dib.h"

#include <QFile>
#include <QImage>
#include <QProcess>

using namespace corvane;
using namespace corvane::test;

TEST_F(CaptureFixture, TextBecomesOneClipWithItsRecordsPreviewAndCaption)
{
    // The caption drops the leading tab and space and ends at the next tab, so it reads "Hello".
    ASSERT_EQ(copy(QStringLiteral("\t Hello\tworld\r\nsecond line")), CaptureResult::Captured);
    const ClipData data = clipData(0);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.layout, ClipDataLayout::FormatList);
    ASSERT_EQ(data.formats.size(), 2);
    EXPECT_EQ(data.formats[0].format.id, ClipFormatId::Text);
    EXPECT_EQ(data.formats[0].bytes, narrowTextRecord(QStringLiteral("\t Hello\tworld\r\nsecond line")));
    EXPECT_EQ(data.formats[1].format.id, ClipFormatId::UnicodeText);
    const auto trailer = preview(0);
    ASSERT_TRUE(trailer.has_value());
    EXPECT_EQ(trailer->caption, QStringLiteral("Hello"));
    EXPECT_EQ(historyCount(), 1);
    // The content now counts as seen.
    EXPECT_TRUE(formats.isMarked());
}

TEST_F(CaptureFixture, SameTextTwiceIsOneClipButAnotherTextInBetweenMakesThree)
{
    // A repeat of the newest text is SameText and keeps no clip. clipboardCount is the number of
    // the newest clip: 0 after one clip, and 2 after three.
    EXPECT_EQ(copy(QStringLiteral("first")), CaptureResult::Captured);
    EXPECT_EQ(copy(QStringLiteral("first")), CaptureResult::SameText);
    EXPECT_EQ(store.model().clipboardCount, 0);
    EXPECT_EQ(copy(QStringLiteral("second")), CaptureResult::Captured);
    EXPECT_EQ(copy(QStringLiteral("first")), CaptureResult::Captured);
    EXPECT_EQ(store.model().clipboardCount, 2);
}

TEST_F(CaptureFixture, RulesThatTakeNothing)
{
    clipboard.setForeign({});
    EXPECT_EQ(captureNext(), CaptureResult::Empty);

    // With the copy key held nothing is taken, yet the same snapshot captured again once the key
    // is up is kept.
    copyKeyDown = true;
    EXPECT_EQ(copy(QStringLiteral("held")), CaptureResult::CopyKeyDown);
    copyKeyDown = false;
    EXPECT_EQ(capture.capture(lastSnapshot, QString()), CaptureResult::Captured);

    // A captureOff of -1 turns capture off. It is set back to 0 so that each later rule is tested
    // on its own.
    options.captureOff = -1;
    EXPECT_EQ(copy(QStringLiteral("while off")), CaptureResult::Off);
    options.captureOff = 0;

    clipboard.setStalledOwner();
    EXPECT_EQ(captureNext(), CaptureResult::Locked);

    // A password hint format makes the content Secret, and so does a viewer-ignore format, even
    // when its bytes are empty.
    clipboard.setForeign({text(QStringLiteral("password")), named(ClipboardNames::PasswordHint, "secret")});
    EXPECT_EQ(captureNext(), CaptureResult::Secret);
    clipboard.setForeign({text(QStringLiteral("password2")), named(ClipboardNames::ViewerIgnore, "")});
    EXPECT_EQ(captureNext(), CaptureResult::Secret);

    // Content this program put is never taken, whichever way it was put.
    clipboard.put({narrow(QStringLiteral("ours")), text(QStringLiteral("ours"))});
    EXPECT_EQ(captureNext(), CaptureResult::Marked);

    // Only the snapshot captured again after the copy key was released became a clip.
    EXPECT_EQ(store.model().clipboardCount, 0);
}

TEST_F(CaptureFixture, ExcludedProgramsAreMarkedAndNeverCaptured)
{
    // The listed name is found in the window title whatever its case. The blank line in the list
    // is kept in Exclude.dat byte for byte.
    excludeList.save(files, folder.path(), QStringLiteral("Microsoft Excel\r\n\r\nNotepad"));
    EXPECT_EQ(copy(QStringLiteral("cells"), QStringLiteral("BOOK1 - MICROSOFT EXCEL")), CaptureResult::Excluded);
    // The content stays marked, whatever program is in front later.
    EXPECT_TRUE(formats.isMarked());
    // -1 shows that no clip was kept at all.
    EXPECT_EQ(store.model().clipboardCount, -1);
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Exclude.dat"))), QByteArray("Microsoft Excel\r\n\r\nNotepad"));
}

TEST_F(CaptureFixture, ReminderRuleDependsOnTheOrder)
{
    options.noFullReminder = 0;
    // With the newest first, 24 copies raise no reminder. Each copy from the 25th on raises one,
    // and the newest number stays at 24.
    for (int i = 0; i < 24; ++i) {
        copy(QStringLiteral("clip %1").arg(i));
    }
    EXPECT_EQ(reminders, 0);
    copy(QStringLiteral("25th"));
    EXPECT_EQ(reminders, 1);
    copy(QStringLiteral("26th"));
    EXPECT_EQ(reminders, 2);
    EXPECT_EQ(store.model().clipboardCount, 24);
}

TEST_F(CaptureFixture, OldestFirstRemindsOnlyWhenTheAreaFills)
{
    options.historyLatestFirst = 0;
    options.noFullReminder = 0;
    // With the oldest first, 27 copies go into numbers 0 to 24, which hold 25 clips. The two
    // oldest are dropped, and one reminder comes when the area fills.
    for (int i = 0; i < 27; ++i) {
        copy(QStringLiteral("clip %1").arg(i));
    }
    EXPECT_EQ(reminders, 1);
    // The newest is number 24; clip 0 and 1 were dropped.
    EXPECT_EQ(preview(24)->caption, QStringLiteral("clip 26"));
    EXPECT_EQ(preview(0)->caption, QStringLiteral("clip 2"));
}

TEST_F(CaptureFixture, PictureGetsAJpegPreviewAndAWebPageHtmlIsDropped)
{
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // HTML from a web page that comes beside a picture is dropped, leaving only the DIB. The
    // preview is a JPEG whose width is PreviewPictureWidth, whatever the 600-pixel width of the
    // source.
    const QByteArray html = wrapHtmlFormat("<img src=x>", "https://example.org/page.html");
    clipboard.setForeign(
        {{{ClipFormatId::Dib, QString()}, imageToDib(picture)}, named(ClipboardNames::HtmlFormat, html)});
    ASSERT_EQ(captureNext(), CaptureResult::Captured);
    const ClipData data = clipData(0);
    ASSERT_EQ(data.formats.size(), 1);
    EXPECT_EQ(data.formats[0].format.id, ClipFormatId::Dib);
    EXPECT_EQ(preview(0)->caption, QStringLiteral("Graphic Clip"));
    const QByteArray previewBody = PreviewFile::body(readFile(store.paths().files(-1, 0).preview));
    QImage shown;
    ASSERT_TRUE(shown.loadFromData(previewBody, "JPEG"));
    EXPECT_EQ(shown.width(), ClipCapture::PreviewPictureWidth);
}

TEST_F(CaptureFixture, LargePictureWithoutTextIsKeptAsJpeg)
{
    QImage picture(1000, 800, QImage::Format_RGB32); // 2.4 MB as a 24-bit DIB
    picture.fill(Qt::blue);
    clipboard.setForeign({{{ClipFormatId::Dib, QString()}, imageToDib(picture)}});
    ASSERT_EQ(captureNext(), CaptureResult::Captured);
    const QByteArray data = readFile(store.paths().files(-1, 0).data);
    // With no text beside it, the picture is stored as a picture file that begins with the JPEG
    // start-of-image bytes.
    EXPECT_TRUE(isPictureFile(data));
    EXPECT_TRUE(data.startsWith("\xFF\xD8"));
}

TEST_F(CaptureFixture, FileListCarriesItsPathsAsText)
{
    clipboard.setForeign(
        {{{ClipFormatId::HDrop, QString()},
          dropFilesRecord({QStringLiteral("/home/user/a.txt"), QStringLiteral("/home/user/b c.txt")})}});
    ASSERT_EQ(captureNext(), CaptureResult::Captured);
    // The paths become text joined by CRLF, and the caption is the first path.
    EXPECT_EQ(readClipText(readFile(store.paths().files(-1, 0).data)),
              QStringLiteral("/home/user/a.txt\r\n/home/user/b c.txt"));
    EXPECT_EQ(preview(0)->caption, QStringLiteral("/home/user/a.txt"));
}

TEST_F(CaptureFixture, APictureIsMadeOnlyFromACopiedRegularFile)
{
    // graphicFromFiles lets a copied image file add a picture clip of its own. Only a regular file
    // does so: the pipe, the /proc file and /dev/zero each give just the file clip.
    options.graphicFromFiles = 1;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString real = folder.file(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(real, "PNG"));
    const QString fifo = folder.file(QStringLiteral("photo-pipe.png"));
    // mkfifo runs as an external program and must succeed before any case is tried.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
    struct Case
    {
        QString path;
        int clips; // the file clip, and the picture when one was made
    };
    // A pipe with no writer would hold the capture for ever if it were opened.
    for (const Case& c : {Case {real, 2},
                          Case {fifo, 1},
                          Case {QStringLiteral("/proc/self/status"), 1},
                          Case {QStringLiteral("/dev/zero"), 1}}) {
        const int before = store.model().clipboardCount;
        clipboard.setForeign({{{ClipFormatId::HDrop, QString()}, dropFilesRecord({c.path})}});
        ASSERT_EQ(captureNext(), CaptureResult::Captured) << c.path.toStdString();
        EXPECT_EQ(store.model().clipboardCount - before, c.clips) << c.path.toStdString();
    }
}

TEST_F(CaptureFixture, SameTextIsMarkedSoItIsNotLookedAtAgain)
{
    copy(QStringLiteral("twice"));
    // The same content is set again and is not marked yet. Capturing it as SameText is what marks
    // it.
    clipboard.setForeign({narrow(QStringLiteral("twice")), text(QStringLiteral("twice"))});
    EXPECT_FALSE(formats.isMarked());
    EXPECT_EQ(captureNext(), CaptureResult::SameText);
    EXPECT_TRUE(formats.isMarked());
}

TEST_F(CaptureFixture, SkippedFormatsAreLeftOut)
{
    // Embed Source, Object Descriptor and the office link format are dropped. The unknown custom
    // format is kept after the text, with its bytes unchanged.
    clipboard.setForeign({text(QStringLiteral("t")),
                          named(QStringLiteral("Embed Source"), "x"),
                          named(QStringLiteral("Object Descriptor"), "x"),
                          named(QStringLiteral("application/x-openoffice-link"), "x"),
                          named(QStringLiteral("text/x-custom"), "kept")});
    ASSERT_EQ(captureNext(), CaptureResult::Captured);
    const ClipData data = clipData(0);
    ASSERT_EQ(data.formats.size(), 2);
    EXPECT_EQ(data.formats[1].format.name, QStringLiteral("text/x-custom"));
    EXPECT_EQ(data.formats[1].bytes, QByteArray("kept"));
}

TEST(CaptureSkipList, AnOfficeSuitesEmbeddedDocumentsAndLinksAreSkipped)
{
    QFile recorded(QStringLiteral(CORVANE_TEST_DATA "/clipboard/libreoffice-writer.targets"));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    QStringList skipped;
    // Each recorded target whose whole line is skipped is collected by the part before its first
    // ';'. Exactly the three office formats are expected.
    for (const QByteArray& line : recorded.readAll().split('\n')) {
        if (!line.isEmpty() && ClipCapture::isSkippedFormat(QString::fromUtf8(line))) {
            skipped.append(QString::fromUtf8(line).section(QLatin1Char(';'), 0, 0));
        }
    }
    EXPECT_EQ(skipped,
              (QStringList {QStringLiteral("application/x-openoffice-embed-source-xml"),
                            QStringLiteral("application/x-openoffice-link"),
                            QStringLiteral("application/x-openoffice-objectdescriptor-xml")}));
    // The names the suite gives its Windows formats when it offers them.
    for (const char* name : {"application/x-openoffice-embed-source-ole;windows_formatname=\"Embed Source\"",
                             "application/x-openoffice-native;windows_formatname=\"Native\""}) {
        // Names that carry a windows_formatname parameter are judged too, while text/html passes.
        EXPECT_TRUE(ClipCapture::isSkippedFormat(QString::fromLatin1(name))) << name;
    }
    EXPECT_FALSE(ClipCapture::isSkippedFormat(QStringLiteral("text/html")));
}

TEST_F(CaptureFixture, HtmlThatLinksLocalFilesReadsNoFileAndKeepsTheProfileToken)
{
    TempFolder profile;
    const QString listFolder = profile.file(QStringLiteral("clip_files"));
    QDir().mkpath(listFolder);
    writeFile(listFolder + QStringLiteral("/image001.png"), "PNGDATA");
    const QByteArray html = wrapHtmlFormat("<a href=\"file:///" + listFolder.mid(1).toUtf8()
                                           + "/filelist.xml\">x</a><a href=\"file:///proc/self/pagemap\">y</a>");
    // This capture takes the profile folder's path, without its last character, as its profile.
    ClipCapture withProfile {clipboard, formats, store, options, excludeList, profile.path().chopped(1), hooks};
    clipboard.setForeign({text(QStringLiteral("words")), named(ClipboardNames::HtmlFormat, html)});
    ASSERT_EQ(captureNext(QString(), &withProfile), CaptureResult::Captured);
    const QByteArray data = readFile(store.paths().files(-1, 0).data);
    const ClipData parsed = ClipDataFile::read(data);
    EXPECT_EQ(parsed.formats.last().format.name, ClipboardNames::HtmlFormat);
    // The link into the profile is stored with the %ROOTDIR% token in place of the real path.
    EXPECT_TRUE(parsed.formats.last().bytes.contains("%ROOTDIR%/clip_files/filelist.xml"));
    // The clip ends in the trailer of an HTML clip with no files: no file the HTML names was read.
    EXPECT_FALSE(WordAttachments::read(data).has_value());
    EXPECT_TRUE(data.endsWith(WordAttachments::noAttachments()));
    EXPECT_FALSE(data.contains("PNGDATA"));
}

TEST_F(CaptureFixture, NothingReadableKeepsNoClipAndPushesNoneOut)
{
    copy(QStringLiteral("earlier"));
    int told = 0;
    CaptureHooks telling = hooks;
    telling.nothingReadable = [&told] { ++told; };
    ClipCapture damaged {clipboard, formats, store, options, excludeList, QStringLiteral("/home/user"), telling};
    // The DIB is offered but cannot be read, so nothing is kept. The nothingReadable hook fires
    // once, the newest number stays 0, and clip 0 still shows "earlier".
    clipboard.setUnreadable(ClipFormatId::Dib);
    clipboard.setForeign({{{ClipFormatId::Dib, QString()}, QByteArray("not a bitmap")}});
    EXPECT_EQ(captureNext(QString(), &damaged), CaptureResult::Unreadable);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store.model().clipboardCount, 0);
    EXPECT_EQ(preview(0)->caption, QStringLiteral("earlier"));
}
