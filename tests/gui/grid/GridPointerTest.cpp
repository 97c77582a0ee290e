/*
 * Drives GridPointer, a state machine fed with press, move, release and tick calls, and checks
 * what each call reports. That covers hover, sweep, selection and drag starts, drops by copy or
 * move, pastes, menus and scrolling during a drag. The pointer works on a CellSelection it is
 * given and may clear it, and it reads a PointerRules with the drag distance, which cells are
 * empty, and flags for ring sheets, arrow keys and an empty clipboard. Moves and releases are
 * judged against the press before them, so each case presses first.
 */
#include "gui/grid/GridPointer.h"

#include "gui/grid/CellSelection.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Library cells 0 to 9 and clipboard cell 0 hold clips; everything else is empty.
class GridPointerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A move counts as a drag once it is at least 3 pixels from the press; the {10, 13} case
        // below shows exactly 3 is enough.
        rules.dragDistance = 3;
        rules.isEmpty
            = [](CellRef cell) { return cell.area == CellArea::Library ? cell.index >= 10 : cell.index >= 1; };
    }

    static PointerInput at(QPoint point,
                           CellRef cell,
                           Qt::MouseButton button = Qt::LeftButton,
                           Qt::MouseButtons buttons = Qt::LeftButton,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The pressed button and the held buttons are passed apart: moves pass Qt::NoButton as the
        // button, and releases pass no held buttons. shown keeps its default, under which a drop
        // lands, as the next tests show.
        return PointerInput {point, cell, button, buttons, modifiers};
    }

    // Presses on one library cell and moves far enough onto another.
    PointerMove dragFromTo(int from, int to, Qt::MouseButton button = Qt::LeftButton)
    {
        pointer.press(at({10, 10}, {CellArea::Library, from}, button, button));
        // The 30-pixel move is past the drag distance, so a drag starts.
        return pointer.move(at({40, 10}, {CellArea::Library, to}, Qt::NoButton, button), rules);
    }

    CellSelection selection;
    // The pointer works on the fixture's selection, which tests also toggle directly.
    GridPointer pointer {selection};
    PointerRules rules;
};

} // namespace

TEST_F(GridPointerFixture, OnlyAVisibleLibraryCellTakesADrop)
{
    struct Case
    {
        const char* name;
        CellRef target;
        bool shown;
        bool dropped;
    };
    const std::vector<Case> cases {
        {"an empty library cell", {CellArea::Library, 37}, true, true},
        {"an occupied library cell", {CellArea::Library, 5}, true, true},
        {"the clipboard area", {CellArea::Clipboard, 3}, true, false},
        {"off the grid", {}, true, false},
        // Released over the scroll bars or outside the window, on a cell the user cannot see.
        {"a cell the window does not show", {CellArea::Library, 37}, false, false},
    };
    // The same pointer runs every case, so each release has to end its drag for the next case's
    // drag to start.
    for (const Case& c : cases) {
        ASSERT_EQ(dragFromTo(1, 2).action, PointerMove::Action::DragStarted) << c.name;
        // Moving over the target sets the cursor: Move where a left-button drag would drop,
        // Forbidden otherwise.
        PointerInput over = at({400, 10}, c.target, Qt::NoButton);
        over.shown = c.shown;
        EXPECT_EQ(pointer.move(over, rules).cursor, c.dropped ? PointerCursor::Move : PointerCursor::Forbidden)
            << c.name;
        PointerInput input = at({400, 10}, c.target);
        input.shown = c.shown;
        const PointerRelease release = pointer.release(input, rules);
        EXPECT_TRUE(release.dragEnded) << c.name;
        EXPECT_EQ(release.drop.has_value(), c.dropped) << c.name;
        if (release.drop) {
            // The drop carries the target's library index, the dragged cells, and move true for a
            // left-button drag.
            EXPECT_EQ(release.drop->target, c.target.index);
            EXPECT_EQ(release.drop->dragged, (QList<CellRef> {{CellArea::Library, 1}}));
            EXPECT_TRUE(release.drop->move);
        }
        EXPECT_FALSE(pointer.isDragging()) << c.name;
    }
}

TEST_F(GridPointerFixture, ADragTakesTheSelectionOrThePressedCell)
{
    selection.toggle({CellArea::Library, 2});
    selection.toggle({CellArea::Library, 4});
    // A press inside the selection keeps it; the drag takes it all, with the right button as a copy.
    EXPECT_FALSE(pointer.press(at({10, 10}, {CellArea::Library, 4}, Qt::RightButton, Qt::RightButton)));
    // From y 10 to 14 is 4 pixels, past the distance 3, and starting the drag takes the selection
    // into it and empties it.
    const PointerMove started
        = pointer.move(at({10, 14}, {CellArea::Library, 5}, Qt::NoButton, Qt::RightButton), rules);
    EXPECT_EQ(started.action, PointerMove::Action::DragStarted);
    EXPECT_TRUE(selection.isEmpty());
    // The clipboard area refuses the drop, while a right-button drag shows Copy over a library
    // cell and drops with move false.
    EXPECT_EQ(pointer.move(at({10, 40}, {CellArea::Clipboard, 0}, Qt::NoButton, Qt::RightButton), rules).cursor,
              PointerCursor::Forbidden);
    EXPECT_EQ(pointer.move(at({10, 60}, {CellArea::Library, 20}, Qt::NoButton, Qt::RightButton), rules).cursor,
              PointerCursor::Copy);
    const PointerRelease release = pointer.release(at({10, 60}, {CellArea::Library, 20}, Qt::RightButton), rules);
    ASSERT_TRUE(release.drop.has_value());
    EXPECT_EQ(release.drop->dragged, (QList<CellRef> {{CellArea::Library, 2}, {CellArea::Library, 4}}));
    EXPECT_FALSE(release.drop->move);
    // A press outside the selection clears it.
    selection.toggle({CellArea::Library, 3});
    EXPECT_TRUE(pointer.press(at({10, 10}, {CellArea::Library, 7})));
    EXPECT_TRUE(selection.isEmpty());
}

TEST_F(GridPointerFixture, MovesHoverSelectOrDragByTheirButtonsAndDistance)
{
    using Action = PointerMove::Action;
    struct Case
    {
        const char* name;
        CellRef pressed; // none: no button held
        CellRef over;
        QPoint to;
        Qt::KeyboardModifiers modifiers;
        bool ringSheet;
        Action action;
    };
    const CellRef clip {CellArea::Library, 1};
    const CellRef other {CellArea::Library, 2};
    const CellRef empty {CellArea::Library, 30};
    const CellRef newest {CellArea::Clipboard, 0};
    // A press held beyond the drag distance drags a clip; on ring sheets only clipboard-area clips
    // drag, and library clips just hover. A press on an empty cell that moves over an empty cell
    // starts a sweep. With no press, Shift adds the clip under the pointer to the selection and
    // ignores empty cells, while Ctrl, Alt and a move off the cells report nothing.
    const std::vector<Case> cases {
        {"a plain move hovers", {}, other, {50, 10}, Qt::NoModifier, false, Action::Hover},
        {"a move short of the drag distance hovers", clip, other, {12, 10}, Qt::NoModifier, false, Action::Hover},
        {"far enough from a clip drags it", clip, other, {10, 13}, Qt::NoModifier, false, Action::DragStarted},
        {"ring sheets keep their clips", clip, other, {50, 10}, Qt::NoModifier, true, Action::Hover},
        {"the clipboard area drags on ring sheets",
         newest,
         {CellArea::Clipboard, 1},
         {50, 10},
         Qt::NoModifier,
         true,
         Action::DragStarted},
        {"from an empty cell over an empty one sweeps",
         empty,
         empty,
         {50, 10},
         Qt::NoModifier,
         false,
         Action::SweepStarted},
        {"Shift selects a clip", {}, other, {50, 10}, Qt::ShiftModifier, false, Action::SelectionChanged},
        {"Shift passes empty cells", {}, empty, {50, 10}, Qt::ShiftModifier, false, Action::None},
        {"Ctrl freezes the hover", {}, other, {50, 10}, Qt::ControlModifier, false, Action::None},
        {"Alt freezes the hover", {}, newest, {50, 10}, Qt::AltModifier, false, Action::None},
        {"nothing outside the cells shown", {}, {}, {50, 10}, Qt::NoModifier, false, Action::None},
    };
    for (const Case& c : cases) {
        // A fresh selection and pointer for each case, so no press carries over; rules is shared,
        // so ringSheet is set every time.
        CellSelection fresh;
        GridPointer machine {fresh};
        rules.ringSheet = c.ringSheet;
        // An invalid pressed cell means no button is held during the move.
        const Qt::MouseButtons held = c.pressed.isValid() ? Qt::LeftButton : Qt::NoButton;
        machine.press(at({10, 10}, c.pressed));
        EXPECT_EQ(machine.move(at(c.to, c.over, Qt::NoButton, held, c.modifiers), rules).action, c.action) << c.name;
    }
}

TEST_F(GridPointerFixture, ReleasesPasteOrOpenTheMenuOfThePressedCell)
{
    struct Case
    {
        const char* name;
        CellRef cell;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool clipboardEmpty;
        CellRef paste;
        bool control;
        CellRef menu;
    };
    const CellRef clip {CellArea::Library, 3};
    const CellRef empty {CellArea::Library, 40};
    const CellRef newest {CellArea::Clipboard, 0};
    // arrowKeys is on, so every release also puts the marker on the released cell. A left click on
    // a clip pastes it and Ctrl sets control; a right click opens the menu even on an empty
    // library cell, but not in the clipboard area when clipboardEmpty is set.
    const std::vector<Case> cases {
        {"a click pastes", clip, Qt::LeftButton, Qt::NoModifier, false, clip, false, {}},
        {"Ctrl inverts the paste mode", clip, Qt::LeftButton, Qt::ControlModifier, false, clip, true, {}},
        {"an empty cell pastes nothing", empty, Qt::LeftButton, Qt::NoModifier, false, {}, false, {}},
        {"a right click opens the menu", empty, Qt::RightButton, Qt::NoModifier, false, {}, false, empty},
        {"no menu in an empty clipboard area", newest, Qt::RightButton, Qt::NoModifier, true, {}, false, {}},
        {"the middle button does nothing", clip, Qt::MiddleButton, Qt::NoModifier, false, {}, false, {}},
    };
    for (const Case& c : cases) {
        rules.clipboardEmpty = c.clipboardEmpty;
        rules.arrowKeys = true;
        pointer.press(at({10, 10}, c.cell, c.button, c.button));
        // The release names the pressed button with no buttons still held, as after letting go.
        const PointerRelease release = pointer.release(at({10, 10}, c.cell, c.button, {}, c.modifiers), rules);
        EXPECT_EQ(release.paste, c.paste) << c.name;
        EXPECT_EQ(release.control, c.control) << c.name;
        EXPECT_EQ(release.menu, c.menu) << c.name;
        EXPECT_EQ(release.marker, c.cell) << c.name;
    }
    // A release of another button than the one pressed does nothing.
    pointer.press(at({10, 10}, clip, Qt::LeftButton));
    EXPECT_FALSE(pointer.release(at({10, 10}, clip, Qt::RightButton), rules).menu.isValid());
    // A click clears the selection before it pastes.
    selection.toggle({CellArea::Library, 3});
    pointer.press(at({10, 10}, clip));
    const PointerRelease release = pointer.release(at({10, 10}, clip), rules);
    EXPECT_TRUE(release.selectionCleared);
    EXPECT_EQ(release.paste, clip);
}

TEST_F(GridPointerFixture, ADragScrollsWhileThePointerIsOutsideTheWindow)
{
    const QSize viewport(400, 300);
    dragFromTo(1, 2);
    // During a drag, a point below the 300-pixel window scrolls one row a tick down, above it one
    // row up, and inside it none.
    EXPECT_EQ(pointer.tick(true, {50, 320}, viewport).rows, 1);
    EXPECT_EQ(pointer.tick(true, {50, -5}, viewport).rows, -1);
    EXPECT_EQ(pointer.tick(true, {50, 50}, viewport).rows, 0);
    // Sideways it waits four ticks for each column.
    int columns = 0;
    for (int tick = 0; tick < 8; ++tick) {
        columns += pointer.tick(true, {420, 50}, viewport).columns;
    }
    EXPECT_EQ(columns, 2);
    // The first tick past the left edge moves no column yet.
    EXPECT_EQ(pointer.tick(true, {-1, 50}, viewport).columns, 0);
    // With no button held the drag is over.
    EXPECT_TRUE(pointer.tick(false, {50, 50}, viewport).stopped);
    EXPECT_FALSE(pointer.isDragging());
}
