/*
 * Checks the DIB and BMP reader and writer. Each supported depth and header layout decodes to the
 * expected pixels and image format, and damaged or oversized headers are refused with a null
 * image. Written images read back unchanged. Inputs are built byte by byte with DibBuilder, and
 * every picture is 3 by 2 so each row carries padding. Pixels are compared row by row from the
 * top, whatever order the data stores them in.
 */
#include "picture/Dib.h"

#include "DibBuilder.h"
#include "picture/ImagingResult.h"

#include <QList>

#include <gtest/gtest.h>
#include <limits>

namespace corvane {
namespace {

using test::buildBmpFile;
using test::buildDib;
using test::DibFields;

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values) {
        result.append(static_cast<char>(value));
    }
    return result;
}

// Pixels row by row from the top.
QList<QRgb> pixelsOf(const QImage& image)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.append(image.pixel(x, y));
        }
    }
    return pixels;
}

// Pads with black to 256 entries, since a core header has no colours-used field and an 8-bit one
// implies the full table.
QList<QRgb> grey256Palette(QList<QRgb> first)
{
    while (first.size() < 256) {
        first.append(Black);
    }
    return first;
}

struct DecodeCase
{
    const char* name;
    DibFields fields;
    QList<QRgb> expected; // 3 by 2, from the top row
};

// Each picture is 3 pixels wide and 2 high, so every row carries padding.
const QList<DecodeCase>& decodeCases()
{
    // In the 1-bit case rows are stored bottom-up: 0x60 gives bits 0, 1, 1, the bottom row Black,
    // White, White. In the 4-bit case only 3 colours are used, so index 15 from 0x2F reads as
    // black. In 5-5-5 the red field of 0x4000 is 16 and widens to 132; in 5-6-5 green 32 widens to
    // 130 and blue 1 to 8. 24-bit pixels are stored blue first, so 3, 2, 1 reads as qRgb(1, 2, 3).
    static const QList<DecodeCase> cases = {
        {"1 bit, bottom-up",
         {40, 3, 2, 1, 0, 0, {}, {Black, White}, bytes({0x60, 0, 0, 0, 0xA0, 0, 0, 0})},
         {White, Black, White, Black, White, White}},
        {"4 bits, short palette, index past it is black",
         {40, 3, 2, 4, 0, 3, {}, {Red, Green, Blue}, bytes({0x2F, 0x00, 0, 0, 0x01, 0x20, 0, 0})},
         {Red, Green, Blue, Blue, Black, Red}},
        {"8 bits, top-down",
         {40, 3, -2, 8, 0, 2, {}, {Red, Green}, bytes({1, 0, 200, 0, 0, 1, 1, 0})},
         {Green, Red, Black, Red, Green, Green}},
        {"16 bits 5-5-5",
         {40,
          3,
          2,
          16,
          0,
          0,
          {},
          {},
          bytes({0x00, 0x40, 0xFF, 0x7F, 0, 0, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0})},
         {Red, Green, Blue, qRgb(132, 0, 0), White, Black}},
        {"16 bits 5-6-5, masks after the header",
         {40,
          3,
          2,
          16,
          3,
          0,
          {0xF800, 0x07E0, 0x001F},
          {},
          bytes({0xFF, 0xFF, 0, 0, 0x01, 0, 0, 0, 0x00, 0xF8, 0x00, 0x04, 0x1F, 0x00, 0, 0})},
         {Red, qRgb(0, 130, 0), Blue, White, Black, qRgb(0, 0, 8)}},
        {"24 bits",
         {40, 3, 2, 24, 0, 0, {}, {}, bytes({3, 2, 1,    6, 5,    4, 9,    8, 7, 0, 0, 0,
                                             0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0})},
         {Red, Green, Blue, qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}},
        {"32 bits, fourth byte ignored, top-down",
         {40, 3, -2, 32, 0, 0, {}, {}, bytes({0,    0,    0xFF, 0x00, 0, 0xFF, 0, 0x7F, 0xFF, 0,  0,  0xFF,
                                              0xFF, 0xFF, 0xFF, 0,    0, 0,    0, 0,    30,   20, 10, 0})},
         {Red, Green, Blue, White, Black, qRgb(10, 20, 30)}},
        {"32 bits, masks inside a version 5 header",
         {124, 3, 2, 32, 3, 0, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, {}, bytes({1,    2, 3,    0,   4,
                                                                                            5,    6, 0,    7,   8,
                                                                                            9,    0, 0xFF, 0,   0,
                                                                                            0xFF, 0, 0xFF, 0,   0xFF,
                                                                                            0,    0, 0xFF, 0xFF})},
         {Red, Green, Blue, qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}},
        {"core header, 24 bits",
         {12, 3, 2, 24, 0, 0, {}, {}, bytes({3, 2, 1,    6, 5,    4, 9,    8, 7, 0, 0, 0,
                                             0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0})},
         {Red, Green, Blue, qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}},
        {"core header, 8 bits, palette of triples",
         {12, 3, 2, 8, 0, 0, {}, grey256Palette({Red, Green, Blue}), bytes({2, 1, 0, 0, 0, 1, 2, 0})},
         {Red, Green, Blue, Blue, Green, Red}},
    };
    return cases;
}

TEST(Dib, DecodesEveryDepthAndLayout)
{
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray dib = buildDib(c.fields);
        QImage image;
        ASSERT_EQ(decodeDib(dib, image), ImagingOk);
        EXPECT_EQ(image.size(), QSize(3, 2));
        EXPECT_EQ(pixelsOf(image), c.expected);
        // Depths of 8 bits or less keep an indexed image; deeper ones become RGB32.
        EXPECT_EQ(image.format(), c.fields.bits <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);

        DibInfo info;
        // The header-only read agrees with the full decode.
        ASSERT_EQ(readDibInfo(dib, info), ImagingOk);
        EXPECT_EQ(info.width, 3);
        EXPECT_EQ(info.height, 2);
        EXPECT_EQ(info.bitsPerPixel, c.fields.bits);
    }
}

TEST(Dib, RefusesDamagedOrHostileHeaders)
{
    const DibFields rgb {40, 3, 2, 24, 0, 0, {}, {}, QByteArray(24, '\0')};
    // Each case changes one field of a valid 24-bit picture, so that change alone causes the
    // refusal.
    auto with = [&rgb](auto change) {
        DibFields fields = rgb;
        change(fields);
        return buildDib(fields);
    };
    // INT32_MIN as a height cannot be negated in 32 bits, and 17 colours exceed the 16 a 4-bit
    // picture allows. An 8-bit picture with colours used 0 implies a 256-entry palette the data
    // does not hold.
    const struct
    {
        const char* name;
        QByteArray dib;
        int expected;
    } cases[] = {
        {"pixels one byte short", buildDib(rgb).chopped(1), ImagingBadFormat},
        {"header cut short", buildDib(rgb).left(20), ImagingBadFormat},
        {"empty", QByteArray(), ImagingBadFormat},
        {"unknown header size", with([](DibFields& s) { s.headerSize = 64; }), ImagingBadFormat},
        {"zero width", with([](DibFields& s) { s.width = 0; }), ImagingBadFormat},
        {"negative width", with([](DibFields& s) { s.width = -3; }), ImagingBadFormat},
        {"zero height", with([](DibFields& s) { s.height = 0; }), ImagingBadFormat},
        {"lowest height",
         with([](DibFields& s) { s.height = std::numeric_limits<std::int32_t>::min(); }),
         ImagingBadFormat},
        {"2 bits a pixel", with([](DibFields& s) { s.bits = 2; }), ImagingBadFormat},
        {"run-length compressed", with([](DibFields& s) { s.bits = 8, s.compression = 1; }), ImagingBadFormat},
        {"bit fields on 24 bits", with([](DibFields& s) { s.compression = 3; }), ImagingBadFormat},
        {"masks with a gap",
         with([](DibFields& s) {
             // 0xF0F0 has gaps between its set bits, and the reader refuses it.
             s.bits = 32, s.compression = 3, s.masks = {0xF0F0, 0xFF0000, 0xFF000000};
         }),
         ImagingBadFormat},
        {"palette larger than the depth allows",
         with([](DibFields& s) { s.bits = 4, s.coloursUsed = 17; }),
         ImagingBadFormat},
        {"palette past the end",
         with([](DibFields& s) { s.bits = 8, s.pixels = QByteArray(8, '\0'); }),
         ImagingBadFormat},
        {"wider than any picture", with([](DibFields& s) { s.width = 70'000, s.height = 1; }), ImagingTooLarge},
        {"above the pixel limit", with([](DibFields& s) { s.width = 20'000, s.height = -20'000; }), ImagingTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image;
        EXPECT_EQ(decodeDib(c.dib, image), c.expected);
        // A refusal leaves the output image null, and dibToImage gives a null image for the same
        // input.
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(dibToImage(c.dib).isNull());
    }
}

QImage sample3x2()
{
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {Red, Green, Blue, qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(250, 251, 252)};
    for (int i = 0; i < 6; ++i) {
        image.setPixel(i % 3, i / 3, colours[i]);
    }
    return image;
}

TEST(Dib, WritesBottomUp24BitThatReadsBack)
{
    const QImage image = sample3x2();
    const QByteArray dib = imageToDib(image);
    // 40 header bytes plus two rows of 9 pixel bytes, each padded to 12.
    ASSERT_EQ(dib.size(), 40 + 2 * 12);
    ByteReader header(dib);
    EXPECT_EQ(header.u32(), 40u);
    EXPECT_EQ(header.i32(), 3);
    EXPECT_EQ(header.i32(), 2);
    EXPECT_EQ(header.u16(), 1);
    EXPECT_EQ(header.u16(), 24);
    EXPECT_EQ(header.u32(), 0u);
    EXPECT_EQ(header.u32(), 24u);
    // The bottom row comes first.
    EXPECT_EQ(dib.mid(40, 3), bytes({3, 2, 1}));
    EXPECT_EQ(pixelsOf(dibToImage(dib)), pixelsOf(image));
}

TEST(Dib, BmpFileReadsPixelsAtTheOffsetItsHeaderNames)
{
    const QImage image = sample3x2();
    const QByteArray file = imageToBmpFile(image);
    ASSERT_TRUE(file.startsWith("BM"));
    ByteReader header(file, 2);
    EXPECT_EQ(header.u32(), static_cast<std::uint32_t>(file.size()));
    header.skip(4);
    // 54 is the 14-byte file header plus the 40-byte DIB header, with no palette between.
    EXPECT_EQ(header.u32(), 54u);
    QImage read;
    ASSERT_EQ(decodeBmpFile(file, read), ImagingOk);
    EXPECT_EQ(pixelsOf(read), pixelsOf(image));

    const DecodeCase& paletted = decodeCases()[1];
    // The paletted case's pixels start after the header and three 4-byte palette entries, 52 bytes
    // in; the 6-byte gap shows the reader follows the file's offset.
    const QByteArray withGap = buildBmpFile(buildDib(paletted.fields), 40 + 3 * 4, 6);
    ASSERT_EQ(decodeBmpFile(withGap, read), ImagingOk);
    EXPECT_EQ(pixelsOf(read), paletted.expected);
    // One byte short of the pixel data named by the offset fails.
    EXPECT_EQ(decodeBmpFile(withGap.chopped(1), read), ImagingBadFormat);
}

} // namespace
} // namespace corvane
