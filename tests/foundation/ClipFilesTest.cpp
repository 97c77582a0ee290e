/*
 * Checks how a cell caption is made from clip text, the palette of cell colours, the preview file
 * (body text plus a trailer that holds a caption and a colour), and the Word attachment section.
 * Golden preview files must be read and rebuilt byte for byte, and a cut caption must never split
 * a character. Attachment sections with damaged offsets or lengths must read as no section at all.
 * Stored attachment paths swap the profile root for a token, and restoring them must stay inside
 * the profile folder, links included.
 */
#include "TestSupport.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/PreviewFile.h"
#include "foundation/WordAttachments.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::TempFolder;
using corvane::test::testData;

TEST(ClipCaption, MakeCaptionSkipsCutsAndPads)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    const QString fifty(50, QLatin1Char('x'));
    // Leading blanks, tabs and line breaks are skipped, and the caption ends at the next CR, LF or
    // tab. It is padded or cut to 50 characters, counted as characters rather than bytes, as
    // "Grüße" shows. Text that is empty or only whitespace gives the fixed Undisplayable caption.
    const QList<Case> cases {
        {QStringLiteral("  \t\r\nHello"), QStringLiteral("Hello").leftJustified(50)},
        {QStringLiteral("first line\r\nsecond"), QStringLiteral("first line").leftJustified(50)},
        {QStringLiteral("tab\tinside"), QStringLiteral("tab").leftJustified(50)},
        {fifty + QStringLiteral("yz"), fifty},
        {QStringLiteral(" \r\n\t "), FixedCaption::Undisplayable},
        {QString(), FixedCaption::Undisplayable},
        {QStringLiteral("Grüße"), QStringLiteral("Grüße").leftJustified(50)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeCaption(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(ClipCaption, PaletteHoldsFifteenColoursRedInTheLowestByte)
{
    // colorRef puts red in the lowest byte, so (255, 192, 192) becomes 0xC0C0FF. The value
    // 0x20202020, four blanks, is no colour at all.
    EXPECT_EQ(CellPalette::colours().size(), 15u);
    EXPECT_TRUE(CellPalette::contains(colorRef(255, 192, 192)));
    EXPECT_EQ(colorRef(255, 192, 192), 0xC0C0FF);
    EXPECT_FALSE(CellPalette::contains(colorRef(255, 255, 192))); // the clipboard default is no palette colour
    EXPECT_FALSE(CellPalette::cellColour(0x20202020).has_value()); // four blanks
    EXPECT_EQ(CellPalette::toRgb(colorRef(255, 0, 0)), qRgb(255, 0, 0));
    EXPECT_EQ(CellPalette::fromRgb(qRgb(0, 0, 255)), colorRef(0, 0, 255));
}

TEST(PreviewFile, BodyTextRules)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // A tab becomes six blanks, CR LF is kept, and other control characters are dropped. The text
    // ends at the first NUL and is cut to 1000 characters, so 1200 'a's give 1000.
    const QList<Case> cases {
        {QStringLiteral("a\tb"), QStringLiteral("a      b")},
        {QStringLiteral("line\r\nnext"), QStringLiteral("line\r\nnext")},
        {QStringLiteral("bell\x07"
                        "form\x0C"
                        "end"),
         QStringLiteral("bellformend")},
        {QStringLiteral("before") + QChar(0) + QStringLiteral("after"), QStringLiteral("before")},
        {QString(1200, QLatin1Char('a')), QString(1000, QLatin1Char('a'))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewFile::bodyText(c.text), c.expected);
    }
}

TEST(PreviewFile, GoldenTrailersReadAndWrite)
{
    // The coloured file's body is the UTF-8 of the body text made from the golden clip text. Its
    // trailer holds "Hello" and the colour (255, 192, 192), and encode must rebuild the file
    // exactly.
    const QByteArray coloured = testData(QStringLiteral("clips/preview_coloured.tmb"));
    const auto trailer = PreviewFile::readTrailer(coloured);
    ASSERT_TRUE(trailer.has_value());
    EXPECT_EQ(trailer->caption, QStringLiteral("Hello"));
    EXPECT_EQ(trailer->cellColour(), colorRef(255, 192, 192));
    const QByteArray body = PreviewFile::bodyText(QStringLiteral("Hello wörld\tline")).toUtf8();
    EXPECT_EQ(PreviewFile::body(coloured), body);
    EXPECT_EQ(PreviewFile::encode(body, QStringLiteral("Hello"), colorRef(255, 192, 192)), coloured);

    // In a file made by encodeNew the caption field keeps only the first 46 characters, and the
    // file has no cell colour. trailerText still returns 50 characters, four more than the caption
    // field.
    const QByteArray fresh = testData(QStringLiteral("clips/preview_new.tmb"));
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running");
    EXPECT_EQ(PreviewFile::encodeNew(text.toUtf8(), makeCaption(text)), fresh);
    const auto freshTrailer = PreviewFile::readTrailer(fresh);
    ASSERT_TRUE(freshTrailer.has_value());
    EXPECT_EQ(freshTrailer->caption, text.left(46));
    EXPECT_FALSE(freshTrailer->cellColour().has_value());
    EXPECT_EQ(PreviewFile::trailerText(fresh), text.left(50));
}

TEST(PreviewFile, ShortFilesAreEmptyCellsAndBlankColourIsNoColour)
{
    // A 49-byte file is too short to hold a trailer, so the cell reads as empty.
    EXPECT_FALSE(PreviewFile::readTrailer(QByteArray(49, 'x')).has_value());
    // When no colour is given, the colour field holds four blanks, and that reads as no colour.
    const auto blank = PreviewFile::readTrailer(PreviewFile::encodeNew("body", QStringLiteral("Short")));
    ASSERT_TRUE(blank.has_value());
    EXPECT_EQ(blank->colour, 0x20202020);
    EXPECT_FALSE(blank->cellColour().has_value());
}

TEST(PreviewFile, NewCaptionNeverSplitsACharacterAtTheCaptionField)
{
    // 45 ASCII characters and then "é" (two bytes) would straddle byte 46.
    const QString caption = (QString(45, QLatin1Char('a')) + QStringLiteral("éééé")).leftJustified(50);
    const QByteArray file = PreviewFile::encodeNew("b", caption);
    // The trailer is the same size whatever the caption, so the file is just the one body byte
    // plus TrailerSize.
    EXPECT_EQ(file.size(), 1 + PreviewFile::TrailerSize);
    EXPECT_EQ(PreviewFile::readTrailer(file)->caption, QString(45, QLatin1Char('a')));
}

TEST(PreviewFile, WithTrailerKeepsTheBody)
{
    const QByteArray file = PreviewFile::encodeNew("the body", QStringLiteral("Old"));
    // withTrailer replaces only the caption and colour, and the body bytes come through untouched.
    const QByteArray renamed = PreviewFile::withTrailer(file, QStringLiteral("New"), colorRef(0, 255, 0));
    EXPECT_EQ(PreviewFile::body(renamed), QByteArray("the body"));
    EXPECT_EQ(PreviewFile::readTrailer(renamed)->caption, QStringLiteral("New"));
    EXPECT_EQ(PreviewFile::readTrailer(renamed)->cellColour(), colorRef(0, 255, 0));
}

TEST(WordAttachments, DamagedSectionsGiveNothing)
{
    const QByteArray golden = testData(QStringLiteral("clips/word_attachments.img"));
    // The section's start offset is the Long 20 bytes before the end of the golden file. withStart
    // overwrites it in little-endian order.
    const qsizetype startAt = golden.size() - 20;
    auto withStart = [&](std::int32_t start) {
        QByteArray bytes = golden;
        for (int i = 0; i < 4; ++i) {
            bytes[startAt + i] = static_cast<char>((static_cast<std::uint32_t>(start) >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    QByteArray hugeEntry = golden;
    // The first entry's path length becomes larger than the file.
    const qsizetype firstEntry = ClipDataFile::read(golden).recordsEnd;
    // Byte 3 is the high byte of the little-endian path length, so 0x7F there makes the length far
    // larger than the file.
    hugeEntry[firstEntry + 3] = 0x7F;

    // The damaged inputs are: a file one byte short, start offsets of 0, of a negative value and
    // of the file size itself, the oversized first entry, and the bare marker text with no records
    // before it.
    const QList<QByteArray> damaged {
        golden.left(golden.size() - 1),
        withStart(0),
        withStart(-100),
        withStart(static_cast<std::int32_t>(golden.size())),
        hugeEntry,
        QByteArray("Word Format Clip"),
    };
    for (const QByteArray& bytes : damaged) {
        EXPECT_FALSE(WordAttachments::read(bytes).has_value());
    }
    // A file without the section gives nullopt, which tests keep apart from an empty list.
    EXPECT_EQ(WordAttachments::read(testData(QStringLiteral("clips/format_list.img"))), std::nullopt);
}

TEST(WordAttachments, EmptySectionReadsAsNoEntries)
{
    // A section with no entries gives an empty list rather than nullopt.
    const QByteArray records = ClipDataFile::encodeFormatList({});
    const QByteArray file = records + WordAttachments::encode({}, records.size());
    EXPECT_EQ(WordAttachments::read(file), QList<WordAttachment>());
}

TEST(WordAttachments, StoredPathsUseTheRootToken)
{
    // The root is replaced by %ROOTDIR% only where it ends at a folder boundary. /home/annette
    // does not start with the folder /home/ann, so that path is kept as it is.
    EXPECT_EQ(WordAttachments::toStoredPath(QStringLiteral("/home/ann/Documents/a_files/x.png"),
                                            QStringLiteral("/home/ann/")),
              QStringLiteral("%ROOTDIR%/Documents/a_files/x.png"));
    EXPECT_EQ(WordAttachments::toStoredPath(QStringLiteral("/home/annette/x.png"), QStringLiteral("/home/ann")),
              QStringLiteral("/home/annette/x.png"));
}

TEST(WordAttachments, RestoredPathsStayBelowTheProfileFolder)
{
    TempFolder temp;
    const QString profile = temp.file(QStringLiteral("profile"));
    const QString outside = temp.file(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(profile + QStringLiteral("/Documents")));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, profile + QStringLiteral("/escape")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/file"), profile + QStringLiteral("/Documents/link.png")));

    // Backslashes in a stored path become slashes below the profile folder.
    EXPECT_EQ(WordAttachments::restorePath(QStringLiteral("%ROOTDIR%\\Documents\\a_files\\x.png"), profile),
              profile + QStringLiteral("/Documents/a_files/x.png"));
    // Restoring is refused for paths that climb out with "..", for absolute Windows or Unix paths,
    // for the bare token, and for paths through a symbolic link that leads outside the profile,
    // whether the link is a folder or the file itself.
    const QList<QString> refused {
        QStringLiteral("%ROOTDIR%\\..\\outside\\x.png"),
        QStringLiteral("%ROOTDIR%\\Documents\\..\\..\\x.png"),
        QStringLiteral("C:\\Windows\\x.dll"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("%ROOTDIR%"),
        QStringLiteral("%ROOTDIR%\\escape\\x.png"),
        QStringLiteral("%ROOTDIR%\\Documents\\link.png"),
    };
    for (const QString& stored : refused) {
        EXPECT_EQ(WordAttachments::restorePath(stored, profile), std::nullopt) << stored.toStdString();
    }
}
