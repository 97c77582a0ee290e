/*
 * Table tests for pure placement functions, with no widgets involved. placePreview turns a
 * PreviewScene (view choice, window and cursor in twips, bar sizes, work area, screens, preview
 * size, manual place) into a PreviewPlace action and top-left point. touchedEdges, edgeStep and
 * cursorLeftStrip work in pixels and decide when and where the edge strip appears and when it
 * closes.
 */
#include "gui/preview/PreviewPlacement.h"

#include "gui/preview/EdgeStrip.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A 1920 × 1080 screen in twips with a 30-pixel panel at the top, a second one of the same size left of it.
const QRect Primary(0, 0, 28800, 16200);
// The 30-pixel panel is 450 twips at 15 twips per pixel, so the work area starts at 450 and is
// 16200 - 450 = 15750 high.
const QRect WorkArea(0, 450, 28800, 15750);
const QRect LeftScreen(-28800, 0, 28800, 16200);
const QSize Preview(4980, 3405);

// Fills a scene with fixed bar and border sizes, the mouse over the main window, and a manual
// place of 60, 60. Cases then change single fields on the returned copy.
PreviewScene sceneWith(int choice, QRect window, QPoint cursor, int columns = 5)
{
    PreviewScene scene;
    scene.choice = choice;
    scene.overMainWindow = true;
    scene.cursor = cursor;
    scene.window = window;
    scene.titleBar = 300;
    scene.border = 60;
    scene.menuBar = 285;
    scene.visibleColumns = columns;
    scene.workArea = WorkArea;
    scene.screens = {Primary, LeftScreen};
    scene.preview = Preview;
    scene.manual = {60, 60};
    return scene;
}

PreviewPlace shownAt(int left, int top)
{
    return {PreviewPlace::Action::Show, {left, top}};
}

struct PlacementCase
{
    const char* what;
    PreviewScene scene;
    PreviewPlace expected;
};

} // namespace

TEST(PreviewPlacement, EachChoicePlacesThePreviewOrLeavesIt)
{
    const QRect wide(6000, 3000, 12000, 9000); // more than three columns
    const QRect narrow(21000, 3000, 7500, 9000); // three columns at the right edge
    const QRect low(6000, 13500, 12000, 2500);
    // The top of the window's cells: 3000 + 300 + 60 + 285 + 60 = 3705. Window-corner placements
    // put the preview's top here.
    const int cellsTop = 3000 + 300 + 60 + 285 + 60;
    // 28800 - 4980 - 60 = 23760 leaves the preview's right edge 60 twips inside the screen's right
    // edge.
    const int rightCorner = 28800 - 4980 - 60;

    PreviewScene frozen = sceneWith(ViewerChoice::TopCorners, wide, {7000, 5000});
    frozen.freeze = true;
    PreviewScene offScreens = sceneWith(ViewerChoice::Manual, wide, {7000, 5000});
    offScreens.manual = {90000, -40000};
    PreviewScene onLeftScreen = sceneWith(ViewerChoice::Manual, wide, {7000, 5000});
    onLeftScreen.manual = {-20000, 2000};
    PreviewScene away = sceneWith(ViewerChoice::WindowCorners, wide, {25000, 15000});
    away.overMainWindow = false;
    PreviewScene overItself = sceneWith(ViewerChoice::ScreenCorners, wide, {rightCorner + 100, 600});
    overItself.overMainWindow = false;
    overItself.overPreview = true;
    PreviewScene overItselfElsewhere = overItself;
    overItselfElsewhere.choice = ViewerChoice::WindowCorners;
    PreviewScene pickWhileOff = sceneWith(ViewerChoice::Off, wide, {7000, 5000});
    pickWhileOff.picturePickPending = true;
    // The window's top at 900 leaves only 450 twips of work area above it, less than the preview's
    // 3405. Top corners therefore falls back to the screen top at 450 + 60 = 510. The window's
    // middle is 6600, so the cursor at 3000 is in the left half and the one at 9000 is in the
    // right half.
    PreviewScene noRoomAbove = sceneWith(ViewerChoice::TopCorners, QRect(600, 900, 12000, 9000), {3000, 5000});
    PreviewScene noRoomAboveRightHalf = noRoomAbove;
    noRoomAboveRightHalf.cursor = {9000, 5000};

    // Worked values: right part 6000 + 12000 - 4980 - 60 = 12960; left part 6060; low window top
    // 450 + 15750 - 3405 - 60 = 12735; left of the narrow window 21000 - 4980 - 120 = 15900; right
    // of it 3000 + 7500 + 120 = 10620. The last case expects a left of 0, the primary screen's
    // left edge.
    const std::vector<PlacementCase> cases {
        {"off", sceneWith(ViewerChoice::Off, wide, {7000, 5000}), {}},
        {"Ctrl held keeps it", frozen, {}},
        {"mouse away from the window hides it", away, {PreviewPlace::Action::Hide, {}}},
        {"window corners, mouse in the left half: right part",
         sceneWith(1, wide, {7000, 5000}),
         shownAt(6000 + 12000 - 4980 - 60, cellsTop)},
        {"window corners, mouse in the right half: left part",
         sceneWith(1, wide, {15000, 5000}),
         shownAt(6000 + 60, cellsTop)},
        {"window corners, low window: above the screen bottom",
         sceneWith(1, low, {7000, 14000}),
         shownAt(6000 + 12000 - 4980 - 60, 450 + 15750 - 3405 - 60)},
        {"window corners, narrow window at the right edge: left of it",
         sceneWith(1, narrow, {22000, 5000}, 3),
         shownAt(21000 - 4980 - 60 - 60, cellsTop)},
        {"window corners, narrow window with room: right of it",
         sceneWith(1, QRect(3000, 3000, 7500, 9000), {4000, 5000}, 3),
         shownAt(3000 + 7500 + 60 + 60, cellsTop)},
        {"top corners, room above the window: top right",
         sceneWith(2, QRect(6000, 6000, 12000, 9000), {15000, 8000}),
         shownAt(rightCorner, 450 + 60)},
        {"top corners, no room above, mouse in the left half: top right", noRoomAbove, shownAt(rightCorner, 510)},
        {"top corners, no room above, mouse in the right half: top left", noRoomAboveRightHalf, shownAt(60, 510)},
        {"manual", sceneWith(ViewerChoice::Manual, wide, {7000, 5000}), shownAt(60, 60)},
        {"manual, on the second screen", onLeftScreen, shownAt(-20000, 2000)},
        {"manual, off every screen: on the work area", offScreens, shownAt(60, 510)},
        {"screen corners: top right", sceneWith(4, wide, {7000, 5000}), shownAt(rightCorner, 510)},
        {"screen corners, mouse where it would be: top left",
         sceneWith(4, wide, {rightCorner + 100, 600}),
         shownAt(60, 510)},
        {"screen corners, mouse over the preview keeps it up", overItself, shownAt(60, 510)},
        {"other choices hide it when the mouse is over it", overItselfElsewhere, {PreviewPlace::Action::Hide, {}}},
        {"a picture pick shows it although the view has it off",
         pickWhileOff,
         shownAt(6000 + 12000 - 4980 - 60, cellsTop)},
        {"a window over the screen's left edge: the preview stays on the screen",
         sceneWith(1, QRect(-9000, 3000, 12000, 9000), {2500, 5000}),
         shownAt(0, cellsTop)},
    };
    // Cases that expect {} compare against a default-constructed PreviewPlace.
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(placePreview(c.scene), c.expected) << c.what;
    }
}

namespace {

struct EdgeCase
{
    const char* what;
    QPoint cursor;
    int edges;
    QPoint topLeft;
};

} // namespace

TEST(EdgeStrip, TouchesAnEdgeButNotACorner)
{
    EdgeScene scene;
    // Pixels: the main screen at the origin, and a smaller screen to its left. The two share x =
    // 0, so that line is not an outer edge.
    scene.screens = {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
    scene.pixelsPerInch = 96;
    scene.top = true;
    scene.left = true;
    scene.right = true;
    scene.bottom = false;
    // The strip is centred on the cursor along the edge. At y 500 its top is 500 - 22 / 2 = 489,
    // at x 900 its left is 900 - 70 / 2 = 865, and on the right edge its left is 1919 + 1 - 70 =
    // 1850.
    scene.strip = {70, 22};
    // At 96 pixels per inch, a cursor 90 pixels below the top-right corner is within an inch of it
    // and gets no strip. At 96 it gets a strip whose top is 96 - 11 = 85.
    const std::vector<EdgeCase> cases {
        {"left edge, centred on the cursor", {-1280, 500}, 1, {-1280, 489}},
        {"left edge of the main screen is not a screen edge here", {0, 500}, 0, {}},
        {"top edge", {900, 0}, 1, {865, 0}},
        {"right edge", {1919, 500}, 1, {1919 + 1 - 70, 489}},
        {"bottom edge not checked", {900, 1079}, 0, {}},
        {"top left corner", {-1280, 0}, 0, {}},
        {"within an inch of a corner", {1919, 90}, 0, {}},
        {"an inch from the corner", {1919, 96}, 1, {1850, 85}},
        {"inside the screen", {900, 500}, 0, {}},
        {"off every screen", {-2000, 2000}, 0, {}},
    };
    for (const EdgeCase& c : cases) {
        scene.cursor = c.cursor;
        const EdgeTouch touch = touchedEdges(scene);
        EXPECT_EQ(touch.edges, c.edges) << c.what;
        if (c.edges > 0) {
            EXPECT_EQ(touch.topLeft, c.topLeft) << c.what;
        }
    }
}

TEST(EdgeStrip, TheDelayWantsTheEdgeStillTouchedASecondLater)
{
    struct StepCase
    {
        int edges;
        bool delay;
        bool secondPass;
        EdgeStep step;
    };
    // With the delay on, a touched edge first asks for a wait. It shows only on the second pass,
    // and only if the edge is still touched then.
    const std::vector<StepCase> cases {
        {0, false, false, EdgeStep::Nothing},
        {1, false, false, EdgeStep::Show},
        {0, true, false, EdgeStep::Nothing},
        {1, true, false, EdgeStep::WaitAndRecheck},
        {1, true, true, EdgeStep::Show},
        {0, true, true, EdgeStep::Nothing},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(edgeStep(c.edges, c.delay, c.secondPass), c.step) << c.edges << c.delay << c.secondPass;
    }
}

TEST(EdgeStrip, ClosesOnlyBeyondTheMargin)
{
    // With a margin of 7, x 75 and y 484 lie within 7 pixels of the strip, which spans x 0 to 69
    // and y 489 to 510. x 78 and y 520 lie farther out.
    const QRect strip(0, 489, 70, 22);
    EXPECT_FALSE(cursorLeftStrip(strip, {75, 500}, 7));
    EXPECT_FALSE(cursorLeftStrip(strip, {30, 484}, 7));
    EXPECT_TRUE(cursorLeftStrip(strip, {78, 500}, 7));
    EXPECT_TRUE(cursorLeftStrip(strip, {30, 520}, 7));
}
