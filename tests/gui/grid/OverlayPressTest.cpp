/*
 * Checks which overlay of the cell grid takes a mouse press, where the number box lies, and how
 * the bookmark finger is placed, dragged, clamped and removed, all against fixed pixel positions.
 * GridOverlays is built from metrics, a scrolled geometry and an empty CellMap, and press() gets a
 * point, a button and an OverlayState that names the overlays shown. BookmarkFinger must be placed
 * beside a cell before rect() returns a rectangle, and it must be grabbed before dragTo() moves
 * it.
 */
#include "foundation/ViewRecord.h"
#include "gui/grid/BookmarkFinger.h"
#include "gui/grid/GridOverlays.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using Target = OverlayPress::Target;

// Keeps the metrics' cell width, cell height and row pitch, uses an 800 x 600 view, and passes 0
// and then vScroll as the last two values, so each case chooses only how far down the grid is
// scrolled.
GridGeometry scrolledTo(const GridMetrics& metrics, int vScroll)
{
    return GridGeometry {metrics.cellWidth, metrics.cellHeight, metrics.rowPitch, QSize(800, 600), 0, vScroll};
}

} // namespace

// At 15 twips a pixel with the vertical layout scrolled down ten rows, the clipboard area's "Off" (on cell 11)
// lies under the jump entry at the top left, and the label of macro slot 12 stands at column 1, row 2.
TEST(GridOverlays, APressGoesToTheTopmostOverlayUnderIt)
{
    // One press: the scroll, the overlays shown, where the press happens and with which button,
    // and the target and label number expected. Cases that expect a default-constructed
    // OverlayPress are the ones where no overlay takes the press.
    struct Case
    {
        const char* name;
        int vScroll;
        OverlayState shown;
        QPoint point;
        Qt::MouseButton button;
        OverlayPress expected;
    };
    // Each bookmark is 24 x 14 and contains the point its cases press. For example, (60, 50) lies
    // inside 55..78 by 45..58, so the case shows which of two overlapping overlays wins.
    const QRect bookmarkUnderOff(55, 45, 24, 14);
    const QRect bookmarkUnderHistoryOff(55, 228, 24, 14);
    const QRect bookmarkOverLabel(160, 32, 24, 14);
    const std::vector<Case> cases {
        {"the jump entry over the Off label",
         10,
         {.jumpEntry = true, .captureOffLabel = true},
         {60, 20},
         Qt::LeftButton,
         {Target::JumpEntry}},
        {"the Off label alone", 10, {.captureOffLabel = true}, {60, 20}, Qt::LeftButton, {Target::CaptureOffLabel}},
        {"the Off label over the bookmark",
         10,
         {.captureOffLabel = true, .bookmark = bookmarkUnderOff},
         {60, 50},
         Qt::LeftButton,
         {Target::CaptureOffLabel}},
        {"the bookmark once capture is on",
         10,
         {.bookmark = bookmarkUnderOff},
         {60, 50},
         Qt::LeftButton,
         {Target::Bookmark}},
        {"the history sheet's Off over the bookmark",
         10,
         {.historyOffLabel = true, .bookmark = bookmarkUnderHistoryOff},
         {60, 230},
         Qt::LeftButton,
         {Target::HistoryOffLabel}},
        {"the bookmark over a macro label",
         10,
         {.bookmark = bookmarkOverLabel, .viewIndex = ViewRecord::MacroView},
         {165, 35},
         Qt::LeftButton,
         {Target::Bookmark}},
        {"the right button does not take the bookmark: the label below is edited",
         10,
         {.bookmark = bookmarkOverLabel, .viewIndex = ViewRecord::MacroView},
         {165, 35},
         Qt::RightButton,
         {Target::MacroLabel, 12}},
        {"a key combination of view 9 is only read",
         10,
         {.viewIndex = ViewRecord::HotKeyView},
         {165, 35},
         Qt::LeftButton,
         {Target::HotKeyLabel, 12}},
        {"a block's heading in view 10 is only read",
         0,
         {.viewIndex = ViewRecord::MacroView},
         {165, 5},
         Qt::LeftButton,
         {Target::HotKeyLabel, 0}},
        {"outside views 9 and 10 a label's place is a cell", 10, {}, {165, 35}, Qt::LeftButton, {}},
        {"an overlay not shown takes nothing", 10, {}, {60, 20}, Qt::LeftButton, {}},
    };
    const GridMetrics metrics = GridMetrics::at(Twips {});
    const CellMap map;
    for (const Case& c : cases) {
        // The overlays are built fresh for each case because their geometry depends on the case's
        // scroll.
        const GridOverlays overlays(metrics, scrolledTo(metrics, c.vScroll), map);
        const OverlayPress press = overlays.press(c.point, c.button, c.shown);
        EXPECT_EQ(press.target, c.expected.target) << c.name;
        EXPECT_EQ(press.label, c.expected.label) << c.name;
    }
}

TEST(GridOverlays, TheNumberBoxIsTheLeftOfTheCellUnderThePoint)
{
    const GridMetrics metrics = GridMetrics::at(Twips {});
    const CellMap map;
    const GridOverlays overlays(metrics, scrolledTo(metrics, 10), map);
    // (10, 20) falls in the box that spans x 0 to 23 and y 15 to 30. x 30 lies right of its
    // 24-pixel width, and the point at y -3 gets no box either.
    EXPECT_EQ(overlays.numberLabelAt({10, 20}), QRect(0, 15, 24, 16));
    EXPECT_EQ(overlays.numberLabelAt({30, 20}), std::nullopt);
    EXPECT_EQ(overlays.numberLabelAt({10, -3}), std::nullopt);
}

// Library cell 0 is at (0, 375) unscrolled and the last library cell at (1216, 915); the finger is 24 x 14.
TEST(BookmarkFinger, IsDraggedByTheMouseButKeptOverTheGrid)
{
    const GridMetrics metrics = GridMetrics::at(Twips {});
    const QRect firstCell(0, 375, 152, 16);
    const QRect lastCell(1216, 915, 152, 16);
    struct Case
    {
        const char* name;
        std::vector<QPoint> moves;
        QPoint topLeft;
    };
    const std::vector<Case> cases {
        {"it follows the mouse", {{160, 420}}, {158, 415}},
        {"its left edge stops at the grid's", {{-500, 410}}, {0, 405}},
        {"held at the left edge, it moves back as soon as the mouse does", {{-500, 380}, {-400, 380}}, {100, 375}},
        {"a little above the grid at most", {{130, -200}}, {128, -4}},
        {"no further right or down than the last cell", {{5000, 5000}}, {1344, 915}},
    };
    for (const Case& c : cases) {
        BookmarkFinger finger;
        // Placed beside the first cell, the finger sits at the right end inside it: x 152 - 24 =
        // 128, at the cell's top, 375. The grab at (130, 380) is then 2 right of the finger's
        // corner and 5 below it.
        finger.placeBeside(firstCell, metrics);
        ASSERT_EQ(finger.rect({}, metrics), QRect(128, 375, 24, 14)) << c.name;
        finger.grab({130, 380});
        // Each move shifts the finger by how far the mouse moved since the last move, then clamps
        // it. First case: 128 + 30 = 158 and 375 + 40 = 415. Third case: -500 pins x at 0, and the
        // next move of 100 brings it to 100, not to -402. Right and bottom stop at 1216 + 152 - 24
        // = 1344 and at 915, and the top stops at -4.
        for (const QPoint move : c.moves) {
            finger.dragTo(move, lastCell, metrics);
        }
        EXPECT_EQ(finger.rect({}, metrics), QRect(c.topLeft, QSize(24, 14))) << c.name;
    }
}

TEST(BookmarkFinger, ScrollsWithTheCellsAndMovesOnlyWhileHeld)
{
    const GridMetrics metrics = GridMetrics::at(Twips {});
    const QRect lastCell(1216, 915, 152, 16);
    BookmarkFinger finger;
    EXPECT_EQ(finger.rect({}, metrics), std::nullopt);
    finger.placeBeside(QRect(0, 375, 152, 16), metrics);
    // rect() subtracts the scroll offset it is given: 128 - 152 = -24 and 375 - 150 = 225.
    EXPECT_EQ(finger.rect({152, 150}, metrics), QRect(-24, 225, 24, 14));
    // Not held: the mouse passes over it.
    finger.dragTo({200, 200}, lastCell, metrics);
    EXPECT_FALSE(finger.isDragged());
    EXPECT_FALSE(finger.release());
    finger.grab({130, 380});
    EXPECT_TRUE(finger.isDragged());
    // After grab(), release() returns true and ends the drag, so the next move leaves the finger
    // at (128, 375).
    EXPECT_TRUE(finger.release());
    finger.dragTo({200, 200}, lastCell, metrics);
    EXPECT_EQ(finger.rect({}, metrics), QRect(128, 375, 24, 14));
    // Switched off while held, it is gone and the release is still the finger's.
    finger.grab({130, 380});
    finger.remove();
    EXPECT_FALSE(finger.isDragged());
    EXPECT_EQ(finger.rect({}, metrics), std::nullopt);
    EXPECT_TRUE(finger.release());
}
