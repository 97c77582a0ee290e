/*
 * Maps paste letters to grid cell numbers in both directions. place asks the method's anchor
 * helper for each letter's number and checks it against the grid. It then fills m_numbers (letter
 * to number, 0 when unplaced) and m_letterOnNumber (number to letter, -1 for none). A failed
 * placement, or a method without paste letters, leaves both tables cleared.
 */
#include "gui/grid/PasteLetters.h"

namespace corvane {

PasteLetters::PasteLetters()
{
    // The arrays start at zero, so clear is needed to mark every cell number as carrying no letter
    // (-1).
    clear();
}

bool PasteLetters::place(int method, LetterAnchors& anchors, const GridScroll& scroll)
{
    clear();
    std::vector<int> numbers;
    if (method == KeyboardMethod::LettersVertical) {
        numbers = verticalLetterNumbers(anchors);
    } else if (method == KeyboardMethod::LettersHorizontal) {
        numbers = horizontalLetterNumbers(anchors, scroll);
    } else {
        return true;
    }
    if (numbers.empty()) {
        return false;
    }
    // Letters beyond LetterCount are ignored; a single number outside 1..CellCount clears the
    // letters placed so far and fails the whole placement.
    for (std::size_t letter = 0; letter < numbers.size() && letter < m_numbers.size(); ++letter) {
        const int number = numbers[letter];
        if (number < 1 || number > CellMap::CellCount) {
            clear();
            return false;
        }
        m_numbers[letter] = number;
        // Cell numbers start at 1, so index 0 of this table is unused, hence its size of CellCount
        // + 1.
        m_letterOnNumber[static_cast<std::size_t>(number)] = static_cast<int>(letter);
    }
    return true;
}

void PasteLetters::clear()
{
    m_letterOnNumber.fill(-1);
    m_numbers.fill(0);
}

int PasteLetters::letterOn(int number) const
{
    if (number < 1 || number > CellMap::CellCount) {
        return -1;
    }
    return m_letterOnNumber[static_cast<std::size_t>(number)];
}

int PasteLetters::numberOf(int letter) const
{
    if (letter < 0 || letter >= LetterAnchors::LetterCount) {
        return 0;
    }
    return m_numbers[static_cast<std::size_t>(letter)];
}

} // namespace corvane
