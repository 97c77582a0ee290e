/*
 * Covers the hover overlay, the row of buttons laid beside a hovered cell, the labels of the
 * special views, and the mapping between window points and grid positions. ButtonOverlay keeps the
 * hovered cell between calls and reports only changes from hover(), so its cases run in order on
 * one object. layOutCellButtons, SpecialViewLabels and GridGeometry are checked as functions of
 * their inputs.
 */
#include "capture/HotKeyClipTable.h"
#include "capture/SpecialButtons.h"
#include "foundation/ViewRecord.h"
#include "gui/grid/ButtonOverlay.h"
#include "gui/grid/GridGeometry.h"
#include "gui/grid/SpecialViewLabels.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(ButtonOverlay, AHoveredCellIsHoveredAfreshOnceTheMouseHasLeftTheGrid)
{
    using Hover = ButtonOverlay::Hover;
    enum class Step { Move, Leave };
    struct Case
    {
        Step step;
        CellRef cell;
        bool empty;
        bool selected;
        Hover expected;
        CellRef hoveredAfter;
    };
    const CellRef clip {CellArea::Library, 3};
    const CellRef other {CellArea::Clipboard, 0};
    const CellRef empty {CellArea::Library, 40};
    // Hovering the same cell again reports None. After pointerLeft the same cell reports Cell once
    // more, though hovered() never changed. An empty cell reports Area and records index -1 in its
    // area, so a second empty cell of that area reports None.
    const std::vector<Case> cases {
        {Step::Move, clip, false, false, Hover::Cell, clip},
        {Step::Move, clip, false, false, Hover::None, clip},
        // The clip may have changed while the mouse was away: its buttons are laid again.
        {Step::Leave, {}, false, false, Hover::None, clip},
        {Step::Move, clip, false, false, Hover::Cell, clip},
        {Step::Move, clip, false, false, Hover::None, clip},
        {Step::Move, empty, true, false, Hover::Area, {CellArea::Library, -1}},
        {Step::Move, {CellArea::Library, 41}, true, false, Hover::None, {CellArea::Library, -1}},
        {Step::Move, other, false, false, Hover::Cell, other},
        // A selected cell previews but keeps the hover where it was.
        {Step::Move, clip, false, true, Hover::Selected, other},
        {Step::Move, {}, false, false, Hover::None, other},
    };
    // One overlay runs through every row, so each row's result depends on the rows before it.
    ButtonOverlay overlay;
    int row = 0;
    for (const Case& c : cases) {
        if (c.step == Step::Leave) {
            overlay.pointerLeft();
        } else {
            EXPECT_EQ(overlay.hover(c.cell, c.empty, c.selected), c.expected) << row;
        }
        EXPECT_EQ(overlay.hovered(), c.hoveredAfter) << row;
        ++row;
    }
}

TEST(ButtonOverlay, ButtonsGoWhenAnotherCellIsHovered)
{
    ButtonOverlay overlay;
    overlay.hover({CellArea::Library, 1}, false, false);
    overlay.setButtons({{CellButton::Run, QRect(0, 0, 10, 10)}});
    EXPECT_TRUE(overlay.isShown(CellButton::Run));
    EXPECT_FALSE(overlay.isShown(CellButton::Open));
    // Hovering a different cell drops the buttons laid for the last one, so they have to be laid
    // again for the new cell.
    overlay.hover({CellArea::Library, 2}, false, false);
    EXPECT_FALSE(overlay.isShown(CellButton::Run));
}

TEST(CellButtons, AreLaidFromTheCellsRightEdgeLeftwards)
{
    // Ordinary buttons are 26 wide, Run is 30, and all are 20 high; pictureFrame 80 is the span
    // the picture buttons take.
    ButtonSizes sizes;
    sizes.standard = 26;
    sizes.open = 34;
    sizes.run = 30;
    sizes.height = 20;
    sizes.pictureFrame = 80;
    // Setting all four view flags to -1 enables every text button; Uc and Lc both follow bUcLc.
    ViewRecord everything;
    everything.bff = -1;
    everything.bDos = -1;
    everything.bUcLc = -1;
    everything.bTxt = -1;
    SpecialButtonChoice run;
    run.run = true;
    SpecialButtonChoice found;
    found.dial = true;
    found.net = true;
    // A cell whose right edge is at 352 and whose bottom edge ends at 116.
    const QRect cell(200, 100, 152, 16);
    struct Case
    {
        const char* name;
        QRect cell;
        HoveredClip clip;
        SpecialButtonChoice choice;
        ViewRecord view;
        int bottomLimit;
        std::vector<PlacedButton> expected;
    };
    // Picture buttons are squares of the button height and start pictureFrame left of the right
    // edge: 352 - 80 = 272, then 292, 312 and 332. Text buttons go leftwards from the edge: FF at
    // 352 - 26 = 326, each next one 26 further left, and Run, 30 wide, at 222 - 30 = 192.
    const std::vector<Case> cases {
        {"a picture gets the four picture buttons",
         cell,
         {true, {}},
         {},
         ViewRecord {},
         1000,
         {{CellButton::Pic1, QRect(272, 100, 20, 20)},
          {CellButton::Pic2, QRect(292, 100, 20, 20)},
          {CellButton::Pic3, QRect(312, 100, 20, 20)},
          {CellButton::Pic4, QRect(332, 100, 20, 20)}}},
        {"every enabled button, Run last",
         cell,
         {false, QStringLiteral("c:\\tools\\go.exe")},
         run,
         everything,
         1000,
         {{CellButton::FF, QRect(326, 100, 26, 20)},
          {CellButton::Dos, QRect(300, 100, 26, 20)},
          {CellButton::Lc, QRect(274, 100, 26, 20)},
          {CellButton::Uc, QRect(248, 100, 26, 20)},
          {CellButton::Txt, QRect(222, 100, 26, 20)},
          {CellButton::Run, QRect(192, 100, 30, 20)}}},
        {"recognised text near the bottom",
         cell,
         {false, QStringLiteral("call 555 1234 or see example.com")},
         found,
         ViewRecord {},
         110,
         {{CellButton::Dial, QRect(326, 96, 26, 20)}, {CellButton::Net, QRect(300, 96, 26, 20)}}},
        {"a row wider than a cell at the left edge moves right",
         QRect(0, 0, 100, 16),
         {false, QStringLiteral("c:\\tools\\go.exe")},
         run,
         everything,
         1000,
         {{CellButton::FF, QRect(134, 0, 26, 20)},
          {CellButton::Dos, QRect(108, 0, 26, 20)},
          {CellButton::Lc, QRect(82, 0, 26, 20)},
          {CellButton::Uc, QRect(56, 0, 26, 20)},
          {CellButton::Txt, QRect(30, 0, 26, 20)},
          {CellButton::Run, QRect(0, 0, 30, 20)}}},
        {"no buttons on a clip that cannot be shown",
         cell,
         {false, QStringLiteral("Unable to display this format.")},
         found,
         everything,
         1000,
         {}},
    };
    for (const Case& c : cases) {
        // Placed at the cell's top, the buttons would reach 120, past the limit 110, so they end
        // at the cell's bottom instead: 116 - 20 = 96. At the left edge the row is 5 * 26 + 30 =
        // 160 wide and would begin at 100 - 160 = -60, so it is shifted right by 60 to start at 0.
        // A clip showing the cannot-display text gets no buttons whatever the choice and view.
        const std::vector<PlacedButton> placed
            = layOutCellButtons(c.cell, c.clip, c.choice, c.view, sizes, c.bottomLimit, 0);
        // Order is checked too: text buttons come rightmost first and Run last.
        ASSERT_EQ(placed.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].button, c.expected[i].button) << c.name << " " << i;
            EXPECT_EQ(placed[i].rect, c.expected[i].rect) << c.name << " " << i;
        }
    }
}

TEST(SpecialViewLabels, StandLeftOfTheirCellsAndAreFoundThere)
{
    for (const bool vertical : {true, false}) {
        const CellMap map(vertical);
        int placed = 0;
        for (int label = 0; label < SpecialViewLabels::Count; ++label) {
            const auto position = SpecialViewLabels::position(label, map);
            if (!position) {
                continue;
            }
            ++placed;
            EXPECT_EQ(SpecialViewLabels::labelAt(*position, ViewRecord::MacroView, map), label) << label;
            // For view number 0 labelAt answers -1 even at a label's own position.
            EXPECT_EQ(SpecialViewLabels::labelAt(*position, 0, map), -1) << label;
        }
        EXPECT_EQ(placed, SpecialViewLabels::Count) << vertical;
    }
    // Labels stand one column left of their cell, on the same row.
    const CellMap vertical;
    // Label 1 belongs to library cell 100, cell number 126: column 2, row 1.
    EXPECT_EQ(SpecialViewLabels::position(1, vertical), (GridPosition {1, 1}));
    // Beside cell 135, past the block, is no label.
    EXPECT_EQ(SpecialViewLabels::labelAt({1, 36}, ViewRecord::HotKeyView, vertical), -1);
    // Column 8 is the grid's last column, so no cell stands right of it to own a label.
    EXPECT_EQ(SpecialViewLabels::labelAt({8, 0}, ViewRecord::HotKeyView, vertical), -1);
}

TEST(SpecialViewLabels, ViewTenNamesItsMacroSlots)
{
    QStringList names;
    for (int label = 0; label < SpecialViewLabels::Count; ++label) {
        // Name i belongs to label i, so text() shows which entry it picked.
        names.append(QStringLiteral("m%1").arg(label));
    }
    struct Case
    {
        int label;
        int view;
        QString text;
        bool editable;
    };
    // In the macro view labels 0 and 36 show the fixed caption and cannot be edited, while labels
    // 1 and 143 show their own names and can be; in the hot key view the text comes from
    // hotKeyLabelText and cannot be edited.
    const std::vector<Case> cases {
        {0, ViewRecord::MacroView, QStringLiteral("Macro"), false},
        {36, ViewRecord::MacroView, QStringLiteral("Macro"), false},
        {1, ViewRecord::MacroView, QStringLiteral("m1"), true},
        {143, ViewRecord::MacroView, QStringLiteral("m143"), true},
        {0, ViewRecord::HotKeyView, hotKeyLabelText(0), false},
        {5, ViewRecord::HotKeyView, hotKeyLabelText(5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpecialViewLabels::text(c.label, c.view, names), c.text) << c.label;
        EXPECT_EQ(SpecialViewLabels::isEditable(c.label, c.view), c.editable) << c.label;
    }
    // Label 144 is past the editable macro labels.
    EXPECT_FALSE(SpecialViewLabels::isEditable(144, ViewRecord::MacroView));
    // With Shift held only letters are typed into a name.
    EXPECT_TRUE(SpecialViewLabels::takesTyped(QStringLiteral("1"), false));
    EXPECT_TRUE(SpecialViewLabels::takesTyped(QStringLiteral("Q"), true));
    EXPECT_FALSE(SpecialViewLabels::takesTyped(QStringLiteral("!"), true));
    // Under Shift an accented capital is refused like punctuation.
    EXPECT_FALSE(SpecialViewLabels::takesTyped(QStringLiteral("\u00c4"), true));
    EXPECT_TRUE(SpecialViewLabels::takesTyped(QString(), true));
}

TEST(GridGeometry, FindsThePositionUnderAPointAndWhetherTheWindowShowsIt)
{
    // Cells 100 wide and 16 high on a row pitch of 15, in a 400 by 300 window scrolled to column
    // 2, row 10.
    const GridGeometry geometry {100, 16, 15, QSize(400, 300), 2, 10};
    struct Case
    {
        QPoint point;
        std::optional<GridPosition> position;
        bool shown;
    };
    // Columns step by 100 and rows by the pitch 15, so (399, 299) is 3 columns and 19 rows past
    // the scroll, {5, 29}. Points on the window's right or bottom edge, at 400 and 300, still map
    // to a position but are not shown, and negative coordinates map to none.
    const std::vector<Case> cases {
        {{0, 0}, GridPosition {2, 10}, true},
        {{399, 299}, GridPosition {5, 29}, true},
        {{150, 20}, GridPosition {3, 11}, true},
        // Over the scroll bars: hidden cells.
        {{400, 20}, GridPosition {6, 11}, false},
        {{150, 300}, GridPosition {3, 30}, false},
        {{-1, 20}, std::nullopt, false},
        {{150, -1}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry.positionAt(c.point), c.position) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(geometry.shows(c.point), c.shown) << c.point.x() << "," << c.point.y();
    }
    // Position {3, 11} is one column and one row past the scroll, at x 100 and y 15, with the full
    // 16-pixel height, so a cell overlaps the next row by one pixel.
    EXPECT_EQ(geometry.positionRect({3, 11}), QRect(100, 15, 100, 16));
    // Past the grid's last column nothing is found even inside a wide window.
    const GridGeometry wide {100, 16, 15, QSize(1200, 300), 0, 0};
    // 950 / 100 gives column 9, past the grid's columns 0 to 8.
    EXPECT_FALSE(wide.positionAt({950, 10}).has_value());
}
