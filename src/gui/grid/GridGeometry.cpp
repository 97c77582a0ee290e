/*
 * Converts between grid positions and viewport pixels, from the cell sizes and the whole-cell
 * scroll offsets stored in GridGeometry.
 */
#include "gui/grid/GridGeometry.h"

namespace corvane {

QRect GridGeometry::positionRect(GridPosition position) const
{
    return QRect((position.column - hScroll) * cellWidth, (position.row - vScroll) * rowPitch, cellWidth, cellHeight);
}

std::optional<GridPosition> GridGeometry::positionAt(QPoint point) const
{
    // Negative points are refused because integer division truncates toward zero and would map
    // them into the first shown cell; zero sizes would divide by zero.
    if (point.x() < 0 || point.y() < 0 || cellWidth <= 0 || rowPitch <= 0) {
        return std::nullopt;
    }
    const GridPosition position {point.x() / cellWidth + hScroll, point.y() / rowPitch + vScroll};
    if (!CellMap::numberAt(position)) {
        return std::nullopt;
    }
    return position;
}

bool GridGeometry::shows(QPoint point) const
{
    return QRect(QPoint(0, 0), viewport).contains(point);
}

} // namespace corvane
