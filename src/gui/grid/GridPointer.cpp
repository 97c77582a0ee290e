/*
 * Turns mouse events on the cell grid into outcome structs the caller acts on, and keeps the
 * press, the running drag and the shared CellSelection between calls. press records where and with
 * which button the press landed. move then hovers, toggles cells into the selection, or switches
 * into a clip drag or a sweep. release ends whichever drag is running or acts on the pressed cell.
 * tick is the drag timer's step: it asks for scrolling while the pointer is outside the viewport
 * and ends the drag once no button is held.
 */
#include "gui/grid/GridPointer.h"

#include "gui/grid/CellSelection.h"

#include <cstdlib>

namespace corvane {

namespace {

// Rows scroll on every tick outside the viewport, but columns scroll only on every fourth
// consecutive tick beyond the left or right edge.
constexpr int SidewaysDragTicks = 4; // a sideways auto-scroll step waits 200 ms

// Without an isEmpty rule every cell counts as empty.
bool isEmptyCell(const PointerRules& rules, CellRef cell)
{
    return !rules.isEmpty || rules.isEmpty(cell);
}

} // namespace

GridPointer::GridPointer(CellSelection& selection)
    : m_selection(selection)
{ }

bool GridPointer::press(const PointerInput& input)
{
    // Stored before the checks, so a later move and release compare against this press even when
    // the selection is kept.
    m_pressPoint = input.point;
    m_pressButton = input.button;
    m_pressCell = input.cell;
    // A press on a selected cell in the selection's area keeps the selection, so a drag started
    // there carries it; a press on another cell drops it.
    if (!input.cell.isValid() || m_selection.isEmpty()
        || (m_selection.area() == input.cell.area && m_selection.contains(input.cell))) {
        return false;
    }
    m_selection.clear();
    return true;
}

PointerCursor GridPointer::startDrag(CellRef cell, Qt::MouseButton button)
{
    m_dragged.clear();
    // The whole selection is dragged when it lies in the pressed cell's area, otherwise only the
    // pressed cell.
    if (!m_selection.isEmpty() && m_selection.area() == cell.area) {
        for (const int index : m_selection.indexes()) {
            m_dragged.append({cell.area, index});
        }
    } else {
        m_dragged.append(cell);
    }
    // The left button moves the clips and any other button copies them; release hands this flag on
    // in the drop.
    m_dragMove = button == Qt::LeftButton;
    m_selection.clear();
    m_drag = Drag::Clips;
    m_sidewaysTicks = 0;
    return PointerCursor::Move;
}

PointerMove GridPointer::move(const PointerInput& input, const PointerRules& rules)
{
    using Action = PointerMove::Action;
    const CellRef cell = input.cell;
    // During a sweep each non-empty cell the pointer crosses is toggled; empty cells and off-grid
    // points are ignored.
    if (m_drag == Drag::Sweep) {
        if (cell.isValid() && !isEmptyCell(rules, cell)) {
            m_selection.toggle(cell);
            return {Action::SelectionChanged, PointerCursor::Unchanged};
        }
        return {};
    }
    if (m_drag == Drag::Clips) {
        // Move or Copy only over a library cell the window shows; everywhere else the cursor shows
        // the drop refused.
        const PointerCursor cursor = input.shown && cell.area == CellArea::Library
            ? (m_dragMove ? PointerCursor::Move : PointerCursor::Copy)
            : PointerCursor::Forbidden;
        return {Action::DragOver, cursor};
    }
    if (!cell.isValid()) {
        return {};
    }
    const QPoint moved = input.point - m_pressPoint;
    // Either axis alone reaching dragDistance counts: with the default 3, a move of (2, 3) pixels
    // from the press is far enough.
    const bool farEnough = std::abs(moved.x()) >= rules.dragDistance || std::abs(moved.y()) >= rules.dragDistance;
    const bool empty = isEmptyCell(rules, cell);
    const bool pressedOnClip = m_pressCell.isValid() && !isEmptyCell(rules, m_pressCell);
    // A sweep needs the left button held, a press that landed on an empty cell, and the pointer
    // now over an empty cell.
    if (input.buttons.testFlag(Qt::LeftButton) && empty && farEnough && m_pressCell.isValid() && !pressedOnClip) {
        m_drag = Drag::Sweep;
        m_selection.forgetLastToggled();
        return {Action::SweepStarted, PointerCursor::Sweep};
    }
    // Only Shift with no other modifier toggles, and it needs no button held.
    if (input.modifiers == Qt::ShiftModifier) {
        if (empty) {
            return {};
        }
        m_selection.toggle(cell);
        return {Action::SelectionChanged, PointerCursor::Unchanged};
    }
    // Checked against the cell under the pointer, not the pressed cell: outside the clipboard area
    // a ring sheet forbids the drag.
    const bool mayDrag = cell.area == CellArea::Clipboard || !rules.ringSheet;
    if (input.buttons != Qt::NoButton && farEnough && pressedOnClip && mayDrag) {
        // Any held button other than left is passed as right, which makes a copying drag.
        const Qt::MouseButton button = input.buttons.testFlag(Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
        return {Action::DragStarted, startDrag(m_pressCell, button)};
    }
    // Shift selects in the clipboard area only; in the library it leaves the hover free to follow.
    const Qt::KeyboardModifiers blocking = cell.area == CellArea::Clipboard
        ? (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
        : (Qt::ControlModifier | Qt::AltModifier);
    if (input.modifiers & blocking) {
        return {};
    }
    return {Action::Hover, PointerCursor::Unchanged};
}

PointerRelease GridPointer::release(const PointerInput& input, const PointerRules& rules)
{
    PointerRelease outcome;
    // A drag's release never pastes or opens a menu; only a clip drag can produce a drop, and the
    // dragged list is emptied either way.
    if (m_drag != Drag::None) {
        const Drag kind = m_drag;
        m_drag = Drag::None;
        outcome.dragEnded = true;
        // Only a cell the user can see takes a drop.
        if (kind == Drag::Clips && input.shown && input.cell.isValid() && input.cell.area == CellArea::Library
            && !m_dragged.isEmpty()) {
            outcome.drop = PointerDrop {m_dragged, m_dragMove, input.cell.index};
        }
        m_dragged.clear();
        return outcome;
    }
    const CellRef cell = m_pressCell;
    // The press cell is consumed here, so a second release without a new press does nothing.
    m_pressCell = {};
    if (!cell.isValid() || input.button != m_pressButton) {
        return outcome;
    }
    if (rules.arrowKeys) {
        outcome.marker = cell;
    }
    if (input.button == Qt::RightButton) {
        // Library cells always get the menu; clipboard cells get it only while the clipboard holds
        // something.
        if (cell.area == CellArea::Library || !rules.clipboardEmpty) {
            outcome.menu = cell;
        }
        return outcome;
    }
    if (input.button != Qt::LeftButton) {
        return outcome;
    }
    if (!m_selection.isEmpty()) {
        m_selection.clear();
        outcome.selectionCleared = true;
    }
    // Clicking an empty cell only clears the selection; a clip is pasted, and whether Control was
    // held goes along with it.
    if (!isEmptyCell(rules, cell)) {
        outcome.paste = cell;
        outcome.control = input.modifiers.testFlag(Qt::ControlModifier);
    }
    return outcome;
}

PointerTick GridPointer::tick(bool buttonsDown, QPoint cursor, QSize viewport)
{
    PointerTick outcome;
    // The buttons went up without a release event reaching the grid, so the drag is abandoned
    // without a drop.
    if (!buttonsDown) {
        m_drag = Drag::None;
        m_dragged.clear();
        outcome.stopped = true;
        return outcome;
    }
    // Points exactly on the edge, y equal to 0 or to the height, do not scroll.
    if (cursor.y() > viewport.height()) {
        outcome.rows = 1;
    } else if (cursor.y() < 0) {
        outcome.rows = -1;
    }
    if (cursor.x() > viewport.width() || cursor.x() < 0) {
        // Example: with the pointer held left of the viewport, the fourth tick gives columns -1
        // and the count restarts; coming back inside also restarts it.
        if (++m_sidewaysTicks >= SidewaysDragTicks) {
            m_sidewaysTicks = 0;
            outcome.columns = cursor.x() < 0 ? -1 : 1;
        }
    } else {
        m_sidewaysTicks = 0;
    }
    return outcome;
}

} // namespace corvane
