/*
 * Filters font family names down to those that the cell font dialog offers, then drops exact
 * duplicates and sorts the rest without regard to case.
 */
#include "texteditor/FontChoice.h"

#include <algorithm>

namespace corvane {

QStringList offeredFonts(const QStringList& families, const std::function<bool(const QString&)>& latin)
{
    static const QStringList excluded {QStringLiteral("Arial Black"),
                                       QStringLiteral("Lucida Console"),
                                       QStringLiteral("Small Fonts")};
    QStringList offered;
    for (const QString& family : families) {
        // The prefix checks and the excluded list match case-sensitively.
        if (family.startsWith(QStringLiteral("WP ")) || family.startsWith(QStringLiteral("Courier"))
            || excluded.contains(family) || !latin(family)) {
            continue;
        }
        offered.append(family);
    }
    // removeDuplicates drops exact matches only, so two names that differ only in case both stay,
    // even though the sort below ignores case.
    offered.removeDuplicates();
    std::sort(offered.begin(), offered.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return offered;
}

} // namespace corvane
