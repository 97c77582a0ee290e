/*
 * Tests conversions between twips and pixels on each axis. A value is divided by (or, going back,
 * multiplied by) the twips per pixel, rounded half to even, and any scale is applied. A size of
 * zero or below falls back to 15 twips a pixel.
 */
#include "foundation/Twips.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

ScreenMetrics screen(double twipsPerPixelX, double twipsPerPixelY)
{
    ScreenMetrics metrics;
    metrics.twipsPerPixelX = twipsPerPixelX;
    metrics.twipsPerPixelY = twipsPerPixelY;
    return metrics;
}

} // namespace

TEST(Twips, ToPixelsRoundsHalfToEvenWithOneFallbackForAScreenWithoutSize)
{
    struct Case
    {
        const char* what;
        Twips twips;
        double value;
        int pixelsX;
        int pixelsY;
    };
    // Worked cases: at 12 twips a pixel, 30 twips is 2.5 and rounds to 2, while 90 is 7.5 and
    // rounds to 8. At 15, 22 twips is about 1.47 and gives 1. The standard 37.5 is 2.5 and gives
    // 2. A scale of 1.25 turns 30 into 2.5, which gives 2. Scale 2 turns 150 into 20. At 1200 dots
    // an inch, a dot is 1440 / 1200 = 1.2 twips, so 720 twips is 600 dots.
    const std::vector<Case> cases {
        {"whole pixels", Twips::of(screen(15, 15)), 150, 10, 10},
        {"a half goes down to the even pixel", Twips::of(screen(12, 12)), 30, 2, 2},
        {"a half goes up to the even pixel", Twips::of(screen(12, 12)), 90, 8, 8},
        {"below a half", Twips::of(screen(15, 15)), 22, 1, 1},
        {"above a half", Twips::of(screen(15, 15)), 23, 2, 2},
        {"a negative half goes to the even pixel", Twips::of(screen(12, 12)), -30, -2, -2},
        {"each axis has its own size", Twips::of(screen(12, 20)), 60, 5, 3},
        {"a fraction of a twip", Twips::standard(), 37.5, 2, 2},
        {"a screen without size has 15 twips a pixel", Twips::of(screen(0, 0)), 150, 10, 10},
        {"so has one with a negative size", Twips::of(screen(-12, -12)), 150, 10, 10},
        {"a twips value of zero is the fallback too", Twips {0, 0}, 150, 10, 10},
        {"a scale draws a twip on more pixels", Twips::of(screen(15, 15), 1.25), 30, 2, 2},
        {"a scale of zero is no scale", Twips::of(screen(15, 15), 0), 150, 10, 10},
        {"the standard screen at a scale", Twips::standard(2), 150, 20, 20},
        {"a printer's dots", Twips::perDot(1200), 720, 600, 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.twips.toPixelsX(c.value), c.pixelsX) << c.what;
        EXPECT_EQ(c.twips.toPixelsY(c.value), c.pixelsY) << c.what;
    }
}

TEST(Twips, FromPixelsRoundsHalfToEven)
{
    struct Case
    {
        const char* what;
        Twips twips;
        int pixels;
        int twipsX;
    };
    // 12.5 × 3 = 37.5 rounds up to the even 38, and 12.5 × 5 = 62.5 rounds down to the even 62.
    // Zero falls back to 15, giving 30 for 2 pixels.
    const std::vector<Case> cases {
        {"whole twips", Twips::standard(), 7, 105},
        {"a half goes up to the even twip", Twips {12.5, 12.5}, 3, 38},
        {"a half goes down to the even twip", Twips {12.5, 12.5}, 5, 62},
        {"a screen without size has 15 twips a pixel", Twips {0, 0}, 2, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.twips.fromPixelsX(c.pixels), c.twipsX) << c.what;
        // Both axes share one expected value because every case uses the same size across and
        // down.
        EXPECT_EQ(c.twips.fromPixelsY(c.pixels), c.twipsX) << c.what;
    }
}

TEST(Twips, RectanglesAndSizesConvertEachPart)
{
    const Twips twips = Twips::of(screen(12, 15));
    // Across divides by 12 and down by 15. So 30, 30, 90, 150 becomes 2 (from 2.5), 2, 8 (from
    // 7.5) and 10. The size 1056 × 336 becomes 88 × 22 (from 22.4). Going back, 2, 2, 8, 10
    // becomes 24, 30, 96, 150.
    EXPECT_EQ(twips.toPixels(QRect(30, 30, 90, 150)), QRect(2, 2, 8, 10));
    EXPECT_EQ(twips.toPixels(QSize(1056, 336)), QSize(88, 22));
    EXPECT_EQ(twips.fromPixels(QRect(2, 2, 8, 10)), QRect(24, 30, 96, 150));
}
