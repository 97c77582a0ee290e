/*
 * Exercises the picture reading and writing functions end to end. Each writer saves a small known
 * picture into a temporary folder, and readPictureInfo and loadPicture read it back from the path
 * and from the bytes so that size, depth, format and pixels can be compared. Other cases feed in
 * missing, malformed, run-length compressed, oversized or unsupported input, and write to
 * /dev/full, to missing folders and with bad arguments, each expecting its own Imaging result
 * code. giflib is called directly to check the indices, palette and transparent index that the GIF
 * writers store.
 */
#include "picture/PictureIO.h"

#include "DibBuilder.h"
#include "TestSupport.h"
#include "picture/Dib.h"
#include "picture/ImagingResult.h"
#include "picture/PictureConversion.h"
#include "picture/PictureInfo.h"

#include <QBuffer>
#include <QFile>

#include <cstdlib>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <memory>

namespace corvane {
namespace {

using test::TempFolder;

// Written with full alpha because pixel() on a Format_RGB32 image reports every pixel as opaque,
// so the comparisons below can use this constant directly.
constexpr QRgb Magenta = 0xFFFF00FF;

// Four colours in blocks of 16 by 8.
QImage blocks()
{
    // 32 by 16 holds a 2 by 2 grid of 16 by 8 blocks.
    QImage image(32, 16, QImage::Format_RGB32);
    const QRgb colours[] = {Magenta, qRgb(0, 128, 0), qRgb(40, 40, 200), qRgb(250, 250, 250)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The column half picks the first or second colour and the row half adds 2; for
            // example, pixel (20, 10) gives 1 + 2 = 3, the near-white colour.
            image.setPixel(x, y, colours[(x / 16) + 2 * (y / 8)]);
        }
    }
    return image;
}

// Over the middle of each block: a JPEG blurs the colours where blocks meet.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    // Rows 3-4 and 11-12 and columns 6-9 and 22-25 sit around the block centres (rows 3.5 and
    // 11.5, columns 7.5 and 23.5), several pixels from any edge where two blocks meet.
    for (int y : {3, 4, 11, 12}) {
        for (int x : {6, 7, 8, 9, 22, 23, 24, 25}) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The initializer-list max keeps the running worst across red, green and blue; alpha
            // is never compared.
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

TEST(PictureIO, EachFormatSavesAndLoadsBack)
{
    TempFolder folder;
    const QImage image = blocks();
    // Each case pairs a writer with the format, stored depth and largest channel error expected
    // after reading back. The four colours fit a two-bit GIF palette, JPEG at quality 100 may
    // still drift by up to 8, and the GIF index of -1 asks for no transparent colour.
    const struct
    {
        const char* name;
        std::function<int(const QString&)> save;
        PictureFormat format;
        int bits;
        int tolerance;
    } cases[] = {
        {"bmp", [&](const QString& p) { return saveBmp(p, image); }, PictureFormat::Bmp, 24, 0},
        {"jpg", [&](const QString& p) { return saveJpeg(p, image, 100); }, PictureFormat::Jpeg, 24, 8},
        {"gif", [&](const QString& p) { return saveGif(p, image, -1); }, PictureFormat::Gif, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QStringLiteral("picture.") + QString::fromLatin1(c.name));
        // An ASSERT inside the loop ends the whole test, so a failing format stops the formats
        // after it from running.
        ASSERT_EQ(c.save(path), ImagingOk);

        PictureInfo info;
        ASSERT_EQ(readPictureInfo(path, info), ImagingOk);
        EXPECT_EQ(info.width, 32);
        EXPECT_EQ(info.height, 16);
        EXPECT_EQ(info.bitsPerPixel, c.bits);
        EXPECT_EQ(info.format, c.format);
        PictureInfo fromBytes;
        // The byte-array overload must report the same depth as the path overload for the same
        // file.
        ASSERT_EQ(readPictureInfo(test::readFile(path), fromBytes), ImagingOk);
        EXPECT_EQ(fromBytes.bitsPerPixel, c.bits);

        QImage loaded;
        ASSERT_EQ(loadPicture(path, loaded), ImagingOk);
        ASSERT_EQ(loaded.size(), image.size());
        // The loaded format may differ from the source; the channel comparison works through
        // pixel() and so does not depend on the format.
        EXPECT_LE(largestChannelDifference(loaded, image), c.tolerance);
    }
}

TEST(PictureIO, BitmapInfoTellsTheStoredDepth)
{
    using test::DibFields;
    // The fields describe a 3 by 2 one-bit bitmap, as the checks below expect. The eight bytes of
    // pixels are two rows, each padded to four bytes.
    const DibFields oneBit {40, 3, 2, 1, 0, 0, {}, {0xFF000000, 0xFFFFFFFF}, QByteArray(8, '\x40')};
    const QByteArray bmp = test::buildBmpFile(test::buildDib(oneBit), 48);
    PictureInfo info;
    ASSERT_EQ(readPictureInfo(bmp, info), ImagingOk);
    EXPECT_EQ(info.bitsPerPixel, 1);
    EXPECT_EQ(info.format, PictureFormat::Bmp);

    // A one-bit bitmap converts to JPEG.
    TempFolder folder;
    test::writeFile(folder.file("mono.bmp"), bmp);
    ASSERT_EQ(bmpToJpeg(folder.file("mono.bmp"), folder.file("mono.jpg"), 75), ImagingOk);
    QImage jpeg;
    ASSERT_EQ(loadPicture(folder.file("mono.jpg"), jpeg), ImagingOk);
    // Only the size is checked, because JPEG encoding changes the pixel values.
    EXPECT_EQ(jpeg.size(), QSize(3, 2));
}

// Qt can write all four formats, but only PNG and icons must be accepted. decodePicture and
// readPictureInfo must agree on each one.
TEST(PictureIO, ReadsPngAndIconsButNoOtherQtFormat)
{
    const struct
    {
        const char* format;
        int expected;
    } cases[] = {{"png", ImagingOk}, {"ico", ImagingOk}, {"ppm", ImagingBadFormat}, {"xpm", ImagingBadFormat}};
    for (const auto& c : cases) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Guards that this Qt build can write the format; otherwise the case would say nothing
        // about the decoder.
        ASSERT_TRUE(blocks().save(&buffer, c.format)) << c.format;
        QImage image;
        EXPECT_EQ(decodePicture(bytes, image), c.expected) << c.format;
        PictureInfo info;
        EXPECT_EQ(readPictureInfo(bytes, info), c.expected) << c.format;
    }
}

TEST(PictureIO, UnreadableInputGivesItsCode)
{
    TempFolder folder;
    test::writeFile(folder.file("text.jpg"), "this is no picture");
    // The test data is copied next to the other files so that every case is read from the same
    // folder by name. missing.bmp is never written.
    test::writeFile(folder.file("rle8.bmp"), test::testData("pictures/rle8.bmp"));
    test::writeFile(folder.file("huge.png"), test::testData("pictures/huge-header.png"));
    const struct
    {
        const char* name;
        int info;
        int load;
    } cases[] = {
        {"missing.bmp", ImagingNoFile, ImagingNoFile},
        {"text.jpg", ImagingBadFormat, ImagingBadFormat},
        // Run-length compressed bitmaps are not read.
        {"rle8.bmp", ImagingBadFormat, ImagingBadFormat},
        // The header alone is read for information; the pixels are refused before any is decoded.
        {"huge.png", ImagingOk, ImagingTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureInfo info;
        EXPECT_EQ(readPictureInfo(folder.file(c.name), info), c.info);
        QImage image;
        EXPECT_EQ(loadPicture(folder.file(c.name), image), c.load);
        // Every failed load must leave the image null, including huge.png, whose information read
        // succeeds.
        EXPECT_TRUE(image.isNull());
    }
}

TEST(PictureIO, JpegClaimingHugeSizeIsRefusedBeforeDecoding)
{
    QByteArray jpeg;
    ASSERT_EQ(encodeJpeg(blocks(), 90, jpeg), ImagingOk);
    // indexOf returns -1 when the marker is absent, and ASSERT_GT also rejects a match at offset
    // 0.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // Height and width follow the marker, segment length and precision.
    for (int i : {5, 6, 7, 8}) {
        // Both two-byte dimensions are overwritten while the compressed data stays that of a 32 by
        // 16 picture. The decoder must reject the claimed size from the header alone.
        jpeg[frame + i] = static_cast<char>(0xEA);
    }
    QImage image;
    EXPECT_EQ(decodePicture(jpeg, image), ImagingTooLarge);
}

TEST(PictureIO, SavingReportsDiskFullAndOtherFailures)
{
    const QImage image = blocks();
    TempFolder folder;
    // The missing subfolder is never created, so opening the file must fail.
    const QString noFolder = folder.file("missing/picture");
    const struct
    {
        const char* name;
        std::function<int()> save;
        int expected;
    } cases[] = {
        {"bmp on a full disk", [&] { return saveBmp("/dev/full", image); }, ImagingDiskFull},
        {"jpeg on a full disk", [&] { return saveJpeg("/dev/full", image, 75); }, ImagingDiskFull},
        {"gif on a full disk", [&] { return saveGif("/dev/full", image, 0); }, ImagingDiskFull},
        {"into a missing folder", [&] { return saveBmp(noFolder, image); }, ImagingWriteFailed},
        {"over a folder", [&] { return saveJpeg(folder.path(), image, 75); }, ImagingWriteFailed},
        {"quality 0", [&] { return saveJpeg(folder.file("q.jpg"), image, 0); }, ImagingBadArgument},
        {"quality 101", [&] { return saveJpeg(folder.file("q.jpg"), image, 101); }, ImagingBadArgument},
        {"no picture", [&] { return saveBmp(folder.file("null.bmp"), QImage()); }, ImagingBadArgument},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.save(), c.expected) << c.name;
    }
    // Both quality cases aim at q.jpg, so its absence shows that a rejected quality writes no file
    // at all.
    EXPECT_FALSE(QFile::exists(folder.file("q.jpg")));
}

TEST(PictureIO, ConvertsInPlace)
{
    TempFolder folder;
    // The name fits neither format, so the format checks below can only pass from the file's
    // content.
    const QString path = folder.file("Temp.img");
    ASSERT_EQ(saveBmp(path, blocks()), ImagingOk);
    // Source and destination are the same path, so each conversion must leave a readable file of
    // the new format in place of its input.
    ASSERT_EQ(bmpToJpeg(path, path, 100), ImagingOk);
    PictureInfo info;
    ASSERT_EQ(readPictureInfo(path, info), ImagingOk);
    EXPECT_EQ(info.format, PictureFormat::Jpeg);
    // bmpToGif is handed a path that by now holds a JPEG, and it is still expected to succeed.
    ASSERT_EQ(bmpToGif(path, path, false), ImagingOk);
    ASSERT_EQ(readPictureInfo(path, info), ImagingOk);
    EXPECT_EQ(info.format, PictureFormat::Gif);
    EXPECT_EQ(QSize(info.width, info.height), QSize(32, 16));
}

// What giflib itself reads from a GIF file: the first frame's indices, the colour table and the transparent
// index (-1 for none).
struct GifContent
{
    QList<int> indices;
    QList<QRgb> palette;
    // Stays -1 when the file carries no graphics control block.
    int transparentIndex = -1;
};

GifContent readGif(const QString& path)
{
    int error = 0;
    // unique_ptr skips its deleter when the open fails and returns null, so DGifCloseFile is only
    // ever given an open handle.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(DGifOpenFileName(path.toLocal8Bit().constData(), &error),
                                                             [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    GifContent content;
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
        // A non-fatal failure with empty content lets the caller's size ASSERT stop that case.
        ADD_FAILURE() << "giflib cannot read " << path.toStdString();
        return content;
    }
    const SavedImage& frame = gif->SavedImages[0];
    // RasterBits holds one index byte per pixel, row by row, Width times Height of them.
    for (int i = 0; i < frame.ImageDesc.Width * frame.ImageDesc.Height; ++i) {
        content.indices.append(frame.RasterBits[i]);
    }
    // A frame's own colour map takes precedence over the screen's global map.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    for (int i = 0; i < map->ColorCount; ++i) {
        content.palette.append(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    }
    GraphicsControlBlock control;
    // Looks for a control block on frame 0 only. When the block sets no transparent colour, giflib
    // reports -1, so both "no block" and "no transparency" read as -1.
    if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK) {
        content.transparentIndex = control.TransparentColor;
    }
    return content;
}

TEST(BmpToGif, MakesExactlyTheColourOfTheFirstPixelTransparent)
{
    TempFolder folder;
    // Few colours keep an exact palette; a thousand unique ones go through the reduction, which must not merge
    // the near neighbour at (5, 5) into the transparent colour.
    QImage rich(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Red and green step by 8 from 0 to 248, giving 1024 distinct colours, so the writer
            // must reduce the palette.
            rich.setPixel(x, y, qRgb(x * 8, y * 8, 100));
        }
    }
    // Differs from the first pixel, (0, 0, 100), by one in red only, so a reduction that merged
    // close colours would wrongly make it transparent.
    rich.setPixel(5, 5, qRgb(1, 0, 100));
    const struct
    {
        const char* name;
        QImage picture;
    } cases[] = {{"few colours", blocks()}, {"many colours", rich}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage& picture = c.picture;
        ASSERT_EQ(saveBmp(folder.file("source.bmp"), picture), ImagingOk);
        ASSERT_EQ(bmpToGif(folder.file("source.bmp"), folder.file("t.gif"), true), ImagingOk);

        const GifContent gif = readGif(folder.file("t.gif"));
        ASSERT_EQ(gif.indices.size(), picture.width() * picture.height());
        ASSERT_GE(gif.transparentIndex, 0);
        EXPECT_EQ(gif.indices[0], gif.transparentIndex);
        EXPECT_EQ(gif.palette[gif.transparentIndex], picture.pixel(0, 0));
        for (int i = 0; i < gif.indices.size(); ++i) {
            // Index i is pixel (i % width, i / width); a pixel must be transparent exactly when
            // its colour equals the first pixel's.
            const bool sameColour = picture.pixel(i % picture.width(), i / picture.width()) == picture.pixel(0, 0);
            EXPECT_EQ(gif.indices[i] == gif.transparentIndex, sameColour) << "pixel " << i;
        }

        QImage loaded;
        ASSERT_EQ(loadPicture(folder.file("t.gif"), loaded), ImagingOk);
        EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 0);
        // The bottom-right pixel never shares the first pixel's colour: it is the near-white block
        // in one picture and (248, 248, 100) in the other.
        EXPECT_EQ(qAlpha(loaded.pixel(picture.width() - 1, picture.height() - 1)), 255);

        ASSERT_EQ(bmpToGif(folder.file("source.bmp"), folder.file("o.gif"), false), ImagingOk);
        // With the flag false, the same source yields no transparent index.
        EXPECT_EQ(readGif(folder.file("o.gif")).transparentIndex, -1);
    }
}

TEST(SaveGif, WritesTheGivenTransparentIndexOrNone)
{
    TempFolder folder;
    // Conversion to Format_Indexed8 gives the picture a colour table, so the given number is a
    // real palette index.
    QImage indexed = blocks().convertToFormat(QImage::Format_Indexed8);
    const struct
    {
        int given;
        int written;
    } cases[] = {{2, 2}, {0, 0}, {-1, -1}, {256, -1}};
    for (const auto& c : cases) {
        ASSERT_EQ(saveGif(folder.file("i.gif"), indexed, c.given), ImagingOk);
        EXPECT_EQ(readGif(folder.file("i.gif")).transparentIndex, c.written) << c.given;
    }
}

TEST(ImagingResult, FailureBoxTexts)
{
    // These strings are compared exactly, so changing the wording means changing this test.
    EXPECT_EQ(imagingFailureTitle(), "Error encountered!");
    EXPECT_EQ(imagingFailureText(ImagingNoFile), "Cannot find file");
    EXPECT_EQ(imagingFailureText(ImagingTooLarge), "Not enough memory");
    EXPECT_EQ(imagingFailureText(ImagingBadFormat), "Cannot load file");
    EXPECT_EQ(imagingFailureText(ImagingDiskFull), "");
}

} // namespace
} // namespace corvane
