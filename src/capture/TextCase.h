#pragma once

#include <QString>

namespace corvane {

// Title case: the first letter of every word in capitals, every other letter small. A word starts at
// the beginning of the text and after a blank, CR or LF.
QString titleCase(const QString& text);

} // namespace corvane
