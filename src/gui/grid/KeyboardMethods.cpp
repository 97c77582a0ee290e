/*
 * Computes the grid's keyboard navigation as free functions over two plain structs the caller
 * keeps: GridScroll, the scroll position and window size in whole cells, and LetterAnchors, where
 * the paste letters stand. Cells are numbered from 1 down each column, so number n lies in 0-based
 * column (n - 1) / Rows and row (n - 1) % Rows. Key handlers change the scroll and the anchors in
 * place and report what changed. keepKeyboardAidsInView and resetLetterAnchor pull the letters or
 * the marker back after other scrolling. bandRows, which moveHorizontalLetters and
 * keepKeyboardAidsInView read, is set only by horizontalLetterNumbers.
 */
#include "gui/grid/KeyboardMethods.h"

#include "gui/grid/CellMap.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr int Rows = CellMap::Rows;
constexpr int LastNumber = CellMap::CellCount;
constexpr int WideWindowColumns = 5;

int columnOf(int number)
{
    // Example: numbers 1..Rows give column 0, and Rows + 1 gives column 1.
    return (number - 1) / Rows;
}

bool inGrid(int number)
{
    return number >= 1 && number <= LastNumber;
}

} // namespace

bool GridScroll::stepColumns(int delta)
{
    // Reports whether the position changed, so loops that step until a condition holds stop once
    // the clamp pins the position.
    const int next = std::clamp(hScroll + delta, 0, hMaximum);
    const bool moved = next != hScroll;
    hScroll = next;
    return moved;
}

bool GridScroll::stepRows(int delta)
{
    const int next = std::clamp(vScroll + delta, 0, vMaximum);
    const bool moved = next != vScroll;
    vScroll = next;
    return moved;
}

void GridScroll::setColumn(int value)
{
    hScroll = std::clamp(value, 0, hMaximum);
}

void GridScroll::setRow(int value)
{
    vScroll = std::clamp(value, 0, vMaximum);
}

int markerAfterKey(int markerCell, NavKey key)
{
    // A marker outside 1..LastNumber, such as 0, goes to cell 1 whatever the key.
    if (!inGrid(markerCell)) {
        return 1;
    }
    const int column = columnOf(markerCell);
    switch (key) {
    case NavKey::PageUp:
        // PageUp and PageDown jump to the top and bottom cell of the marker's own column.
        return column * Rows + 1;
    case NavKey::PageDown:
        return column * Rows + Rows;
    case NavKey::Home:
        return 1;
    case NavKey::End:
        return LastNumber;
    case NavKey::Left:
        // Left and Right move a whole column (Rows numbers), so the row is kept; they stay put in
        // the first or last column.
        return markerCell > Rows ? markerCell - Rows : markerCell;
    case NavKey::Right:
        return markerCell <= LastNumber - Rows ? markerCell + Rows : markerCell;
    case NavKey::Up:
        // Up and Down stop at the column's top and bottom row instead of wrapping into the
        // neighbouring column.
        return (markerCell - 1) % Rows == 0 ? markerCell : markerCell - 1;
    case NavKey::Down:
        return markerCell % Rows == 0 ? markerCell : markerCell + 1;
    }
    return markerCell;
}

void scrollToMarker(int markerCell, GridScroll& scroll)
{
    if (!inGrid(markerCell)) {
        return;
    }
    // Row and column are 1-based here: row r is in view while vScroll < r <= vScroll +
    // visibleRows, and likewise for columns.
    const int row = (markerCell - 1) % Rows + 1;
    const int column = columnOf(markerCell) + 1;
    // Each loop steps one cell at a time and ends when the step is clamped, so it cannot spin when
    // the window is larger than the grid.
    while (scroll.vScroll + scroll.visibleRows < row && scroll.stepRows(1)) { }
    while (scroll.vScroll >= row && scroll.stepRows(-1)) { }
    while (scroll.hScroll + scroll.visibleColumns < column && scroll.stepColumns(1)) { }
    while (scroll.hScroll >= column && scroll.stepColumns(-1)) { }
}

void scrollWithArrow(NavKey key, GridScroll& scroll)
{
    switch (key) {
    case NavKey::Right:
        // Scrolls right only while the last column is not yet shown; Left and Up rely on the clamp
        // at 0.
        if (scroll.visibleColumns + scroll.hScroll <= CellMap::Columns - 1) {
            scroll.stepColumns(1);
        }
        break;
    case NavKey::Left:
        scroll.stepColumns(-1);
        break;
    case NavKey::Down:
        if (scroll.visibleRows + scroll.vScroll <= Rows - 1) {
            scroll.stepRows(1);
        }
        break;
    case NavKey::Up:
        scroll.stepRows(-1);
        break;
    default:
        break;
    }
}

LetterChange moveVerticalLetters(NavKey key, LetterAnchors& anchors, GridScroll& scroll)
{
    // The 0-based index of the first row below the window.
    const int below = scroll.vScroll + scroll.visibleRows;
    switch (key) {
    case NavKey::Right:
        // Moves the block one column right while that column is still shown. At the window's right
        // edge it scrolls one column and puts the block on the new last visible column.
        if (anchors.vLetterColumn + 1 < scroll.hScroll + scroll.visibleColumns) {
            ++anchors.vLetterColumn;
        } else if (scroll.visibleColumns + scroll.hScroll <= CellMap::Columns - 1 && scroll.stepColumns(1)) {
            anchors.vLetterColumn = scroll.hScroll + scroll.visibleColumns - 1;
        } else {
            return LetterChange::None;
        }
        anchors.vLetterColumn = std::min(anchors.vLetterColumn, CellMap::Columns - 1);
        return LetterChange::Replace;
    case NavKey::Left:
        // When the block already stands on the first shown column the window must scroll first; if
        // it cannot, the key does nothing.
        if (scroll.hScroll >= anchors.vLetterColumn && !scroll.stepColumns(-1)) {
            return LetterChange::None;
        }
        if (anchors.vLetterColumn > 0) {
            --anchors.vLetterColumn;
        }
        return LetterChange::Replace;
    case NavKey::Down:
        // Row moves answer ReplaceOnRelease, column moves Replace. If the block's bottom is above
        // the window's bottom, Down snaps it to the last shown row, capped at HighestVerticalRow.
        if (anchors.vLetterRow + LetterAnchors::LetterCount < below) {
            anchors.vLetterRow = std::min(below - LetterAnchors::LetterCount, LetterAnchors::HighestVerticalRow);
            return LetterChange::ReplaceOnRelease;
        }
        if (scroll.visibleRows + scroll.vScroll > Rows - 1) {
            return LetterChange::None;
        }
        // Example: vScroll 0, 40 rows shown, block on rows 5..39, so below is 40. The top becomes
        // 6, and after the one-row scroll the block fills rows 6..40, its bottom on the newly
        // shown row.
        anchors.vLetterRow = std::clamp(below - (LetterAnchors::LetterCount - 1), 0, LetterAnchors::HighestVerticalRow);
        scroll.stepRows(1);
        return LetterChange::ReplaceOnRelease;
    case NavKey::Up:
        // Up first snaps the block's top to the first shown row; only when it is already there
        // does it scroll up and move the block one row with it.
        if (scroll.vScroll < anchors.vLetterRow) {
            anchors.vLetterRow = scroll.vScroll;
            return LetterChange::ReplaceOnRelease;
        }
        if (scroll.vScroll == 0) {
            return LetterChange::None;
        }
        if (anchors.vLetterRow > 0) {
            --anchors.vLetterRow;
        }
        scroll.stepRows(-1);
        return LetterChange::ReplaceOnRelease;
    default:
        return LetterChange::None;
    }
}

LetterChange moveHorizontalLetters(NavKey key, LetterAnchors& anchors, GridScroll& scroll)
{
    // A window of at most five columns uses the five-row band, whose column moves with the arrows;
    // a wider one keeps the band at column 0.
    const bool narrow = scroll.visibleColumns <= WideWindowColumns;
    switch (key) {
    case NavKey::Right:
        // Right scrolls whenever columns remain to the right. In a narrow window it also moves the
        // band one column, up to column 4.
        if (scroll.visibleColumns + scroll.hScroll < CellMap::Columns) {
            scroll.stepColumns(1);
        }
        if (narrow && anchors.hLetterColumn <= 3) {
            ++anchors.hLetterColumn;
            return LetterChange::Replace;
        }
        return LetterChange::None;
    case NavKey::Left:
        scroll.stepColumns(-1);
        if (narrow && anchors.hLetterColumn > 0) {
            --anchors.hLetterColumn;
            return LetterChange::Replace;
        }
        return LetterChange::None;
    case NavKey::Down:
        // hLetterRow is the band's 1-based top row; its highest value, Rows + 1 - bandRows, puts
        // the band's bottom on the last row.
        if (anchors.hLetterRow >= Rows + 1 - anchors.bandRows) {
            return LetterChange::None;
        }
        ++anchors.hLetterRow;
        // Scrolls down once the band's bottom row, hLetterRow + bandRows - 1, passes the last
        // shown row.
        if (scroll.vScroll + scroll.visibleRows - anchors.bandRows + 1 < anchors.hLetterRow) {
            scroll.stepRows(1);
        }
        return LetterChange::Replace;
    case NavKey::Up:
        if (anchors.hLetterRow <= 1) {
            return LetterChange::None;
        }
        --anchors.hLetterRow;
        // Scrolls up once the top row lies above the window.
        if (anchors.hLetterRow < scroll.vScroll + 1) {
            scroll.stepRows(-1);
        }
        return LetterChange::Replace;
    default:
        return LetterChange::None;
    }
}

std::vector<int> verticalLetterNumbers(const LetterAnchors& anchors)
{
    std::vector<int> numbers;
    if (anchors.vLetterColumn < 0 || anchors.vLetterColumn >= CellMap::Columns || anchors.vLetterRow < 0
        || anchors.vLetterRow > LetterAnchors::HighestVerticalRow) {
        return numbers;
    }
    for (int letter = 0; letter < LetterAnchors::LetterCount; ++letter) {
        // Example: column 1, row 0 gives Rows + 1 .. Rows + 35, straight down one column.
        numbers.push_back(anchors.vLetterColumn * Rows + anchors.vLetterRow + letter + 1);
    }
    return numbers;
}

std::vector<int> horizontalLetterNumbers(LetterAnchors& anchors, const GridScroll& scroll)
{
    int letters = 0;
    // Decides the band from the window width on each call and stores it in the anchors, which the
    // other letter functions then read.
    if (scroll.visibleColumns > WideWindowColumns) {
        anchors.bandRows = 3;
        anchors.hLetterColumn = 0;
        letters = 27;
    } else {
        anchors.bandRows = 5;
        anchors.hLetterColumn = std::clamp(scroll.hScroll, 0, 4);
        letters = 25;
    }
    std::vector<int> numbers;
    if (anchors.hLetterRow < 1 || anchors.hLetterRow > Rows + 1 - anchors.bandRows) {
        return numbers;
    }
    for (int letter = 0; letter < letters; ++letter) {
        // Letters run down the band first, then on to the next column. With bandRows 3, top row 1
        // and column 0, letters 0..2 get 1..3 and letter 3 gets Rows + 1. Letters past 27 or 25
        // get no cell.
        const int number = anchors.hLetterColumn * Rows + anchors.hLetterRow + letter % anchors.bandRows
            + Rows * (letter / anchors.bandRows);
        // One cell beyond the grid empties the whole result rather than giving a partial band.
        if (!inGrid(number)) {
            return {};
        }
        numbers.push_back(number);
    }
    return numbers;
}

bool horizontalBandSuits(const LetterAnchors& anchors, const GridScroll& scroll)
{
    // False after a resize across five columns, so the caller knows to place the band again.
    return (anchors.bandRows == 3) == (scroll.visibleColumns > WideWindowColumns);
}

void resetLetterAnchor(int method, LetterAnchors& anchors, const GridScroll& scroll)
{
    // The vertical block goes to the window's top-left cell. The horizontal band only returns to
    // row 1, its column being chosen by horizontalLetterNumbers. Other methods are left unchanged.
    if (method == KeyboardMethod::LettersVertical) {
        anchors.vLetterColumn = std::clamp(scroll.hScroll, 0, CellMap::Columns - 1);
        anchors.vLetterRow = std::clamp(scroll.vScroll, 0, LetterAnchors::HighestVerticalRow);
    } else if (method == KeyboardMethod::LettersHorizontal) {
        anchors.hLetterRow = 1;
    }
}

int letterOfKey(int key)
{
    // Only upper-case key codes and the digits 1..9 map; '0' and lower case give -1.
    if (key >= 'A' && key <= 'Z') {
        return key - 'A';
    }
    if (key >= '1' && key <= '9') {
        return 26 + key - '1';
    }
    return -1;
}

QString letterCaption(int letter)
{
    if (letter < 0 || letter >= LetterAnchors::LetterCount) {
        return {};
    }
    // The leading space is part of the caption.
    const QChar shown = letter < 26 ? QChar(u'A' + letter) : QChar(u'1' + letter - 26);
    return QStringLiteral(" ") + shown;
}

AidsInView keepKeyboardAidsInView(int method, LetterAnchors& anchors, int& markerCell, const GridScroll& scroll)
{
    AidsInView changed;
    const int lastRowShown = scroll.vScroll + scroll.visibleRows;
    if (method == KeyboardMethod::LettersHorizontal) {
        // The band's 1-based top row is out of view when it lies below the last shown row or above
        // the first. It then moves to the window's top row, limited so the band still fits in the
        // column.
        if (lastRowShown < anchors.hLetterRow || anchors.hLetterRow - 1 < scroll.vScroll) {
            anchors.hLetterRow = std::clamp(scroll.vScroll + 1, 1, Rows + 1 - anchors.bandRows);
            changed.lettersMoved = true;
        }
        if (anchors.bandRows == 5) {
            // Only the five-row band follows horizontal scrolling, and its column is finally held
            // to 0..4.
            if (anchors.hLetterColumn < scroll.hScroll) {
                anchors.hLetterColumn = scroll.hScroll;
                changed.lettersMoved = true;
            }
            if (anchors.hLetterColumn + 5 < scroll.hScroll + scroll.visibleColumns) {
                anchors.hLetterColumn = scroll.hScroll + scroll.visibleColumns - 4;
                changed.lettersMoved = true;
            }
            anchors.hLetterColumn = std::clamp(anchors.hLetterColumn, 0, 4);
        }
        return changed;
    }
    if (method == KeyboardMethod::LettersVertical) {
        if (anchors.vLetterColumn < scroll.hScroll || anchors.vLetterColumn >= scroll.hScroll + scroll.visibleColumns) {
            anchors.vLetterColumn = std::clamp(scroll.hScroll, 0, CellMap::Columns - 1);
            changed.lettersMoved = true;
        }
        // The block counts as shown while any of its 35 rows overlaps the window; only a block
        // wholly above or below it moves to the window's top.
        if (anchors.vLetterRow >= lastRowShown || scroll.vScroll >= anchors.vLetterRow + LetterAnchors::LetterCount) {
            anchors.vLetterRow = std::clamp(scroll.vScroll, 0, LetterAnchors::HighestVerticalRow);
            changed.lettersMoved = true;
        }
        return changed;
    }
    // Every other method, None included, keeps the marker in view. An out-of-grid or hidden marker
    // goes to the window's top-left cell, e.g. hScroll 2 and vScroll 5 give 2 * Rows + 6.
    const int column = inGrid(markerCell) ? columnOf(markerCell) : -1;
    const int row = inGrid(markerCell) ? (markerCell - 1) % Rows : -1;
    const bool shown = column >= scroll.hScroll && column < scroll.hScroll + scroll.visibleColumns
        && row >= scroll.vScroll && row < lastRowShown;
    if (!shown) {
        markerCell = std::clamp(scroll.vScroll + scroll.hScroll * Rows + 1, 1, LastNumber);
        changed.markerMoved = true;
    }
    return changed;
}

std::optional<int> JumpEntry::press(int key)
{
    // Key codes are compared as ASCII digits; any other key discards a partial entry.
    if (key < '0' || key > '9') {
        m_digits.clear();
        return std::nullopt;
    }
    m_digits.append(QChar(key));
    if (m_digits.size() < 3) {
        return std::nullopt;
    }
    // Leading zeros are allowed: "007" jumps to 7. "000" and numbers past the last cell are read,
    // cleared and dropped.
    const int number = m_digits.toInt();
    m_digits.clear();
    if (!inGrid(number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace corvane
