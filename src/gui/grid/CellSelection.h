#pragma once

#include "gui/grid/CellMap.h"

#include <array>
#include <vector>

namespace corvane {

// The selected cells. Only one area holds a selection at a time; a sweep toggles each cell once while the
// mouse stays on it.
class CellSelection
{
public:
    CellArea area() const { return m_area; }
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    bool contains(CellRef cell) const;

    // Toggles a cell; a cell of the other area clears the selection first. The last toggled cell is not
    // toggled again until another one was.
    void toggle(CellRef cell);
    void select(CellRef cell);
    void clear();
    // The selected indexes of the area, in index order.
    std::vector<int> indexes() const;

    int lastToggled() const { return m_lastToggled; }
    void forgetLastToggled() { m_lastToggled = -1; }

    // Shift under the arrow-key method selects the marker's cell: false when that cell was the last one
    // selected so, which makes an auto-repeating Shift toggle it once. Clearing the selection forgets it.
    bool noteKeySelect(int markerCell);

private:
    // A toggle in the other area empties the selection but still knows the cell a held Shift selected.
    void clearCells();

    CellArea m_area = CellArea::None;
    std::array<bool, CellMap::LibraryCells> m_selected {};
    int m_count = 0;
    int m_lastToggled = -1;
    int m_lastKeySelected = -1;
};

} // namespace corvane
