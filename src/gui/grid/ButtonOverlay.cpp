/*
 * Decides from each hovered cell whether the hover state and buttons change, keeping the last
 * hovered cell and a stale flag that is set when the mouse left the grid.
 */
#include "gui/grid/ButtonOverlay.h"

#include <algorithm>

namespace corvane {

ButtonOverlay::Hover ButtonOverlay::hover(CellRef cell, bool empty, bool selected)
{
    // An invalid cell, or the same cell with no exit from the grid since, changes nothing.
    if (!cell.isValid() || (cell == m_hovered && !m_stale)) {
        return Hover::None;
    }
    // An empty cell is recorded with index -1, so moving between empty cells of one area reports
    // no change.
    const CellRef areaOnly {cell.area, -1};
    if (empty) {
        if (m_hovered == areaOnly) {
            return Hover::None;
        }
        m_buttons.clear();
        m_hovered = areaOnly;
        m_stale = false;
        return Hover::Area;
    }
    m_buttons.clear();
    // A selected cell loses its buttons but is not recorded as hovered; m_hovered keeps the
    // previous cell.
    if (selected) {
        return Hover::Selected;
    }
    m_hovered = cell;
    m_stale = false;
    return Hover::Cell;
}

void ButtonOverlay::clear()
{
    m_hovered = {};
    m_stale = false;
    m_buttons.clear();
}

void ButtonOverlay::pointerLeft()
{
    m_stale = m_hovered.isValid();
}

bool ButtonOverlay::isShown(CellButton button) const
{
    return std::any_of(m_buttons.begin(), m_buttons.end(), [button](const PlacedButton& placed) {
        return placed.button == button;
    });
}

} // namespace corvane
