#pragma once

#include "gui/grid/CellButtons.h"
#include "gui/grid/CellMap.h"

#include <vector>

namespace corvane {

// The hovered cell and the buttons laid over it. Hovering the hovered cell again changes nothing, unless
// the mouse has left the grid meanwhile: its clip may have changed since, so it is hovered afresh.
class ButtonOverlay
{
public:
    enum class Hover {
        None, // nothing changes
        Area, // an empty cell: only its area is hovered now
        Selected, // a selected cell shows its preview but neither the hover colour nor buttons
        Cell, // the cell is hovered now and may carry buttons
    };

    Hover hover(CellRef cell, bool empty, bool selected);
    void clear();
    // The mouse left the grid.
    void pointerLeft();
    CellRef hovered() const { return m_hovered; }

    void setButtons(std::vector<PlacedButton> buttons) { m_buttons = std::move(buttons); }
    void hideButtons() { m_buttons.clear(); }
    const std::vector<PlacedButton>& buttons() const { return m_buttons; }
    bool isShown(CellButton button) const;

private:
    CellRef m_hovered;
    bool m_stale = false;
    std::vector<PlacedButton> m_buttons;
};

} // namespace corvane
