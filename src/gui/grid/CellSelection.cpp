/*
 * Keeps the selection as one flag per index, sized for the library so that it serves either area.
 * Alongside the flags it keeps the number set, the area they belong to and the last toggled index.
 */
#include "gui/grid/CellSelection.h"

namespace corvane {

bool CellSelection::contains(CellRef cell) const
{
    // A cell of the other area is never reported as selected.
    return cell.isValid() && cell.area == m_area && m_selected[static_cast<std::size_t>(cell.index)];
}

void CellSelection::toggle(CellRef cell)
{
    if (!cell.isValid()) {
        return;
    }
    if (cell.area != m_area) {
        clearCells();
        m_area = cell.area;
    }
    // Toggling the same index again is ignored until a different index has been toggled.
    if (cell.index == m_lastToggled) {
        return;
    }
    m_lastToggled = cell.index;
    bool& flag = m_selected[static_cast<std::size_t>(cell.index)];
    flag = !flag;
    m_count += flag ? 1 : -1;
}

void CellSelection::select(CellRef cell)
{
    if (!contains(cell)) {
        // Forgets the last toggled index so toggle cannot skip this cell; select only ever adds.
        m_lastToggled = -1;
        toggle(cell);
    }
}

void CellSelection::clear()
{
    clearCells();
    // clear also forgets the key-selected marker cell, which clearCells keeps.
    m_lastKeySelected = -1;
}

void CellSelection::clearCells()
{
    m_selected.fill(false);
    m_area = CellArea::None;
    m_count = 0;
    m_lastToggled = -1;
}

bool CellSelection::noteKeySelect(int markerCell)
{
    if (markerCell == m_lastKeySelected) {
        return false;
    }
    m_lastKeySelected = markerCell;
    return true;
}

std::vector<int> CellSelection::indexes() const
{
    std::vector<int> selected;
    // Indexes past 24 are never set while the clipboard area holds the selection, because
    // switching areas clears every flag.
    for (int index = 0; index < CellMap::LibraryCells; ++index) {
        if (m_selected[static_cast<std::size_t>(index)]) {
            selected.push_back(index);
        }
    }
    return selected;
}

} // namespace corvane
