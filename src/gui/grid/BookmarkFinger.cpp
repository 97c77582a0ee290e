/*
 * Keeps the finger's unscrolled top-left and the last mouse point, turning viewport mouse moves
 * into clamped moves of that place, while rect converts the place back to viewport pixels.
 */
#include "gui/grid/BookmarkFinger.h"

#include <algorithm>

namespace corvane {

void BookmarkFinger::placeBeside(const QRect& cell, const GridMetrics& metrics)
{
    m_topLeft = metrics.fingerAt(cell).topLeft();
}

void BookmarkFinger::remove()
{
    m_topLeft.reset();
}

std::optional<QRect> BookmarkFinger::rect(QPoint scrollOffset, const GridMetrics& metrics) const
{
    if (!m_topLeft) {
        return std::nullopt;
    }
    // Subtracting the scroll offset keeps the finger over the same cells as the view scrolls.
    return QRect(*m_topLeft - scrollOffset, metrics.fingerSize());
}

void BookmarkFinger::grab(QPoint point)
{
    m_held = true;
    m_grab = point;
}

void BookmarkFinger::dragTo(QPoint point, const QRect& lastCell, const GridMetrics& metrics)
{
    if (!isDragged()) {
        return;
    }
    // The step is measured from the previous mouse point, not from the first grab, so each call
    // adds only the latest movement.
    const QPoint moved = *m_topLeft + point - m_grab;
    // Example: a last cell whose right edge is 299 and a finger 20 wide clamp x to 0..280.
    m_topLeft = QPoint(std::clamp(moved.x(), 0, lastCell.right() + 1 - metrics.fingerSize().width()),
                       std::clamp(moved.y(), -metrics.bookmarkTopSlack, lastCell.top()));
    m_grab = point;
}

bool BookmarkFinger::release()
{
    const bool held = m_held;
    m_held = false;
    return held;
}

} // namespace corvane
