/*
 * Tests saving and loading a date-stamp clip through DateStampClipFiles on a temporary clip store.
 * The data file holds two -1 values, a length and the text behind a marker. The preview file holds
 * up to 1000 characters of text followed by a 50-byte trailer with the caption and colour. Saving
 * unchanged text rewrites only that trailer, and loading another kind of clip or damaged data
 * falls back to its preview or a fixed message.
 */
#include "texttools/DateStampClip.h"

#include "QStringPrinter.h"
#include "TestSupport.h"
#include "foundation/ByteIO.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {

class DateStampClipTest : public ::testing::Test
{
protected:
    DateStampClipTest()
    {
        // Both folders must exist before a save can write files into them.
        QDir().mkpath(store.paths().folder(Sheet));
        QDir().mkpath(store.paths().folder(ClipPlace::ClipboardArea));
    }

    // The clip of the sheet's cell 7, or of the clipboard area's number 7.
    DateStampClipFiles clipFiles(bool clipboardArea = false)
    {
        // Setting place and paths here lets data() and preview() read the files of the clip just
        // opened.
        place = clipboardArea ? ClipPlace::ClipboardArea : Sheet;
        paths = store.paths().files(place, Cell);
        return DateStampClipFiles(store, files, place, Cell);
    }
    QByteArray data() const { return test::readFile(paths.data); }
    QByteArray preview() const { return test::readFile(paths.preview); }

    static constexpr int Sheet = 3;
    static constexpr int Cell = 7;
    test::TempFolder folder;
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options = OptionsRecord::defaults();
    ClipStore store {files, folder.path(), folder.path(), options};
    int place = Sheet;
    ClipFiles paths = store.paths().files(Sheet, Cell);
};

TEST_F(DateStampClipTest, ANewClipHasTheDefaultCaptionAndWhite)
{
    const DateStampContent content = clipFiles().load();
    EXPECT_FALSE(content.exists);
    // A clip without files loads as not existing, with the default caption and colour button 0.
    EXPECT_EQ(content.caption, "Date/Time Stamp Clip");
    EXPECT_EQ(content.colourButton, 0);
}

TEST_F(DateStampClipTest, SaveWritesTheMarkedTextAndAPreviewCutTo1000Characters)
{
    const QString text = QString(1500, u'x') + "[D1]";
    // A caption of spaces only is replaced by the default caption, as the trailer check below
    // shows.
    clipFiles().save(text, "   ", 3, QString());

    const QByteArray bytes = data();
    ByteReader reader(bytes);
    EXPECT_EQ(reader.i32(), -1);
    EXPECT_EQ(reader.i32(), -1);
    // The length counts the 17-character marker plus the text: 1504 + 17.
    EXPECT_EQ(reader.i32(), text.size() + 17);
    EXPECT_EQ(reader.raw(reader.remaining()), "$$DateStampClip$$" + text.toUtf8());

    const QByteArray thumb = preview();
    // The body keeps only the first 1000 characters, so the trailing "[D1]" is not in the preview.
    ASSERT_EQ(thumb.size(), 1000 + 50);
    EXPECT_EQ(thumb.left(1000), QByteArray(1000, 'x'));
    const auto trailer = PreviewFile::readTrailer(thumb);
    ASSERT_TRUE(trailer.has_value());
    EXPECT_EQ(trailer->caption, "Date/Time Stamp Clip");
    EXPECT_EQ(trailer->colour, DateStamp::colourButtons()[3]);

    const DateStampContent loaded = clipFiles().load();
    EXPECT_TRUE(loaded.exists);
    EXPECT_EQ(loaded.text, text);
    EXPECT_EQ(loaded.colourButton, 3);
}

TEST_F(DateStampClipTest, ChangingOnlyTheColourRewritesTheLast50BytesOfThePreview)
{
    clipFiles().save("[H2]:[m1]", "Time", 0, QString());
    const QByteArray dataBefore = data();
    QByteArray thumb = preview();
    thumb.replace(0, 4, "BODY"); // a body the editor would not write itself
    test::writeFile(paths.preview, thumb);

    // The last argument equals the text being saved, so the data file is left alone and only the
    // trailer changes. The altered "BODY" survives, which shows the body is not rebuilt.
    clipFiles().save("[H2]:[m1]", "New name", 11, "[H2]:[m1]");
    EXPECT_EQ(data(), dataBefore);
    const QByteArray after = preview();
    ASSERT_EQ(after.size(), thumb.size());
    EXPECT_EQ(after.left(after.size() - 50), thumb.left(thumb.size() - 50));
    EXPECT_EQ(PreviewFile::readTrailer(after)->caption, "New name");
    // Colour button 11 is stored as red.
    EXPECT_EQ(PreviewFile::readTrailer(after)->colour, colorRef(255, 0, 0));
}

TEST_F(DateStampClipTest, AShortPreviewGetsNoClipBeforeTheTrailer)
{
    clipFiles().save("[D1]", "c", 0, QString());
    test::writeFile(paths.preview, "tiny");
    // The 4-byte preview is shorter than a trailer, so its body becomes "No Clip" (7 bytes) ahead
    // of the new 50-byte trailer.
    clipFiles().save("[D1]", "c", 0, "[D1]");
    EXPECT_TRUE(preview().startsWith("No Clip"));
    EXPECT_EQ(preview().size(), 7 + 50);
}

TEST_F(DateStampClipTest, WhiteInTheClipboardAreaIsStoredAsLightYellow)
{
    clipFiles(true).save("x", "c", 0, QString());
    // Buttons 0 and -1 both give light yellow in the clipboard area, while -1 in a sheet cell
    // gives white.
    EXPECT_EQ(PreviewFile::readTrailer(preview())->colour, colorRef(255, 255, 192));
    clipFiles(true).save("y", "c", -1, QString());
    EXPECT_EQ(PreviewFile::readTrailer(preview())->colour, colorRef(255, 255, 192));
    clipFiles(false).save("z", "c", -1, QString());
    EXPECT_EQ(PreviewFile::readTrailer(preview())->colour, colorRef(255, 255, 255));
}

TEST_F(DateStampClipTest, OtherClipsShowTheirTextAndDamagedOnesTheFallback)
{
    // A clip written as a plain Text format list loads its text up to the NUL and its caption from
    // the preview. Colour 12345 matches no button, so button 0 is reported.
    test::writeFile(paths.data, ClipDataFile::encodeFormatList({{{ClipFormatId::Text, {}}, QByteArray("plain\0", 6)}}));
    test::writeFile(paths.preview, PreviewFile::encode("plain", "cap", 12345));
    DateStampContent content = clipFiles().load();
    EXPECT_EQ(content.text, "plain");
    EXPECT_EQ(content.caption, "cap");
    EXPECT_EQ(content.colourButton, 0);

    // This truncated data makes load show the fixed message instead of the clip's text.
    test::writeFile(paths.data, QByteArray("\xff\xff\xff\xff\x05\x00\x00\x00", 8));
    EXPECT_EQ(clipFiles().load().text, "Insufficient Memory to show this clip.");
}

TEST(DateStampExamples, CycleAndBack)
{
    DateStampExampleCycle cycle;
    EXPECT_FALSE(cycle.showingExamples());
    QStringList shown;
    // The first call passes the user's own text, and later calls pass the last example shown, as
    // the text box would hold it.
    for (int n = 0; n < 13; ++n) {
        shown.append(cycle.next(n == 0 ? "my own text" : shown.last()));
    }
    EXPECT_EQ(shown.mid(0, 12), DateStamp::examples());
    // There are twelve examples, and the thirteenth call wraps to the first.
    EXPECT_EQ(shown[12], DateStamp::examples()[0]);
    EXPECT_EQ(DateStamp::examples()[3], "CapeTown\r\n[M4] [D3]");
    EXPECT_TRUE(cycle.showingExamples());
    // back returns the text from before the examples began. A later next starts again at the first
    // example and remembers the new own text for the following back.
    EXPECT_EQ(cycle.back(), "my own text");
    EXPECT_EQ(cycle.next("again"), DateStamp::examples()[0]);
    EXPECT_EQ(cycle.back(), "again");
}

TEST(DateStampMarker, ClipTextOf)
{
    EXPECT_EQ(DateStamp::clipTextOf("$$DateStampClip$$[D1]"), "[D1]");
    EXPECT_FALSE(DateStamp::clipTextOf("[D1]").has_value());
    for (const QString& label : DateStamp::codeLabels()) {
        // Every label has "[" at index 0 and "]" at index 3, so each code has two characters
        // between the brackets.
        EXPECT_TRUE(label.startsWith(u'[') && label[3] == u']') << label.toStdString();
    }
}

} // namespace
} // namespace corvane
