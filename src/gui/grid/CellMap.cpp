/*
 * Maps between three forms of a cell: a CellRef (area and index), a cell number from 1 to 558
 * counted down each column, and a grid position (column, row). layOut fills m_codes from number to
 * stored cell code, and the two reverse arrays from index to number. Every later lookup reads
 * those tables. Conversion between numbers and positions is plain arithmetic that does not depend
 * on the layout.
 */
#include "gui/grid/CellMap.h"

namespace corvane {

namespace {
constexpr int MatrixSide = 5;
} // namespace

bool CellRef::isValid() const
{
    switch (area) {
    case CellArea::Clipboard:
        return index >= 0 && index < CellMap::ClipboardCells;
    case CellArea::Library:
        return index >= 0 && index < CellMap::LibraryCells;
    case CellArea::None:
        break;
    }
    return false;
}

CellMap::CellMap(bool vertical)
{
    layOut(vertical);
}

void CellMap::layOut(bool vertical)
{
    m_vertical = vertical;
    // -1 marks numbers not yet placed; both layouts place all 25 + 533 = 558 cells, so every
    // number from 1 to 558 is filled below.
    m_codes.fill(-1);
    if (vertical) {
        for (int k = 0; k < ClipboardCells; ++k) {
            // In the vertical layout the clipboard area takes rows 0..24 of column 0.
            place({CellArea::Clipboard, k}, {0, k});
        }
        for (int row = ClipboardCells; row < Rows; ++row) {
            // The rest of column 0 holds library indexes 0..36 in rows 25..61.
            place({CellArea::Library, row - ClipboardCells}, {0, row});
        }
        // 62 - 25 = 37, the first library index of column 1.
        const int firstInColumnOne = Rows - ClipboardCells;
        for (int column = 1; column < Columns; ++column) {
            for (int row = 0; row < Rows; ++row) {
                // For example, column 2, row 0 holds library index 37 + 62 * 1 + 0 = 99.
                place({CellArea::Library, firstInColumnOne + Rows * (column - 1) + row}, {column, row});
            }
        }
        return;
    }
    for (int k = 0; k < ClipboardCells; ++k) {
        // The 5 x 5 block fills down each column; k = 7 lands on column 1, row 2.
        place({CellArea::Clipboard, k}, {k / MatrixSide, k % MatrixSide});
    }
    int library = 0;
    for (int column = 0; column < Columns; ++column) {
        // Columns 0..4 skip rows 0..4, which the block holds, and library indexes then run on down
        // each column in turn.
        const int firstRow = column < MatrixSide ? MatrixSide : 0;
        for (int row = firstRow; row < Rows; ++row) {
            place({CellArea::Library, library++}, {column, row});
        }
    }
}

void CellMap::place(CellRef cell, GridPosition position)
{
    // For example, column 1, row 2 gives 1 * 62 + 2 + 1 = 65; slot 0 of m_codes is never written.
    const int number = position.column * Rows + position.row + 1;
    if (cell.area == CellArea::Clipboard) {
        m_clipboardNumbers[static_cast<std::size_t>(cell.index)] = number;
        // Clipboard codes start at 1000, so they never collide with library indexes 0..532.
        m_codes[static_cast<std::size_t>(number)] = ClipboardCode + cell.index;
    } else {
        m_libraryNumbers[static_cast<std::size_t>(cell.index)] = number;
        m_codes[static_cast<std::size_t>(number)] = cell.index;
    }
}

std::optional<int> CellMap::numberAt(GridPosition position)
{
    if (position.column < 0 || position.column >= Columns || position.row < 0 || position.row >= Rows) {
        return std::nullopt;
    }
    return position.column * Rows + position.row + 1;
}

std::optional<GridPosition> CellMap::positionOf(int number)
{
    if (number < 1 || number > CellCount) {
        return std::nullopt;
    }
    // The inverse of numberAt: 65 gives column 64 / 62 = 1 and row 64 % 62 = 2.
    return GridPosition {(number - 1) / Rows, (number - 1) % Rows};
}

std::optional<CellRef> CellMap::cellAt(int number) const
{
    if (number < 1 || number > CellCount) {
        return std::nullopt;
    }
    const int stored = m_codes[static_cast<std::size_t>(number)];
    if (stored >= ClipboardCode) {
        return CellRef {CellArea::Clipboard, stored - ClipboardCode};
    }
    return CellRef {CellArea::Library, stored};
}

int CellMap::numberOf(CellRef cell) const
{
    if (!cell.isValid()) {
        // 0 is outside 1..558, so positionOf(CellRef) yields nothing for an invalid cell.
        return 0;
    }
    if (cell.area == CellArea::Clipboard) {
        return m_clipboardNumbers[static_cast<std::size_t>(cell.index)];
    }
    return m_libraryNumbers[static_cast<std::size_t>(cell.index)];
}

std::optional<GridPosition> CellMap::positionOf(CellRef cell) const
{
    return positionOf(numberOf(cell));
}

int CellMap::code(int number) const
{
    if (number < 1 || number > CellCount) {
        return -1;
    }
    return m_codes[static_cast<std::size_t>(number)];
}

} // namespace corvane
