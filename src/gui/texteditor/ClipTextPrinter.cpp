/*
 * Lays a clip text out into pages with TextPrintLayout, using widths measured on the printer, then
 * paints each page's lines one line height apart from the top margin at the left margin, starting
 * a new printer page between layout pages.
 */
#include "gui/texteditor/ClipTextPrinter.h"

#include "foundation/Twips.h"
#include "texteditor/TextPrintLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace corvane {

bool ClipTextPrinter::print(QPrinter& printer, const QString& text, const QFont& font)
{
    if (text.isEmpty()) {
        // Returns true without opening the printer, so no blank page comes out.
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // Margins are converted at the printer's resolution, so they keep the same physical size at
    // any dpi.
    const Twips twips = Twips::perDot(printer.resolution());
    QFont printFont(font);
    painter.setFont(printFont);
    // Metrics taken on the printer device make the measured widths match the printed ones.
    const QFontMetricsF metrics(painter.font(), &printer);

    TextPrintLayout::Page page;
    page.usableWidth = printer.width() - twips.toPixelsX(2 * MarginTwips);
    page.firstLineTop = twips.toPixelsY(MarginTwips);
    page.lastLineTop = printer.height() - twips.toPixelsY(BottomTwips);
    // At least one dot, so a zero line spacing cannot stop the lines moving down.
    page.lineHeight = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    const QList<QStringList> pages
        = TextPrintLayout::layOut(text, page, [&metrics](QChar c) { return metrics.horizontalAdvance(c); });

    const int left = twips.toPixelsX(MarginTwips);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (index > 0) {
            printer.newPage();
        }
        int top = page.firstLineTop;
        for (const QString& line : pages.at(index)) {
            // drawText takes a baseline, so the ascent is added to put the line's top at top.
            painter.drawText(QPointF(left, top + metrics.ascent()), line);
            top += page.lineHeight;
        }
    }
    // Returns whether the painter finished, which is false when the print job failed.
    return painter.end();
}

} // namespace corvane
