#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The characters of a Word/PIN chosen by their positions: a digit d is the d-th character, L the last, P the
// one before the last.
class WordPinCharacters
{
public:
    // Whether the position box takes the character (digits, L and P; l and p are taken as capitals).
    static bool isPositionCharacter(QChar c);
    static QChar positionCharacter(QChar c) { return c.toUpper(); }

    // The chosen characters, in the order of the positions; nothing when a position lies outside the value
    // or the box holds anything but positions.
    static std::optional<QString> choose(const QString& positions, const QString& value);

    // The entry of a drop-down list that starts with one entry before A, then A to Z, then 0 to 9: 1..26 for
    // the letters (either case), 27..36 for the digits, the character's code for anything else.
    static int dropDownIndex(char32_t character);

    // The highest entry "D" goes down to; a character beyond it is in no list of that kind.
    static constexpr int MaxDropDownIndex = 255;

    // The keys of "D" for one character, sent one after the other: to the top of the list, down to its
    // entry, on to the next list. Nothing for a character beyond the lists.
    static QStringList dropDownKeys(char32_t character);
};

} // namespace corvane
