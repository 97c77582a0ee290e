/*
 * Checks how ClipEditorPlacement turns twips stored in the options into an on-screen rectangle and
 * back, and where it puts the find and replace forms against the editor. Each placement is built
 * from a twips-per-pixel pair. opening takes the options, the screen list and the main window's
 * work area; store writes a window's rectangle and state into the options and reports whether
 * anything changed. formPlace gives the top-left point for a form of a given size.
 */
#include "gui/texteditor/ClipEditorPlacement.h"

#include "foundation/OptionsRecord.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Two 1920 × 1080 screens side by side; the main window's has a 30-pixel panel at the top.
const QList<QRect> Screens {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
// The main screen less its 30-pixel panel: 1920 × 1050 starting at y 30.
const QRect WorkArea(0, 30, 1920, 1050);
// The standard size (11280 × 7410 twips) centred in that work area.
const QRect Centred(584, 308, 752, 494);

OptionsRecord stored(int left, int top, int width, int height, int state = 0)
{
    OptionsRecord options;
    options.editorLeft = left;
    options.editorTop = top;
    options.editorWidth = width;
    options.editorHeight = height;
    options.editorWindowState = static_cast<std::int16_t>(state);
    return options;
}

OptionsRecord maximizedAt(int left, int top, int width, int height)
{
    // Maximized, with a corner stored apart; the cases below show that without a stored normal
    // size it does not reopen maximized.
    OptionsRecord options = stored(left, top, width, height, ClipEditorPlacement::MaximizedState);
    options.editorMaxLeft = 1500;
    options.editorMaxTop = 3000;
    return options;
}

} // namespace

TEST(ClipEditorPlacement, OpensAtTheStoredPlaceOrCentredOnTheMainWindowsScreen)
{
    using Opening = ClipEditorPlacement::Opening;
    struct Case
    {
        const char* what;
        double twipsPerPixel;
        OptionsRecord options;
        std::optional<QRect> workArea;
        Opening expected;
    };
    // At 15 twips, 1500, 3000, 9000 and 6000 give (100, 200, 600, 400), and a left of 30000 gives
    // 2000, on the second screen. At 12 twips, 30 / 12 = 2.5 rounds to 2 and 90 / 12 = 7.5 rounds
    // to 8.
    const std::vector<Case> cases {
        {"the stored place", 15, stored(1500, 3000, 9000, 6000), WorkArea, {QRect(100, 200, 600, 400), false}},
        {"on the second screen", 15, stored(30000, 3000, 9000, 6000), WorkArea, {QRect(2000, 200, 600, 400), false}},
        {"halves of a pixel go to the even one",
         12,
         stored(30, 90, 6000, 4800),
         WorkArea,
         {QRect(2, 8, 500, 400), false}},
        {"nothing stored yet", 15, stored(0, 0, 0, 0), WorkArea, {Centred, false}},
        {"no height stored", 15, stored(1500, 3000, 9000, 0), WorkArea, {Centred, false}},
        {"its centre on no screen", 15, stored(-30000, 3000, 9000, 6000), WorkArea, {Centred, false}},
        {"no screen to centre on", 15, stored(0, 0, 0, 0), std::nullopt, {QRect(0, 0, 752, 494), false}},
        {"maximized: at its corner in the standard size",
         15,
         maximizedAt(1500, 3000, 9000, 6000),
         WorkArea,
         {QRect(100, 200, 752, 494), true}},
        {"maximized without a stored size opens centred, not maximized",
         15,
         maximizedAt(1500, 3000, 0, 0),
         WorkArea,
         {Centred, false}},
    };
    for (const Case& c : cases) {
        const ClipEditorPlacement placement(Twips {c.twipsPerPixel, c.twipsPerPixel});
        EXPECT_EQ(placement.opening(c.options, Screens, c.workArea), c.expected) << c.what;
    }
}

TEST(ClipEditorPlacement, StoresTheWindowsPlaceInTwipsAndSaysWhetherItChanged)
{
    const ClipEditorPlacement placement(Twips {12.5, 12.5});
    using State = ClipEditorPlacement::State;
    OptionsRecord options = stored(1, 2, 3, 4);

    // 3 × 12.5 = 37.5 and 5 × 12.5 = 62.5 round to the even 38 and 62; 800 × 12.5 = 10000 and 600
    // × 12.5 = 7500.
    EXPECT_TRUE(placement.store(options, QRect(3, 5, 800, 600), State::Normal));
    EXPECT_EQ(options.editorLeft, 38); // 37.5 to the even twip
    EXPECT_EQ(options.editorTop, 62); // 62.5 to the even twip
    EXPECT_EQ(options.editorWidth, 10000);
    EXPECT_EQ(options.editorHeight, 7500);
    EXPECT_EQ(options.editorWindowState, 0);
    EXPECT_FALSE(placement.store(options, QRect(3, 5, 800, 600), State::Normal)) << "nothing moved";

    // A maximized window keeps its corner apart and leaves the normal place as it was.
    EXPECT_TRUE(placement.store(options, QRect(0, 0, 1920, 1050), State::Maximized));
    EXPECT_EQ(options.editorWindowState, ClipEditorPlacement::MaximizedState);
    EXPECT_EQ(options.editorMaxLeft, 0);
    EXPECT_EQ(options.editorMaxTop, 0);
    EXPECT_EQ(options.editorLeft, 38);
    EXPECT_EQ(options.editorWidth, 10000);

    // A minimized window keeps the last place.
    const OptionsRecord before = options;
    // Returns false because a minimized window stores nothing.
    EXPECT_FALSE(placement.store(options, QRect(0, 0, 160, 30), State::Minimized));
    EXPECT_EQ(options.editorWidth, before.editorWidth);
    EXPECT_EQ(options.editorWindowState, before.editorWindowState);
}

TEST(ClipEditorPlacement, FindAndReplaceOpenInsideTheEditorsRightEdgeBelowItsTop)
{
    const QRect editor(100, 100, 800, 600); // right edge at 899
    // Both results fit an inset of 60 twips from the right edge and 180 below the top. At 15
    // twips: 899 − 200 − 4 = 695 and 100 + 12 = 112. At 12 twips: 899 − 200 − 5 = 694 and 100 + 15
    // = 115.
    EXPECT_EQ(ClipEditorPlacement(Twips {15, 15}).formPlace(editor, QSize(200, 100)), QPoint(695, 112));
    EXPECT_EQ(ClipEditorPlacement(Twips {12, 12}).formPlace(editor, QSize(200, 100)), QPoint(694, 115));
}
