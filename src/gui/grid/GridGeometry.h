#pragma once

#include "gui/grid/CellMap.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace corvane {

// Where the grid's positions are drawn in a window scrolled by whole cells, in viewport pixels.
struct GridGeometry
{
    int cellWidth = 152;
    int cellHeight = 16;
    int rowPitch = 15;
    QSize viewport;
    int hScroll = 0;
    int vScroll = 0;

    QRect positionRect(GridPosition position) const;
    // The position under a point, also beyond the viewport while the mouse is held; nothing off the grid.
    std::optional<GridPosition> positionAt(QPoint point) const;
    // Whether the window shows the point: over the scroll bars or beyond the window the cells are hidden.
    bool shows(QPoint point) const;
};

} // namespace corvane
