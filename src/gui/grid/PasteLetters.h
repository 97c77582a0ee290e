#pragma once

#include "gui/grid/CellMap.h"
#include "gui/grid/KeyboardMethods.h"

#include <array>

namespace corvane {

// The paste letters of methods 2 and 3 as placed on the grid: the cell number each letter stands on.
class PasteLetters
{
public:
    PasteLetters();

    // Places the letters of the method from its anchor (the band of method 3 follows the columns shown);
    // false, with no letter placed, when the anchor lies outside the grid. Other methods place none.
    bool place(int method, LetterAnchors& anchors, const GridScroll& scroll);
    void clear();
    bool isPlaced() const { return m_numbers[0] != 0; }

    // The letter on a cell number, -1 none.
    int letterOn(int number) const;
    // The cell number a letter stands on, 0 when it is not placed.
    int numberOf(int letter) const;

private:
    std::array<int, CellMap::CellCount + 1> m_letterOnNumber {};
    std::array<int, LetterAnchors::LetterCount> m_numbers {};
};

} // namespace corvane
