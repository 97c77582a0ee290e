#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// The printed pages of a clip text: lines broken at the last blank that fits, a word wider than the line
// broken where it overflows, every line break of the text kept (blank lines included).
struct TextPrintLayout
{
    // Widths and heights in the printer's units.
    struct Page
    {
        int usableWidth = 0;
        int firstLineTop = 0;
        // A line that would start below this starts a new page.
        int lastLineTop = 0;
        int lineHeight = 1;
    };

    static QList<QStringList>
    layOut(const QString& text, const Page& page, const std::function<qreal(QChar)>& charWidth);
    // The lines of one paragraph (no line breaks inside).
    static QStringList
    breakLine(const QString& paragraph, int usableWidth, const std::function<qreal(QChar)>& charWidth);
};

} // namespace corvane
