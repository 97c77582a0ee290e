/*
 * Checks the grid's numbering and keyboard logic as plain functions. CellMap turns clipboard and
 * library cells into numbers 1 to 558, laid in 9 columns of 62 rows, and turns numbers back into
 * cells. fitAxis and fitCaption fit a window and a caption to whole cells. The KeyboardMethods
 * functions move the arrow-key marker, the jump entry and the letter blocks. Several of those
 * calls change both the LetterAnchors and the GridScroll they are given, so the order of calls
 * inside a test matters.
 */
#include "gui/grid/CellMap.h"
#include "gui/grid/GridFit.h"
#include "gui/grid/KeyboardMethods.h"

#include <gtest/gtest.h>
#include <set>

using namespace corvane;

namespace {

// One expected mapping: in the given layout, the cell has this number and the number gives back
// this cell.
struct Placement
{
    bool vertical;
    CellRef cell;
    int number;
};

} // namespace

TEST(CellMap, PlacesBothLayouts)
{
    // Horizontal layout: the clipboard fills rows 0 to 4 of columns 0 to 4, the library fills the
    // other 57 rows of those columns and then whole columns from column 5, and a number is column
    // * 62 + row + 1. So clipboard 7 (column 1, row 2) is 65 and library 285 opens column 5 as
    // 311. Vertical layout: the 25 clipboard cells take 1 to 25 and library index i takes i + 26.
    const std::vector<Placement> cases {
        {false, {CellArea::Clipboard, 7}, 65},
        {false, {CellArea::Clipboard, 0}, 1},
        {false, {CellArea::Clipboard, 24}, 4 * 62 + 5},
        {false, {CellArea::Library, 0}, 6},
        {false, {CellArea::Library, 56}, 62},
        {false, {CellArea::Library, 57}, 68},
        {false, {CellArea::Library, 284}, 5 * 62},
        {false, {CellArea::Library, 285}, 311},
        {false, {CellArea::Library, 532}, 558},
        {true, {CellArea::Clipboard, 0}, 1},
        {true, {CellArea::Clipboard, 24}, 25},
        {true, {CellArea::Library, 0}, 26},
        {true, {CellArea::Library, 36}, 62},
        {true, {CellArea::Library, 37}, 63},
        {true, {CellArea::Library, 532}, 558},
    };
    for (const Placement& placement : cases) {
        const CellMap map(placement.vertical);
        EXPECT_EQ(map.numberOf(placement.cell), placement.number) << placement.vertical << " " << placement.cell.index;
        // Each case is checked both ways, so numberOf and cellAt have to stay inverses of each
        // other.
        EXPECT_EQ(map.cellAt(placement.number), placement.cell) << placement.number;
    }
}

TEST(CellMap, EveryNumberHoldsExactlyOneCellInBothLayouts)
{
    for (const bool vertical : {true, false}) {
        // The map is built in the other layout and switched by layOut, so these checks cover the
        // switch and not only the constructor.
        CellMap map(!vertical);
        map.layOut(vertical);
        std::set<int> numbers;
        for (int k = 0; k < CellMap::ClipboardCells; ++k) {
            numbers.insert(map.numberOf({CellArea::Clipboard, k}));
        }
        for (int k = 0; k < CellMap::LibraryCells; ++k) {
            numbers.insert(map.numberOf({CellArea::Library, k}));
        }
        // 558 distinct numbers from 1 to 558 for all clipboard and library cells show that no
        // number is shared or skipped.
        EXPECT_EQ(numbers.size(), 558U);
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), 558);
        // The code of clipboard cell 3 is 1003 in both layouts.
        EXPECT_EQ(map.code(map.numberOf({CellArea::Clipboard, 3})), 1003);
    }
}

TEST(CellMap, RefusesEverythingOutsideTheGrid)
{
    // A default-built map: numbers outside 1 to 558 give no cell and code -1, and cells past their
    // area's last index or in CellArea::None give number 0.
    const CellMap map;
    for (const int number : {0, -1, 559, 100000}) {
        EXPECT_FALSE(map.cellAt(number).has_value()) << number;
        EXPECT_EQ(map.code(number), -1);
    }
    EXPECT_EQ(map.numberOf({CellArea::Library, 533}), 0);
    EXPECT_EQ(map.numberOf({CellArea::Clipboard, 25}), 0);
    EXPECT_EQ(map.numberOf({CellArea::None, 0}), 0);
    // numberAt takes columns 0 to 8 and rows 0 to 61, so column 9 and row 62 are refused.
    EXPECT_FALSE(CellMap::numberAt({9, 0}).has_value());
    EXPECT_FALSE(CellMap::numberAt({0, 62}).has_value());
}

TEST(GridFit, SnapsToTheNearerNumberOfWholeCells)
{
    struct Case
    {
        int client;
        int limit;
        int visible;
        int correction;
    };
    // Cells of 100 pixels, 9 of them; a negative correction widens the window.
    const std::vector<Case> cases {
        {360, 9, 4, -40},
        {340, 9, 3, 40},
        {400, 9, 4, 0},
        {1000, 9, 10, 100},
        {950, 9, 10, 50},
    };
    for (const Case& c : cases) {
        // Visible cells are the client size over the cell size, rounded to the nearer whole
        // number: 360 gives 3.6, so 4, and 340 gives 3.4, so 3. The correction is what the client
        // must lose to hold min(visible, limit) cells, so 1000 still counts 10 visible cells but
        // is cut by 100 to the limit of 9.
        const AxisFit fit = fitAxis(c.client, 100, 9, c.limit);
        EXPECT_EQ(fit.visibleCells, c.visible) << c.client;
        EXPECT_EQ(fit.correction, c.correction) << c.client;
        EXPECT_EQ(c.client - fit.correction, std::min(c.visible, c.limit) * 100) << c.client;
    }
    // The special views hold at most 36 rows.
    const AxisFit rows = fitAxis(40 * 15, 15, 62, 36);
    // 40 rows fit in 600 pixels, but the limit of 36 takes 60 pixels off the window, while the
    // scroll maximum comes from the 40 counted rows: 62 - 40 = 22.
    EXPECT_EQ(40 * 15 - rows.correction, 36 * 15);
    EXPECT_EQ(rows.scrollMaximum, 22);
}

TEST(GridFit, ShortensCaptionsFromTheRightButNeverBelowTenCharacters)
{
    const auto width = [](const QString& text) { return static_cast<int>(text.size()) * 10; };
    // The sample width function gives 10 pixels a character, and text narrower than the cell comes
    // back unchanged.
    EXPECT_EQ(fitCaption(QStringLiteral("short"), 100, 4, width), QStringLiteral("short"));
    // 9 characters are narrower than the cell: whole.
    EXPECT_EQ(fitCaption(QStringLiteral("123456789"), 100, 4, width), QStringLiteral("123456789"));
    // Wider than the cell: shortened until narrower than the cell less the margin, never below ten.
    EXPECT_EQ(fitCaption(QStringLiteral("abcdefghijklmnop"), 200, 4, width), QStringLiteral("abcdefghijklmnop"));
    // 26 characters are 260 pixels, at least the cell's 200, so characters go while the text is
    // 185 or wider (200 less the margin 15); 18 characters at 180 are the first to pass.
    EXPECT_EQ(fitCaption(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 200, 15, width),
              QStringLiteral("abcdefghijklmnopqr"));
    // 160 pixels against a 50-pixel cell would need cutting far below 46, but the cut stops at ten
    // characters.
    EXPECT_EQ(fitCaption(QStringLiteral("abcdefghijklmnop"), 50, 4, width), QStringLiteral("abcdefghij"));
    // wrappable puts a space between neighbouring characters.
    EXPECT_EQ(wrappable(QStringLiteral("abc")), QStringLiteral("a b c"));
}

TEST(KeyboardMethods, MarkerMovesInsideItsColumnsAndTheGrid)
{
    struct Case
    {
        int from;
        NavKey key;
        int to;
    };
    // Numbers run down each column of 62. Up and Down stay put at a column's top or bottom, and
    // Left and Right stay put in the first or last column. PageUp and PageDown go to the top and
    // bottom of the current column (100 is in column 1, so 63 and 124), Home and End go to 1 and
    // 558, and a start outside 1 to 558 gives 1 whatever the key.
    const std::vector<Case> cases {
        {62, NavKey::Down, 62},
        {62, NavKey::Right, 124},
        {62, NavKey::End, 558},
        {63, NavKey::Up, 63},
        {64, NavKey::Up, 63},
        {100, NavKey::PageUp, 63},
        {100, NavKey::PageDown, 124},
        {100, NavKey::Home, 1},
        {62, NavKey::Left, 62},
        {63, NavKey::Left, 1},
        {496, NavKey::Right, 558},
        {497, NavKey::Right, 497},
        {558, NavKey::Down, 558},
        {0, NavKey::Down, 1},
        {9999, NavKey::Up, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markerAfterKey(c.from, c.key), c.to) << c.from << " " << static_cast<int>(c.key);
    }
}

TEST(KeyboardMethods, ShowingTheMarkerScrollsItIntoTheWindow)
{
    // The six values are the column and row scroll, their maxima (9 - 4 = 5 columns, 62 - 22 = 40
    // rows), and the visible columns and rows.
    GridScroll scroll {0, 0, 5, 40, 4, 22};
    // 558 is column 8, row 61; the least scroll that shows it in 4 columns and 22 rows is column 8
    // - 3 = 5 and row 61 - 21 = 40.
    scrollToMarker(558, scroll);
    EXPECT_EQ(scroll.hScroll, 5);
    EXPECT_EQ(scroll.vScroll, 40);
    // Marker 1 is column 0, row 0, so both scrolls go back to 0.
    scrollToMarker(1, scroll);
    EXPECT_EQ(scroll.hScroll, 0);
    EXPECT_EQ(scroll.vScroll, 0);
    // A number past the grid leaves the row scroll at 0.
    scrollToMarker(100000, scroll);
    EXPECT_EQ(scroll.vScroll, 0);
}

TEST(KeyboardMethods, JumpEntryTakesThreeDigitsInsideTheGrid)
{
    // press gives a number only on the third digit; text() shows the digits typed so far, leading
    // zero kept.
    JumpEntry jump;
    EXPECT_FALSE(jump.press('0'));
    EXPECT_FALSE(jump.press('4'));
    EXPECT_EQ(jump.text(), QStringLiteral("04"));
    // The third digit completes 042, which is 42, and empties the entry for the next jump.
    EXPECT_EQ(jump.press('2'), 42);
    EXPECT_TRUE(jump.isEmpty());
    // Three digits outside 1 to 558 give no number and empty the entry as well.
    for (const char* digits : {"999", "000", "559"}) {
        jump.press(digits[0]);
        jump.press(digits[1]);
        EXPECT_FALSE(jump.press(digits[2])) << digits;
        EXPECT_TRUE(jump.isEmpty());
    }
    jump.press('1');
    // A non-digit gives no number and throws away the digits already typed.
    EXPECT_FALSE(jump.press('A'));
    EXPECT_TRUE(jump.isEmpty());
}

TEST(KeyboardMethods, VerticalLettersStandOnThirtyFiveRowsOfOneColumn)
{
    LetterAnchors anchors;
    anchors.vLetterColumn = 2;
    anchors.vLetterRow = 27;
    // Column 2 from row 27 holds 35 rows, 27 to 61: from 2 * 62 + 27 + 1 down to the column's last
    // number, 3 * 62.
    const std::vector<int> numbers = verticalLetterNumbers(anchors);
    ASSERT_EQ(numbers.size(), 35U);
    EXPECT_EQ(numbers.front(), 2 * 62 + 28);
    EXPECT_EQ(numbers.back(), 3 * 62);
    anchors.vLetterRow = 28;
    // From row 28 the 35 rows would run past row 61, and column 9 is past the grid, so both give
    // no numbers.
    EXPECT_TRUE(verticalLetterNumbers(anchors).empty());
    anchors.vLetterRow = 0;
    anchors.vLetterColumn = 9;
    EXPECT_TRUE(verticalLetterNumbers(anchors).empty());
    // The reset takes the first visible column, 3, and the row scroll 40 held down to 27, the
    // lowest row from which 35 rows still fit.
    resetLetterAnchor(KeyboardMethod::LettersVertical, anchors, GridScroll {3, 40, 5, 40, 4, 22});
    EXPECT_EQ(anchors.vLetterColumn, 3);
    EXPECT_EQ(anchors.vLetterRow, 27);
}

TEST(KeyboardMethods, HorizontalBandHasThreeRowsInWideWindowsAndFiveInNarrowOnes)
{
    LetterAnchors anchors;
    anchors.hLetterRow = 1;
    // With 7 visible columns the band is 3 rows high and spans all 9 columns, listed column by
    // column: rows 0 to 2 of column 0, then column 1 from 63, ending at column 8, row 2.
    GridScroll wide {0, 0, 2, 40, 7, 22};
    std::vector<int> numbers = horizontalLetterNumbers(anchors, wide);
    ASSERT_EQ(numbers.size(), 27U);
    EXPECT_EQ(anchors.bandRows, 3);
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[2], 3);
    EXPECT_EQ(numbers[3], 63);
    EXPECT_EQ(numbers[26], 8 * 62 + 3);

    // With 4 visible columns the band grows to 5 rows and 5 columns, and hLetterColumn is set to 4
    // so that columns 4 to 8 end at the grid's last column, though the scroll starts at column 5.
    GridScroll narrow {5, 0, 5, 40, 4, 22};
    numbers = horizontalLetterNumbers(anchors, narrow);
    ASSERT_EQ(numbers.size(), 25U);
    EXPECT_EQ(anchors.bandRows, 5);
    EXPECT_EQ(anchors.hLetterColumn, 4);
    EXPECT_EQ(numbers.back(), 8 * 62 + 5);
    // hLetterRow 1 gave rows 0 to 4 with five rows, so 59 would reach row 62, past the grid, and
    // gives no numbers.
    anchors.hLetterRow = 59;
    EXPECT_TRUE(horizontalLetterNumbers(anchors, narrow).empty());
}

TEST(KeyboardMethods, LetterKeys)
{
    // Letters A to Z are 0 to 25 and digits 1 to 9 follow as 26 to 34, 35 in all, one for each row
    // of a vertical block; 0 and any other key give -1.
    EXPECT_EQ(letterOfKey('A'), 0);
    EXPECT_EQ(letterOfKey('Z'), 25);
    EXPECT_EQ(letterOfKey('1'), 26);
    EXPECT_EQ(letterOfKey('9'), 34);
    EXPECT_EQ(letterOfKey('0'), -1);
    EXPECT_EQ(letterOfKey(0x1000000), -1);
    // A caption is a space followed by the letter.
    EXPECT_EQ(letterCaption(0), QStringLiteral(" A"));
    EXPECT_EQ(letterCaption(34), QStringLiteral(" 9"));
}

TEST(KeyboardMethods, VerticalLettersFollowTheArrowKeys)
{
    LetterAnchors anchors;
    GridScroll scroll {0, 0, 5, 40, 4, 22};
    // Right inside the window moves the block only.
    EXPECT_EQ(moveVerticalLetters(NavKey::Right, anchors, scroll), LetterChange::Replace);
    EXPECT_EQ(anchors.vLetterColumn, 1);
    anchors.vLetterColumn = 3;
    // From column 3, the last of the 4 visible columns, Right scrolls one column to show column 4.
    EXPECT_EQ(moveVerticalLetters(NavKey::Right, anchors, scroll), LetterChange::Replace);
    EXPECT_EQ(scroll.hScroll, 1);
    EXPECT_EQ(anchors.vLetterColumn, 4);
    // Left in the first visible column at the left edge does nothing.
    anchors.vLetterColumn = 0;
    scroll.hScroll = 0;
    EXPECT_EQ(moveVerticalLetters(NavKey::Left, anchors, scroll), LetterChange::None);
    // Down below the window: the block jumps, nothing scrolls.
    anchors.vLetterRow = 0;
    scroll.vScroll = 30;
    EXPECT_EQ(moveVerticalLetters(NavKey::Down, anchors, scroll), LetterChange::ReplaceOnRelease);
    // The window shows rows 30 to 51, so the block of 35 rows is moved to end at 51 and starts at
    // 51 - 34 = 17.
    EXPECT_EQ(anchors.vLetterRow, 17);
    EXPECT_EQ(scroll.vScroll, 30);
    // Up with the block below the window's top jumps it to the top row.
    anchors.vLetterRow = 27;
    scroll.vScroll = 20;
    EXPECT_EQ(moveVerticalLetters(NavKey::Up, anchors, scroll), LetterChange::ReplaceOnRelease);
    EXPECT_EQ(anchors.vLetterRow, 20);
    EXPECT_EQ(scroll.vScroll, 20);
    // Up with the block at the window's top moves both.
    EXPECT_EQ(moveVerticalLetters(NavKey::Up, anchors, scroll), LetterChange::ReplaceOnRelease);
    EXPECT_EQ(anchors.vLetterRow, 19);
    EXPECT_EQ(scroll.vScroll, 19);
    // Over 100 Down presses the row never passes 27, so the block keeps its 35 rows inside the
    // grid.
    for (int press = 0; press < 100; ++press) {
        moveVerticalLetters(NavKey::Down, anchors, scroll);
        EXPECT_FALSE(verticalLetterNumbers(anchors).empty());
    }
}

TEST(KeyboardMethods, HorizontalBandFollowsTheArrowKeysInsideTheGrid)
{
    LetterAnchors anchors;
    GridScroll scroll {0, 0, 5, 40, 4, 22};
    // This call sets bandRows to 5 for a window of 4 visible columns before any move.
    horizontalLetterNumbers(anchors, scroll);
    for (int press = 0; press < 80; ++press) {
        moveHorizontalLetters(NavKey::Down, anchors, scroll);
        EXPECT_FALSE(horizontalLetterNumbers(anchors, scroll).empty());
    }
    // Down stops at row 58, the last row that keeps the band inside the grid (59 gave no numbers
    // above), and the row scroll stops at its maximum 40.
    EXPECT_EQ(anchors.hLetterRow, 58);
    EXPECT_EQ(scroll.vScroll, 40);
    for (int press = 0; press < 80; ++press) {
        moveHorizontalLetters(NavKey::Up, anchors, scroll);
    }
    // Up stops at row 1 with the row scroll back at 0.
    EXPECT_EQ(anchors.hLetterRow, 1);
    EXPECT_EQ(scroll.vScroll, 0);
}

TEST(KeyboardMethods, AidsComeBackIntoTheWindow)
{
    LetterAnchors anchors;
    int marker = 558;
    GridScroll scroll {1, 10, 5, 40, 4, 22};
    // The window starts at column 1, row 10, so marker 558 is out of view and moves to the
    // top-left visible cell: 1 * 62 + 10 + 1 = 73.
    AidsInView changed = keepKeyboardAidsInView(KeyboardMethod::ArrowKeys, anchors, marker, scroll);
    EXPECT_TRUE(changed.markerMoved);
    EXPECT_EQ(marker, 10 + 62 + 1);
    // A marker already in view is left alone.
    changed = keepKeyboardAidsInView(KeyboardMethod::ArrowKeys, anchors, marker, scroll);
    EXPECT_FALSE(changed.markerMoved);

    anchors.vLetterColumn = 8;
    anchors.vLetterRow = 0;
    scroll.vScroll = 40;
    // Column 8 is past the visible columns 1 to 4 and row 0 is above the window, so the block goes
    // to the first visible column and to the row scroll 40 held down to 27.
    changed = keepKeyboardAidsInView(KeyboardMethod::LettersVertical, anchors, marker, scroll);
    EXPECT_TRUE(changed.lettersMoved);
    EXPECT_EQ(anchors.vLetterColumn, 1);
    EXPECT_EQ(anchors.vLetterRow, 27);
}

TEST(GridFit, ShorteningMatchesCuttingOneCharacterAtATime)
{
    // Uneven widths: every fourth character is wide.
    const auto width = [](const QString& text) {
        int total = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Characters at positions 0, 4, 8 and so on count 13 pixels and the rest count 6.
            total += i % 4 == 0 ? 13 : 6;
        }
        return total;
    };
    const QString caption = QStringLiteral("The quick brown fox jumps over the lazy dog, twice");
    // For every seventh cell width from 40 to 393, fitCaption must match this reference. Only text
    // at least as wide as the cell is cut, one character at a time, while more than ten remain and
    // the text is at least the cell width less the 4-pixel margin.
    for (int cell = 40; cell < 400; cell += 7) {
        QString expected = caption;
        if (width(expected) >= cell) {
            while (expected.size() > 10 && width(expected) >= cell - 4) {
                expected.chop(1);
            }
        }
        EXPECT_EQ(fitCaption(caption, cell, 4, width), expected) << cell;
    }
}
