#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace corvane {

// Replaces every date and time code ("[D3]", "[H2]", ...) by its form at the moment now, with names from
// the locale; bracketed text that is no code becomes "(??)".
QString expandDateCodes(const QString& text, const QDateTime& now, const QLocale& locale = QLocale());

} // namespace corvane
