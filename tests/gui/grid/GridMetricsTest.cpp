/*
 * Checks that GridMetrics::at turns twips-per-pixel factors into pixel sizes: each size divides
 * its twips by the factor of its own axis and rounds halves to the even pixel. The cases cover 15
 * and 12 twips a pixel, a factor that lands on halves, and a coarse factor where the minimums take
 * over. The last two tests check the split between the axes and the pointing-hand rectangle.
 */
#include "gui/grid/GridMetrics.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(GridMetrics, EverySizeComesFromItsTwipsWithTheOneRoundingRule)
{
    struct Case
    {
        const char* name;
        double twipsPerPixel;
        int cellWidth;
        int cellHeight;
        int rowPitch;
        int slotWidth;
        int dragDistance;
        int buttonHeight;
        QSize jumpEntry;
        QSize offLabel;
        int fontPixels;
    };
    // At 15 twips a pixel the cell is 152 by 16, that is 2280 by 240 twips, and at 12 those give
    // 190 and 20. The jump entry's 450 twips give 37.5 at 12, rounded to the even 38, and at 200
    // the button's 300 twips give 1.5, rounded to the even 2. In every case rowPitch is one pixel
    // less than cellHeight, down to 0 for a 1-pixel cell.
    const std::vector<Case> cases {
        {"96 dots an inch", 15.0, 152, 16, 15, 24, 3, 20, QSize(152, 30), QSize(51, 41), 10},
        {"120 dots an inch", 12.0, 190, 20, 19, 30, 4, 25, QSize(190, 38), QSize(64, 51), 13},
        // 2280 / 16 and 360 / 16 end in a half: they go to the even pixel, not up.
        {"halves go to the even pixel", 16.0, 142, 15, 14, 22, 3, 19, QSize(142, 28), QSize(48, 38), 10},
        // A drag needs at least a pixel, and the font stays readable, however coarse the screen.
        {"a very coarse screen", 200.0, 11, 1, 0, 2, 1, 2, QSize(11, 2), QSize(4, 3), 8},
    };
    for (const Case& c : cases) {
        const GridMetrics metrics = GridMetrics::at(Twips {c.twipsPerPixel, c.twipsPerPixel});
        EXPECT_EQ(metrics.cellWidth, c.cellWidth) << c.name;
        EXPECT_EQ(metrics.cellHeight, c.cellHeight) << c.name;
        EXPECT_EQ(metrics.rowPitch, c.rowPitch) << c.name;
        EXPECT_EQ(metrics.slotWidth, c.slotWidth) << c.name;
        EXPECT_EQ(metrics.dragDistance, c.dragDistance) << c.name;
        EXPECT_EQ(metrics.buttons.height, c.buttonHeight) << c.name;
        EXPECT_EQ(metrics.jumpEntry, c.jumpEntry) << c.name;
        EXPECT_EQ(metrics.offLabel, c.offLabel) << c.name;
        EXPECT_EQ(metrics.fontPixels, c.fontPixels) << c.name;
    }
}

TEST(GridMetrics, WidthAndHeightFollowTheirOwnAxis)
{
    // Twips {12, 15} sets the two factors apart: widths use 12 (2280 / 12 = 190) and heights use
    // 15 (240 / 15 = 16).
    const GridMetrics metrics = GridMetrics::at(Twips {12.0, 15.0});
    EXPECT_EQ(metrics.cellWidth, 190);
    EXPECT_EQ(metrics.cellHeight, 16);
    EXPECT_EQ(metrics.buttons.standard, 32);
    EXPECT_EQ(metrics.buttons.height, 20);
    EXPECT_EQ(metrics.jumpEntry, QSize(190, 30));
}

TEST(GridMetrics, AHandPointsFromTheRightEndOfACellAtItsMiddle)
{
    const GridMetrics metrics = GridMetrics::at(Twips {});
    EXPECT_EQ(metrics.fingerSize(), QSize(24, 14));
    // The hand's x is the cell's right edge, 100 + 152, less the hand's width 24, which gives 228;
    // its top stays at the cell's 45.
    EXPECT_EQ(metrics.fingerAt(QRect(100, 45, 152, 16)), QRect(228, 45, 24, 14));
}
