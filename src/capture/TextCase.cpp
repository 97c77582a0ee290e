/*
 * Title-cases text in one pass: a character is made upper case at the start of the text and after
 * a blank, CR or LF, and lower case everywhere else.
 */
#include "capture/TextCase.h"

namespace corvane {

QString titleCase(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (QChar c : text) {
        result += wordStart ? c.toUpper() : c.toLower();
        wordStart = c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    return result;
}

} // namespace corvane
