/*
 * Sizing helpers for the cell grid. They work out scroll and visible-cell figures for one axis,
 * and fit or spread caption text for narrow cells, all rounded half-even.
 */
#include "mainwindow/GridFit.h"

#include "foundation/Rounding.h"

#include <algorithm>

namespace corvane {

namespace {
constexpr qsizetype ShortestCaption = 10;

int roundToInt(double value)
{
    return static_cast<int>(roundHalfEven(value));
}
} // namespace

// Example: client 450, cell 100, 10 grid cells, limit 8. Cells is 4.5, visible 4 (half-even), page
// step 4, scroll maximum 6 (5.5 rounds to 6), and correction 50 for the part-shown cell.
AxisFit fitAxis(int clientExtent, int cellExtent, int gridCells, int limitCells)
{
    AxisFit fit;
    if (cellExtent <= 0) {
        return fit;
    }
    const double cells = static_cast<double>(clientExtent) / cellExtent;
    fit.scrollMaximum = std::max(0, roundToInt(gridCells - cells));
    fit.pageStep = cells - 1 < 1 ? 1 : roundToInt(cells - 1);
    fit.visibleCells = roundToInt(cells);
    double excess = 0;
    if (fit.visibleCells < limitCells) {
        excess = cells - fit.visibleCells;
        if (excess > 0.5) {
            excess -= 1;
        }
    } else {
        excess = cells - limitCells;
    }
    fit.correction = roundToInt(excess * cellExtent);
    return fit;
}

// Chops one character at a time until the text fits inside cellWidth minus margin, but never below
// ten characters.
QString fitCaption(const QString& caption, int cellWidth, int margin, const std::function<int(const QString&)>& width)
{
    if (width(caption) < cellWidth) {
        return caption;
    }
    QString shown = caption;
    while (shown.size() > ShortestCaption && width(shown) >= cellWidth - margin) {
        shown.chop(1);
    }
    return shown;
}

// "abc" becomes "a b c", with no space after the last character.
QString wrappable(const QString& text)
{
    QString spaced;
    spaced.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        spaced.append(text[i]);
        if (i + 1 < text.size()) {
            spaced.append(QLatin1Char(' '));
        }
    }
    return spaced;
}

} // namespace corvane
