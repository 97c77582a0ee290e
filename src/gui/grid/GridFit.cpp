#include "gui/grid/GridFit.h"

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

QString fitCaption(const QString& caption, int cellWidth, int margin, const std::function<int(const QString&)>& width)
{
    if (caption.size() <= ShortestCaption || width(caption) < cellWidth) {
        return caption;
    }
    // Cutting one character at a time from the right stops at the longest prefix that fits; a prefix is
    // never wider than a longer one, so halving the range finds the same prefix with far fewer measurements.
    const int room = cellWidth - margin;
    qsizetype fits = ShortestCaption;
    qsizetype tooWide = caption.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (width(caption.left(middle)) < room) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return caption.left(fits);
}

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
