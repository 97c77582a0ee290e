#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// The keyboard pasting methods a view can choose.
namespace KeyboardMethod {
constexpr int None = 0;
constexpr int ArrowKeys = 1;
constexpr int LettersVertical = 2;
constexpr int LettersHorizontal = 3;
} // namespace KeyboardMethod

enum class NavKey { PageUp, PageDown, End, Home, Left, Up, Right, Down };

// The grid's scroll positions in whole cells and how many cells the window shows; every change is held
// inside 0..maximum.
struct GridScroll
{
    int hScroll = 0;
    int vScroll = 0;
    int hMaximum = 0;
    int vMaximum = 0;
    int visibleColumns = 1;
    int visibleRows = 1;

    bool stepColumns(int delta);
    bool stepRows(int delta);
    void setColumn(int value);
    void setRow(int value);
};

// Where the paste letters stand: a block of 35 rows in one column (method 2, top row 0-based) or a band
// of 3 or 5 rows across the columns (method 3, top row 1-based).
struct LetterAnchors
{
    static constexpr int LetterCount = 35;
    static constexpr int HighestVerticalRow = 27;

    int vLetterRow = 0;
    int vLetterColumn = 0;
    int hLetterRow = 1;
    int hLetterColumn = 0;
    int bandRows = 5;
};

// What a key did to the paste letters.
enum class LetterChange { None, Replace, ReplaceOnRelease };

// Method 1: the marker's next cell number for a key; the number itself when the key cannot move it.
int markerAfterKey(int markerCell, NavKey key);
// Scrolls so that the marker's cell is in the window.
void scrollToMarker(int markerCell, GridScroll& scroll);

// Method 0: the arrow keys scroll by one cell.
void scrollWithArrow(NavKey key, GridScroll& scroll);
// Method 2 and 3 arrow keys: move the letters and scroll with them.
LetterChange moveVerticalLetters(NavKey key, LetterAnchors& anchors, GridScroll& scroll);
LetterChange moveHorizontalLetters(NavKey key, LetterAnchors& anchors, GridScroll& scroll);

// The cell numbers the letters stand on, letter by letter; empty when the anchor lies outside the grid.
std::vector<int> verticalLetterNumbers(const LetterAnchors& anchors);
// Chooses the band (3 rows from column 0 with more than 5 columns shown, else 5 rows) and gives its numbers.
std::vector<int> horizontalLetterNumbers(LetterAnchors& anchors, const GridScroll& scroll);
// Whether the band placed last still suits the columns shown.
bool horizontalBandSuits(const LetterAnchors& anchors, const GridScroll& scroll);
// Puts an anchor that lies outside the grid back in the window.
void resetLetterAnchor(int method, LetterAnchors& anchors, const GridScroll& scroll);

// The letter a key stands for: A..Z give 0..25, the digits 1..9 give 26..34; -1 for any other key.
int letterOfKey(int key);
// The caption of letter i: " A" .. " Z", " 1" .. " 9".
QString letterCaption(int letter);

// What keeping the keyboard aids in view changed.
struct AidsInView
{
    bool lettersMoved = false;
    bool markerMoved = false;
};
// After a scroll, a resize or a view switch: brings the letters or the marker back into the window.
AidsInView keepKeyboardAidsInView(int method, LetterAnchors& anchors, int& markerCell, const GridScroll& scroll);

// The three-digit jump to a cell number.
class JumpEntry
{
public:
    // A released key: a digit is added; after the third the entry is read and cleared. Anything else
    // clears it. Gives the cell to jump to when the three digits make 1..558.
    std::optional<int> press(int key);
    void clear() { m_digits.clear(); }
    const QString& text() const { return m_digits; }
    bool isEmpty() const { return m_digits.isEmpty(); }

private:
    QString m_digits;
};

} // namespace corvane
