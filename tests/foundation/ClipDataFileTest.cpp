/*
 * Checks the clip data file format in each of its layouts. The layouts are a format list with
 * names, an old format list without names, plain text, and picture files recognised by their first
 * bytes; a Word attachment section can also follow the records. Golden files from the test data
 * are read field by field, and the encoders must then reproduce them byte for byte. readClipText
 * is checked for which text record it picks and how it decodes narrow text. Hostile input must
 * give a specific error, at most one parsed format and a fixed fallback text.
 */
#include "foundation/ClipDataFile.h"

#include "TestSupport.h"
#include "foundation/WordAttachments.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::testData;

namespace {

// Builds a 32-bit little-endian value, the Long the file uses for counts and lengths. For example,
// -1 gives four 0xFF bytes and 40 gives 28 00 00 00.
QByteArray longBytes(std::int32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Builds UTF-16 little-endian text with a two-byte NUL terminator, the shape of a UnicodeText
// record. For example, "A" gives 41 00 00 00.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes + QByteArray(2, '\0');
}

const QString GoldenText = QStringLiteral("Hello wörld\tline");

// These are the three records of format_list.img, in file order: narrow text with one trailing
// NUL, UTF-16 text, and a registered format that carries its name. The tests compare them index by
// index and feed them to the encoder, so the order must match the golden file.
QList<ClipFormatData> goldenFormats()
{
    return {
        {{ClipFormatId::Text, {}}, GoldenText.toUtf8() + QByteArray(1, '\0')},
        {{ClipFormatId::UnicodeText, {}}, utf16(GoldenText)},
        {{0xC0F3, QStringLiteral("HTML Format")}, QByteArray("Version:0.9\r\n<b>Hello</b>")},
    };
}

} // namespace

TEST(ClipDataFile, FormatListWithNamesReadsAndWritesTheGoldenBytes)
{
    const QByteArray golden = testData(QStringLiteral("clips/format_list.img"));
    const ClipData data = ClipDataFile::read(golden);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.layout, ClipDataLayout::FormatList);
    ASSERT_EQ(data.formats.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(data.formats[i].format.id, goldenFormats()[i].format.id);
        EXPECT_EQ(data.formats[i].format.name, goldenFormats()[i].format.name);
        EXPECT_EQ(data.formats[i].bytes, goldenFormats()[i].bytes);
    }
    // recordsEnd equals the file size, which shows that nothing follows the records in this file.
    EXPECT_EQ(data.recordsEnd, golden.size());
    EXPECT_EQ(readClipText(golden), GoldenText);
    // Only an exact match passes, so reading and writing must agree on every field of the layout.
    EXPECT_EQ(ClipDataFile::encodeFormatList(goldenFormats()), golden);
}

TEST(ClipDataFile, PlainTextReadsAndWritesTheGoldenBytes)
{
    const QByteArray golden = testData(QStringLiteral("clips/plain_text.img"));
    const QString text = QStringLiteral("Plain text clip\r\nsecond line: café");
    EXPECT_EQ(ClipDataFile::read(golden).layout, ClipDataLayout::PlainText);
    EXPECT_EQ(readClipText(golden), text);
    EXPECT_EQ(ClipDataFile::encodePlainText(text), golden);
}

TEST(ClipDataFile, OldLayoutReadsRecordsWithoutNames)
{
    const ClipData data = ClipDataFile::read(testData(QStringLiteral("clips/old_layout.img")));
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.layout, ClipDataLayout::OldFormatList);
    ASSERT_EQ(data.formats.size(), 2);
    // The old layout stores no names, so each record is known by its id alone.
    EXPECT_EQ(data.formats[1].format.id, ClipFormatId::OemText);
    EXPECT_EQ(data.formats[1].bytes, QByteArray("oem"));
    // This overload takes data that has already been parsed instead of raw bytes.
    EXPECT_EQ(readClipText(data), QStringLiteral("Old text"));
}

TEST(ClipDataFile, WordAttachmentTrailerReadsAndWritesTheGoldenBytes)
{
    const QByteArray golden = testData(QStringLiteral("clips/word_attachments.img"));
    const ClipData data = ClipDataFile::read(golden);
    ASSERT_TRUE(data.ok());
    ASSERT_EQ(data.formats.size(), 1);

    const QList<WordAttachment> expected {
        {QStringLiteral("%ROOTDIR%\\Documents\\report_files\\image001.png"), QByteArray("\x89PNG-bytes")},
        {QStringLiteral("%ROOTDIR%\\Documents\\report_files\\filelist.xml"), QByteArray("<xml/>")},
    };
    EXPECT_EQ(WordAttachments::read(golden), expected);

    // Re-encoding only the records gives exactly recordsEnd bytes, which is where the attachment
    // section begins. That size is passed to WordAttachments::encode, and the result appended to
    // the records must rebuild the golden file.
    const QByteArray records = ClipDataFile::encodeFormatList(data.formats);
    EXPECT_EQ(records.size(), data.recordsEnd);
    EXPECT_EQ(ClipDataFile::encodeFormatList(data.formats, WordAttachments::encode(expected, records.size())), golden);
}

TEST(ClipDataFile, TextPrefersUnicodeThenNarrowTextDecodedAsUtf8OrWindows1252)
{
    struct Case
    {
        const char* name;
        QList<ClipFormatData> formats;
        QString expected;
    };
    // UnicodeText is preferred even when a narrow Text record comes first. Narrow text is read as
    // UTF-8 when it is valid and as Windows-1252 otherwise, so 0xE9 gives "é". Reading stops at
    // the first NUL, and a clip with no text record gives an empty string.
    const QList<Case> cases {
        {"unicode wins over a narrow text that lost characters",
         {{{ClipFormatId::Text, {}}, QByteArray("?? 2\0", 5)},
          {{ClipFormatId::UnicodeText, {}}, utf16(QStringLiteral("中文 2"))}},
         QStringLiteral("中文 2")},
        {"narrow UTF-8",
         {{{ClipFormatId::Text, {}},
           QByteArray("Gr\xC3\xBC\xC3\x9F"
                      "e\0",
                      8)}},
         QStringLiteral("Grüße")},
        {"narrow Windows-1252", {{{ClipFormatId::Text, {}}, QByteArray("caf\xE9\0", 5)}}, QStringLiteral("café")},
        {"cut at the first NUL of an oversized block",
         {{{ClipFormatId::Text, {}}, QByteArray("abc\0garbage\0", 12)}},
         QStringLiteral("abc")},
        {"no text record", {{{ClipFormatId::Dib, {}}, QByteArray("pixels")}}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readClipText(ClipDataFile::encodeFormatList(c.formats)), c.expected) << c.name;
    }
}

TEST(ClipDataFile, HostileBytesGiveTheFallbackTexts)
{
    // The header is a first Long of -1, a count of 1 and a format id of 1. Each case adds to it
    // only up to the field it damages.
    const QByteArray header = longBytes(-1) + longBytes(1) + longBytes(1);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        ClipReadError error;
        QString text;
    };
    // Two groups of failures: counts out of range (501, -2, or a negative first Long other than
    // -1) give BadCount with the CannotRead text. Lengths that are negative or run past the end
    // give Damaged with the InsufficientMemory text. A count of 500 gets past the count check and
    // fails only when its records run out.
    const QList<Case> cases {
        {"count 501", longBytes(-1) + longBytes(501), ClipReadError::BadCount, ClipTextFallback::CannotRead},
        {"old layout count 501", longBytes(501), ClipReadError::BadCount, ClipTextFallback::CannotRead},
        {"first Long negative", longBytes(-7), ClipReadError::BadCount, ClipTextFallback::CannotRead},
        {"count -2", longBytes(-1) + longBytes(-2), ClipReadError::BadCount, ClipTextFallback::CannotRead},
        {"negative name length", header + longBytes(-5), ClipReadError::Damaged, ClipTextFallback::InsufficientMemory},
        {"negative data length",
         header + longBytes(0) + longBytes(-1),
         ClipReadError::Damaged,
         ClipTextFallback::InsufficientMemory},
        {"data longer than the file",
         header + longBytes(0) + longBytes(0x7FFFFFFF) + "abc",
         ClipReadError::Damaged,
         ClipTextFallback::InsufficientMemory},
        {"fewer records than counted",
         longBytes(-1) + longBytes(500) + longBytes(1) + longBytes(0) + longBytes(2) + "a",
         ClipReadError::Damaged,
         ClipTextFallback::InsufficientMemory},
        {"plain text longer than the file",
         longBytes(-1) + longBytes(-1) + longBytes(10) + "abc",
         ClipReadError::Damaged,
         ClipTextFallback::InsufficientMemory},
        {"cut inside the first Long",
         QByteArray("\xFF\xFF", 2),
         ClipReadError::Damaged,
         ClipTextFallback::InsufficientMemory},
    };
    for (const Case& c : cases) {
        const ClipData data = ClipDataFile::read(c.bytes);
        EXPECT_EQ(data.error, c.error) << c.name;
        // However the input is broken, no more than one format is returned.
        EXPECT_TRUE(data.formats.size() <= 1) << c.name;
        EXPECT_EQ(readClipText(c.bytes), c.text) << c.name;
    }
    // Empty input gives an empty string, not a fallback text.
    EXPECT_EQ(readClipText(QByteArray()), QString());
}

TEST(ClipDataFile, PictureFilesAreRecognisedByTheirFirstBytes)
{
    // "BM" alone is not enough, as the case that starts with "BMW" shows. Here a Long of 40
    // follows at offset 14, where a Windows bitmap keeps its header size.
    QByteArray bitmap("BM");
    bitmap.append(12, '\0');
    bitmap.append(longBytes(40));
    struct Case
    {
        QByteArray bytes;
        bool picture;
    };
    const QList<Case> cases {
        {QByteArray("\xFF\xD8\xFF\xE0rest"), true},
        {QByteArray("\x89PNG\r\n\x1A\nrest"), true},
        {QByteArray("GIF89a..."), true},
        {QByteArray("GIF87a..."), true},
        {bitmap, true},
        {QByteArray("BMW cars are fast and expensive"), false},
        {ClipDataFile::encodePlainText(QStringLiteral("text")), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPictureFile(c.bytes), c.picture) << c.bytes.left(8).toHex().constData();
    }
    // A picture file parses as the Picture layout, yet asking it for text gives the CannotRead
    // fallback.
    EXPECT_EQ(ClipDataFile::read(bitmap).layout, ClipDataLayout::Picture);
    EXPECT_EQ(readClipText(bitmap), ClipTextFallback::CannotRead);
}
