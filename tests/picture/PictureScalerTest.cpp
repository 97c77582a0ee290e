/*
 * Checks the scaling functions against hand-worked values. shrinkByAveraging averages blocks of
 * source pixels, enlargeBilinear interpolates between neighbours, and scalePicture, reduceByAA and
 * shrinkThumbnail decide which of them runs and at what size. Halves are expected to round to
 * even, and white Unused pixels mark source pixels that the averaging must never read.
 */
#include "picture/PictureScaler.h"

#include <QList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Index i goes to column i % width and row i / width, so the list gives the pixels row by row.
QImage pictureOf(int width, int height, const QList<QRgb>& pixels)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < pixels.size(); ++i) {
        image.setPixel(i % width, i / width, pixels[i]);
    }
    return image;
}

struct PixelCase
{
    int x;
    int y;
    QRgb expected;
};

// Compares red, green and blue only, and names the failing pixel through the trace.
void expectPixels(const QImage& image, const QList<PixelCase>& cases)
{
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        const QRgb got = image.pixel(c.x, c.y);
        EXPECT_EQ(qRed(got), qRed(c.expected));
        EXPECT_EQ(qGreen(got), qGreen(c.expected));
        EXPECT_EQ(qBlue(got), qBlue(c.expected));
    }
}

// If any Unused pixel were read, it would pull the averages towards 255 in every channel and
// change the expected values.
constexpr QRgb Unused = 0xFFFFFFFF;

TEST(ShrinkByAveraging, AveragesBlocksRoundingHalvesToEven)
{
    // 5 by 3 to 2 by 1: target column 0 takes source columns 0-1, column 1 takes 2-3, the row takes rows 0-1.
    // Column 4 and row 2 are never read.
    const QImage source = pictureOf(5,
                                    3,
                                    {qRgb(10, 2, 1),
                                     qRgb(20, 3, 1),
                                     qRgb(30, 0, 255),
                                     qRgb(40, 0, 255),
                                     Unused,
                                     qRgb(11, 2, 1),
                                     qRgb(21, 3, 1),
                                     qRgb(31, 0, 255),
                                     qRgb(39, 1, 254),
                                     Unused,
                                     Unused,
                                     Unused,
                                     Unused,
                                     Unused,
                                     Unused});
    const QImage shrunk = shrinkByAveraging(source, {2, 1});
    // The expected values follow from the blocks the comment above names.
    ASSERT_EQ(shrunk.size(), QSize(2, 1));
    // Red 62/4 = 15.5 -> 16, green 10/4 = 2.5 -> 2, blue 1; red 140/4 = 35, green 0.25 -> 0, blue 254.75 -> 255.
    expectPixels(shrunk, {{0, 0, qRgb(16, 2, 1)}, {1, 0, qRgb(35, 0, 255)}});
}

TEST(ShrinkByAveraging, HundredAndOneColumnsToFiftyAveragesPairsAndNeverReadsTheLast)
{
    QImage source(101, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 101; ++x) {
            // Red equals the column index. The last column and the last row are white, so any read
            // of them would spoil the pairs below.
            source.setPixel(x, y, x == 100 || y == 2 ? Unused : qRgb(x, 0, 0));
        }
    }
    const QImage shrunk = shrinkByAveraging(source, {50, 2});
    ASSERT_EQ(shrunk.size(), QSize(50, 2));
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 50; ++j) {
            // Columns 2j and 2j + 1 average to 2j + 0.5, which rounds to the even 2j.
            EXPECT_EQ(shrunk.pixel(j, i), qRgb(2 * j, 0, 0)) << "pixel " << j << "," << i;
        }
    }
}

TEST(ShrinkByAveraging, FailsUnlessBothDimensionsShrinkByAPixel)
{
    // Only null or not null is tested, so the pixel content does not matter here.
    const QImage source(4, 4, QImage::Format_RGB32);
    const struct
    {
        QSize target;
        bool runs;
    } cases[] = {
        {{3, 3}, true},
        {{1, 1}, true},
        {{4, 2}, false},
        {{2, 4}, false},
        {{0, 2}, false},
        {{5, 2}, false},
    };
    for (const auto& c : cases) {
        // A null result is how a refused shrink shows. The cases run only when the target is at
        // least one pixel and strictly smaller than the source in both dimensions.
        EXPECT_EQ(!shrinkByAveraging(source, c.target).isNull(), c.runs)
            << c.target.width() << "x" << c.target.height();
    }
}

TEST(EnlargeBilinear, InterpolatesAndRoundsHalvesToEven)
{
    const QImage source = pictureOf(2, 2, {qRgb(0, 0, 0), qRgb(255, 5, 3), qRgb(100, 10, 20), qRgb(200, 30, 40)});
    // For example, pixel (2, 2) lies halfway in both directions, so red is the plain mean (0 + 255
    // + 100 + 200) / 4 = 138.75, which becomes 139.
    const QImage enlarged = enlargeBilinear(source, {4, 4});
    ASSERT_EQ(enlarged.size(), QSize(4, 4));
    // Target column j samples at j / 4, row i at i / 4: fractions 0, 0.25, 0.5, 0.75 between the two pixels.
    expectPixels(enlarged,
                 {
                     {0, 0, qRgb(0, 0, 0)},
                     {1, 0, qRgb(64, 1, 1)}, // 63.75, 1.25, 0.75
                     {2, 0, qRgb(128, 2, 2)}, // 127.5, 2.5, 1.5
                     {3, 0, qRgb(191, 4, 2)}, // 191.25, 3.75, 2.25
                     {0, 2, qRgb(50, 5, 10)}, // halfway down the left column
                     {2, 2, qRgb(139, 11, 16)}, // 138.75, 11.25, 15.75
                     {3, 3, qRgb(179, 20, 27)}, // 179.0625, 19.6875, 26.8125 (0.75 across and down)
                 });
}

TEST(EnlargeBilinear, StretchesAPictureOnePixelWide)
{
    const QImage source = pictureOf(1, 2, {qRgb(10, 20, 30), qRgb(50, 60, 70)});
    const QImage enlarged = enlargeBilinear(source, {3, 4});
    ASSERT_EQ(enlarged.size(), QSize(3, 4));
    for (int x = 0; x < 3; ++x) {
        // With a single source column, every target column is a copy of it. Row 2 lies halfway
        // between the two source pixels, giving (30, 40, 50).
        expectPixels(enlarged, {{x, 0, qRgb(10, 20, 30)}, {x, 2, qRgb(30, 40, 50)}});
    }
}

TEST(ScalePicture, ShrinksWhenEitherSideIsLargerElseEnlarges)
{
    QImage source(4, 4, QImage::Format_RGB32);
    for (int i = 0; i < 16; ++i) {
        // Each pixel is distinct, so equal results mean that the same function ran with the same
        // target.
        source.setPixel(i % 4, i / 4, qRgb(i * 10, 255 - i * 10, i));
    }
    EXPECT_EQ(scalePicture(source, {2, 2}), shrinkByAveraging(source, {2, 2}));
    EXPECT_EQ(scalePicture(source, {6, 5}), enlargeBilinear(source, {6, 5}));
    // Narrower but as high: the averaging cannot run, and the picture stays as it was.
    EXPECT_TRUE(scalePicture(source, {2, 4}).isNull());
    // The width shrinks, so averaging is chosen; it then refuses because the height grows, and the
    // result is null.
    EXPECT_TRUE(scalePicture(source, {2, 6}).isNull());
}

TEST(ReduceByAA, ScalesOnlyWhenNarrowerThanNaturalByMoreThanAPixel)
{
    QImage natural(10, 8, QImage::Format_RGB32);
    natural.fill(qRgb(1, 2, 3));
    // One pixel narrower and one pixel lower is within the margin, so the natural size is kept.
    EXPECT_EQ(reduceByAA(natural, {9, 7}).size(), QSize(10, 8));
    // A target larger than natural is not enlarged.
    EXPECT_EQ(reduceByAA(natural, {12, 9}).size(), QSize(10, 8));
    EXPECT_EQ(reduceByAA(natural, {5, 4}), shrinkByAveraging(natural, {5, 4}));
    // Narrower while as high: scaled smoothly instead of left at the natural size.
    const QImage widthOnly = reduceByAA(natural, {5, 8});
    EXPECT_EQ(widthOnly.size(), QSize(5, 8));
    // The fill is uniform, so any smooth scaling keeps the colour; this shows a scaled result
    // without tying the test to one method.
    EXPECT_EQ(widthOnly.pixel(2, 4), qRgb(1, 2, 3));
}

TEST(ShrinkThumbnail, FitsTheLongSideIntoTheBox)
{
    // 216 by 144 keeps the ratio 3 to 2, the same as the first natural size.
    const QSize box(216, 144);
    const struct
    {
        QSize natural;
        QSize expected;
    } cases[] = {
        {{300, 200}, {216, 144}},
        {{217, 100}, {217, 100}}, // within a pixel of the box
        {{218, 100}, {216, 99}}, // 99.08
        {{432, 5}, {216, 2}}, // 2.5 rounds to even
        {{400, 1}, {216, 1}}, // never below one pixel
        {{100, 300}, {48, 144}},
        {{100, 145}, {100, 145}},
        {{500, 500}, {500, 500}}, // square pictures are kept
    };
    for (const auto& c : cases) {
        // The long side is fitted to the box and the other side scales with it. For 218 by 100,
        // 100 × 216 / 218 = 99.08 becomes 99; for 100 by 300, 100 × 144 / 300 = 48.
        EXPECT_EQ(thumbnailSize(c.natural, box), c.expected) << c.natural.width() << "x" << c.natural.height();
    }

    QImage wide(400, 1, QImage::Format_RGB32);
    wide.fill(qRgb(9, 9, 9));
    // The height stays at one pixel even though scaling would take it below one.
    EXPECT_EQ(shrinkThumbnail(wide, box).size(), QSize(216, 1));
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(qRgb(9, 9, 9));
    // Fitting a thumbnail ends in the same averaging as a direct shrink to the computed size.
    EXPECT_EQ(shrinkThumbnail(photo, box), shrinkByAveraging(photo, {216, 144}));
}

} // namespace
} // namespace corvane
