#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvane {

// What the screen-edge timer sees. Pixels, in desktop coordinates.
struct EdgeScene
{
    QPoint cursor;
    QList<QRect> screens;
    int pixelsPerInch = 96;
    // The edges the user checked.
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    QSize strip; // the edge window's size
};

// The edges the cursor touches, and where the edge window goes for the last of them. Within an inch of
// two edges of its screen (a corner) the cursor counts as touching none.
struct EdgeTouch
{
    int edges = 0;
    QPoint topLeft;
};

EdgeTouch touchedEdges(const EdgeScene& scene);

// What a tick of the edge timer does next.
enum class EdgeStep {
    Nothing, // the timer runs on
    WaitAndRecheck, // the delay: look again in a second, the cursor must still touch an edge
    Show,
};

// secondPass: the look taken after the delay.
EdgeStep edgeStep(int edges, bool delay, bool secondPass);

// The edge window closes once the cursor is further than the margin beyond any of its sides.
bool cursorLeftStrip(const QRect& strip, QPoint cursor, int margin);

} // namespace corvane
