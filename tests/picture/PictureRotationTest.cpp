/*
 * Checks the rotation functions on a 2 by 3 picture whose six pixels differ only in red, so that
 * each turned result can be compared pixel by pixel with a hand-written order in three pixel
 * formats. It also checks how rotatedSize rounds the bounding box up, and that rotateOnWhite fills
 * uncovered corners with white.
 */
#include "picture/PictureRotation.h"

#include <QList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A picture 2 wide and 3 high whose pixels are named a to f, row by row:
//   a b
//   c d
//   e f
const QRgb A = qRgb(1, 0, 0), B = qRgb(2, 0, 0), C = qRgb(3, 0, 0), D = qRgb(4, 0, 0), E = qRgb(5, 0, 0),
           F = qRgb(6, 0, 0);

QImage twoByThree(QImage::Format format = QImage::Format_RGB32)
{
    // Built in RGB32 and then converted, so every format starts from the same six colours; the
    // indexed conversion also yields a colour table.
    QImage image(2, 3, QImage::Format_RGB32);
    const QRgb pixels[] = {A, B, C, D, E, F};
    for (int i = 0; i < 6; ++i) {
        image.setPixel(i % 2, i / 2, pixels[i]);
    }
    return image.convertToFormat(format);
}

QList<QRgb> pixelsOf(const QImage& image)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Forcing full alpha lets lists from every format compare equal with the qRgb
            // constants.
            pixels.append(image.pixel(x, y) | 0xFF000000u);
        }
    }
    return pixels;
}

TEST(PictureRotation, QuarterAndHalfTurnsMoveEveryPixel)
{
    // For a clockwise quarter turn, the new top row reads the old left column from bottom to top:
    // E, C, A. The anti-clockwise turn reads the right column from top to bottom: B, D, F.
    const struct
    {
        const char* name;
        QImage (*turn)(const QImage&);
        QSize size;
        QList<QRgb> expected;
    } cases[] = {
        {"clockwise",
         [](const QImage& i) { return rotate90(i, TurnDirection::Clockwise); },
         {3, 2},
         {E, C, A, F, D, B}},
        {"anti-clockwise",
         [](const QImage& i) { return rotate90(i, TurnDirection::AntiClockwise); },
         {3, 2},
         {B, D, F, A, C, E}},
        {"half turn", rotate180, {2, 3}, {F, E, D, C, B, A}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_RGB888}) {
            const QImage source = twoByThree(format);
            const QImage turned = c.turn(source);
            EXPECT_EQ(turned.size(), c.size);
            EXPECT_EQ(pixelsOf(turned), c.expected);
            if (format == QImage::Format_Indexed8) {
                EXPECT_EQ(turned.format(), QImage::Format_Indexed8);
                // Turned indexed pictures must keep both their format and the source's palette.
                EXPECT_EQ(turned.colorTable(), source.colorTable());
            }
        }
    }
}

TEST(PictureRotation, TargetSizeIsTheRoundedUpBoundingBox)
{
    // A w by h box turned by an angle spans w|cos| + h|sin| across and w|sin| + h|cos| down, each
    // rounded up; for 10 by 10 at 45 degrees, 14.14 becomes 15.
    const struct
    {
        QSize source;
        double degrees;
        QSize expected;
    } cases[] = {
        {{2, 3}, 90, {3, 2}},
        {{2, 3}, -90, {3, 2}},
        {{4, 2}, 180, {4, 2}},
        {{20, 10}, 270, {10, 20}},
        {{10, 10}, 45, {15, 15}}, // 14.14
        {{3, 2}, 30, {4, 4}}, // 3.60 by 3.23
        {{100, 50}, 360, {100, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rotatedSize(c.source, c.degrees), c.expected) << c.degrees;
    }
}

TEST(PictureRotation, FreeTurnLeavesWhiteCornersAndKeepsTheMiddle)
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // The size follows rotatedSize: 10 by 10 at 45 degrees becomes 15 by 15.
    const QImage turned = rotateOnWhite(red, 45);
    ASSERT_EQ(turned.size(), QSize(15, 15));
    for (QPoint corner : {QPoint(0, 0), QPoint(14, 0), QPoint(0, 14), QPoint(14, 14)}) {
        EXPECT_EQ(turned.pixel(corner), qRgb(255, 255, 255));
    }
    // The centre pixel lies well inside the turned square, so it keeps the red.
    EXPECT_EQ(turned.pixel(7, 7), qRgb(255, 0, 0));

    // A free turn by 90 degrees is the anti-clockwise quarter turn.
    EXPECT_EQ(pixelsOf(rotateOnWhite(twoByThree(), 90)),
              pixelsOf(rotate90(twoByThree(), TurnDirection::AntiClockwise)));
}

} // namespace
} // namespace corvane
