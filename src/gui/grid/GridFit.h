#pragma once

#include <QString>

#include <functional>

namespace corvane {

// How many whole cells a window side shows, the scroll range that goes with it, and by how much the side
// must change to show whole cells only (positive: shrink). Sides and cells in the same unit.
struct AxisFit
{
    int scrollMaximum = 0;
    int pageStep = 1;
    int visibleCells = 0;
    int correction = 0;

    bool operator==(const AxisFit&) const = default;
};

// clientExtent is the room for cells (the window's inside less the scroll bar); gridCells the cells of
// the grid on this side; limitCells the most the window may show (fewer rows in the two special views).
AxisFit fitAxis(int clientExtent, int cellExtent, int gridCells, int limitCells);

// A caption as it fits a cell: whole when narrower than the cell, else shortened from the right, one
// character at a time, until it is narrower than the cell less the margin, but never to fewer than ten
// characters.
QString fitCaption(const QString& caption, int cellWidth, int margin, const std::function<int(const QString&)>& width);

// A text with a blank after every character but the last, so that a long web address can wrap.
QString wrappable(const QString& text);

} // namespace corvane
