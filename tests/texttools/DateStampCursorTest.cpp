/*
 * Tests DateStampCursor::move, which maps a focus position and a key to the next focus position in
 * the date-stamp dialog. Positions are named places such as Text, Save and Caption, or numbered
 * cells. The third argument says whether the back link is shown, and Tab and the arrow keys skip
 * the link when it is not. The cases cover tab and back-tab order, arrow moves that stop at edges,
 * paging between groups, and shortcut keys.
 */
#include "texttools/DateStampCursor.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

using namespace DateStampCursor;

TEST(DateStampCursor, TabCycle)
{
    std::vector<int> visited {Text};
    for (int n = 0; n < 8; ++n) {
        // With the back link shown, the Tab order runs Text, Save, Cancel, Caption, ExampleLink,
        // BackLink, cell 0, cell 23, then Text again.
        visited.push_back(move(visited.back(), Key::Tab, true));
    }
    EXPECT_EQ(visited, (std::vector<int> {Text, Save, Cancel, Caption, ExampleLink, BackLink, 0, 23, Text}));
    EXPECT_EQ(move(ExampleLink, Key::Tab, false), 0);
    // Tab from cell 15 goes to 23, and Tab from cell 30 goes to Text, the same as from cells 0 and
    // 23 in the cycle above.
    EXPECT_EQ(move(15, Key::Tab, false), 23);
    EXPECT_EQ(move(30, Key::Tab, false), Text);
}

TEST(DateStampCursor, Moves)
{
    struct Case
    {
        int from;
        Key key;
        bool backShown;
        int to;
    };
    // Moves that would leave the grid keep the position: 10 down, 11 up, 35 down, 27 right and 28
    // left. Among cells from 23 up, Down adds 5 (23 to 28) and Up subtracts 5 (30 to 25). BackTab
    // from cell 7 lands on BackLink only when the link is shown.
    const std::vector<Case> cases {
        {Text, Key::BackTab, false, 23},
        {23, Key::BackTab, false, 4},
        {7, Key::BackTab, false, ExampleLink},
        {7, Key::BackTab, true, BackLink},
        {Caption, Key::BackTab, false, Cancel},
        {3, Key::Down, false, 4},
        {10, Key::Down, false, 10},
        {11, Key::Up, false, 11},
        {20, Key::Down, false, 21},
        {23, Key::Down, false, 28},
        {35, Key::Down, false, 35},
        {30, Key::Up, false, 25},
        {2, Key::Right, false, 13},
        {13, Key::Left, false, 2},
        {6, Key::Right, false, 18},
        {17, Key::Left, false, 6},
        {9, Key::Right, false, 21},
        {22, Key::Left, false, 10},
        {24, Key::Right, false, 25},
        {27, Key::Right, false, 27},
        {28, Key::Left, false, 28},
        {ExampleLink, Key::Right, true, BackLink},
        {ExampleLink, Key::Right, false, ExampleLink},
        {BackLink, Key::Left, true, ExampleLink},
        {3, Key::PageDown, false, 10},
        {ExampleLink, Key::PageDown, false, 10},
        {15, Key::PageDown, false, 22},
        {BackLink, Key::PageDown, true, 22},
        {Save, Key::PageDown, false, 23},
        {3, Key::PageUp, false, ExampleLink},
        {15, Key::PageUp, true, BackLink},
        {15, Key::PageUp, false, 11},
        {31, Key::PageUp, false, Save},
        {12, Key::Home, false, Text},
        {Save, Key::End, false, 37},
        {Text, Key::ToggleTextCaption, false, Caption},
        {Caption, Key::ToggleTextCaption, false, Text},
        {Save, Key::Colours, false, 23},
        {Text, Key::Codes, false, 4},
        // Arrow, page, Home and End keys stay with the text and caption boxes.
        {Text, Key::Down, false, Text},
        {Caption, Key::End, false, Caption},
        {Caption, Key::Tab, false, ExampleLink},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(move(c.from, c.key, c.backShown), c.to) << "from " << c.from << " key " << static_cast<int>(c.key);
    }
}

} // namespace
} // namespace corvane
