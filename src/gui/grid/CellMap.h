#pragma once

#include <array>
#include <optional>

namespace corvane {

// The two parts of the grid a cell belongs to.
enum class CellArea { None = 0, Clipboard = 1, Library = 2 };

// One cell: its area and its index there (0..24 in the clipboard area, 0..532 in the library).
struct CellRef
{
    CellArea area = CellArea::None;
    int index = -1;

    bool isValid() const;
    bool operator==(const CellRef&) const = default;
};

struct GridPosition
{
    int column = 0;
    int row = 0;

    bool operator==(const GridPosition&) const = default;
};

// The 558 positions of the grid (9 columns of 62 rows, numbered down each column from 1) and which cell
// sits on each in the chosen layout: the clipboard area as one column on top of the library, or as a
// 5 x 5 block in the top left corner.
class CellMap
{
public:
    static constexpr int Columns = 9;
    static constexpr int Rows = 62;
    static constexpr int CellCount = Columns * Rows;
    static constexpr int ClipboardCells = 25;
    static constexpr int LibraryCells = 533;
    static constexpr int ClipboardCode = 1000;

    explicit CellMap(bool vertical = true);

    void layOut(bool vertical);
    bool isVertical() const { return m_vertical; }

    // Cell numbers of positions and back; nothing outside the grid.
    static std::optional<int> numberAt(GridPosition position);
    static std::optional<GridPosition> positionOf(int number);

    // The cell on a cell number, nothing outside 1..558.
    std::optional<CellRef> cellAt(int number) const;
    // The cell number of a cell, 0 for an invalid cell.
    int numberOf(CellRef cell) const;
    std::optional<GridPosition> positionOf(CellRef cell) const;
    // The stored form of a number's cell: 1000 + index in the clipboard area, the index in the library.
    int code(int number) const;

private:
    void place(CellRef cell, GridPosition position);

    bool m_vertical = true;
    std::array<int, CellCount + 1> m_codes {};
    std::array<int, ClipboardCells> m_clipboardNumbers {};
    std::array<int, LibraryCells> m_libraryNumbers {};
};

} // namespace corvane
