#pragma once

#include "gui/grid/GridMetrics.h"

#include <QPoint>
#include <QRect>

#include <optional>

namespace corvane {

// The bookmark finger: put beside library cell 0 when switched on, then dragged by the mouse anywhere over
// the grid but kept inside it. Its place is in grid pixels as if unscrolled, so that it scrolls with the
// cells; it is not kept when the finger is switched off.
class BookmarkFinger
{
public:
    // Puts the finger beside a cell (grid pixels, unscrolled).
    void placeBeside(const QRect& cell, const GridMetrics& metrics);
    void remove();
    // Where it is drawn in the viewport scrolled by scrollOffset pixels.
    std::optional<QRect> rect(QPoint scrollOffset, const GridMetrics& metrics) const;

    // A press on the finger takes hold of it at a viewport point.
    void grab(QPoint point);
    bool isDragged() const { return m_held && m_topLeft; }
    // The held finger follows the mouse: its left edge at 0 or more, its right edge within the last cell's,
    // its top from a little above the grid down to the last cell's top (lastCell in grid pixels, unscrolled).
    void dragTo(QPoint point, const QRect& lastCell, const GridMetrics& metrics);
    // The button went up; true when it was holding the finger, so the release is the finger's.
    bool release();

private:
    std::optional<QPoint> m_topLeft;
    bool m_held = false;
    QPoint m_grab;
};

} // namespace corvane
