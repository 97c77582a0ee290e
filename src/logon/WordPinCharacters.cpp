/*
 * Picks characters out of a Word/PIN by their positions, and works out the keys that choose a
 * character in a drop-down list.
 */
#include "logon/WordPinCharacters.h"

#include <QList>

namespace corvane {

bool WordPinCharacters::isPositionCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c.toUpper() == u'L' || c.toUpper() == u'P';
}

std::optional<QString> WordPinCharacters::choose(const QString& positions, const QString& value)
{
    // Positions count characters, not UTF-16 units, so that a character outside the BMP is one position.
    const QList<uint> characters = value.toUcs4();
    const qsizetype length = characters.size();
    QString chosen;
    for (QChar position : positions) {
        qsizetype index = 0;
        if (position >= u'0' && position <= u'9') {
            // Digit 0 gives index 0, which is refused below. For "ABCDE", the positions "1LP" give
            // "AED".
            index = position.unicode() - u'0';
        } else if (position.toUpper() == u'L') {
            index = length;
        } else if (position.toUpper() == u'P') {
            index = length - 1;
        } else {
            return std::nullopt;
        }
        // An empty value refuses every position, and a value of one character refuses P.
        if (index < 1 || index > length) {
            return std::nullopt;
        }
        const char32_t character = characters[index - 1];
        chosen += QString::fromUcs4(&character, 1);
    }
    return chosen;
}

int WordPinCharacters::dropDownIndex(char32_t character)
{
    // Letters give 1 to 26 in either case and digits give 27 to 36, so 'c' and 'C' both give 3 and
    // '5' gives 32.
    if (character >= U'A' && character <= U'Z') {
        return static_cast<int>(character - U'A') + 1;
    }
    if (character >= U'a' && character <= U'z') {
        return static_cast<int>(character - U'a') + 1;
    }
    if (character >= U'0' && character <= U'9') {
        return static_cast<int>(character - U'0') + 27;
    }
    // Any other character gives its own code point, which dropDownKeys refuses when it exceeds
    // MaxDropDownIndex.
    return static_cast<int>(character);
}

QStringList WordPinCharacters::dropDownKeys(char32_t character)
{
    const int index = dropDownIndex(character);
    if (index > MaxDropDownIndex) {
        return {};
    }
    // Up 40 is sent first, then Down by the index, then Tab to the next list; for 'C' the keys are
    // {UP 40}, {DOWN 3}, {TAB}.
    return {QStringLiteral("{UP 40}"), QStringLiteral("{DOWN %1}").arg(index), QStringLiteral("{TAB}")};
}

} // namespace corvane
