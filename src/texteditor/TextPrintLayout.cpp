#include "texteditor/TextPrintLayout.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane {

QStringList
TextPrintLayout::breakLine(const QString& paragraph, int usableWidth, const std::function<qreal(QChar)>& charWidth)
{
    QStringList lines;
    QString line;
    qreal width = 0;
    const auto widthOf = [&charWidth](QStringView part) {
        qreal sum = 0;
        for (const QChar c : part) {
            sum += charWidth(c);
        }
        return sum;
    };
    for (const QChar c : paragraph) {
        line.append(c);
        width += charWidth(c);
        if (width <= usableWidth || line.size() == 1) {
            continue;
        }
        const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
        if (space > 0) {
            // Back to the last blank; the blank itself is not printed.
            lines.append(line.left(space));
            line = line.mid(space + 1);
        } else {
            // A word wider than the line: broken before the character that overflows, so printing ends.
            lines.append(line.left(line.size() - 1));
            line = QString(c);
        }
        width = widthOf(line);
    }
    lines.append(line);
    return lines;
}

QList<QStringList>
TextPrintLayout::layOut(const QString& text, const Page& page, const std::function<qreal(QChar)>& charWidth)
{
    QList<QStringList> pages;
    if (text.isEmpty()) {
        return pages;
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = text.split(lineBreak);
    // The break after the last line ends it; it starts no blank line of its own.
    if (paragraphs.size() > 1 && paragraphs.back().isEmpty()) {
        paragraphs.removeLast();
    }
    QStringList current;
    int top = page.firstLineTop;
    for (const QString& paragraph : paragraphs) {
        for (const QString& line : breakLine(paragraph, std::max(page.usableWidth, 1), charWidth)) {
            if (top > page.lastLineTop && !current.isEmpty()) {
                pages.append(current);
                current.clear();
                top = page.firstLineTop;
            }
            current.append(line);
            top += page.lineHeight;
        }
    }
    pages.append(current);
    return pages;
}

} // namespace corvane
