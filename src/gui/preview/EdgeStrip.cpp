/*
 * Pure geometry for the screen-edge window: which checked edges of the cursor's screen the cursor
 * sits on, where the window goes, whether to show it, wait or do nothing, and when the cursor has
 * left it. touchedEdges works on an EdgeScene snapshot, edgeStep turns its edge count into the
 * next step, and cursorLeftStrip decides closing. None of these functions keeps state.
 */
#include "gui/preview/EdgeStrip.h"

#include <algorithm>

namespace corvane {

namespace {

// Centred on the cursor along the edge, and kept on the screen.
int centred(int cursor, int length, int screenStart, int screenLength)
{
    // Example: cursor 500 and length 200 on a screen starting at 0, 1080 long, give 400; cursor
    // 1050 gives 880, the furthest start that still fits. The max keeps the range valid when the
    // strip is longer than the screen, pinning it to the start.
    return std::clamp(cursor - length / 2, screenStart, std::max(screenStart, screenStart + screenLength - length));
}

bool onAnyScreen(const QList<QRect>& screens, QPoint point)
{
    return std::any_of(screens.begin(), screens.end(), [point](const QRect& rect) { return rect.contains(point); });
}

} // namespace

EdgeTouch touchedEdges(const EdgeScene& scene)
{
    // Only the screen containing the cursor is examined; a cursor outside every screen touches
    // nothing.
    const auto screen = std::find_if(scene.screens.begin(), scene.screens.end(), [&scene](const QRect& rect) {
        return rect.contains(scene.cursor);
    });
    if (screen == scene.screens.end()) {
        return {};
    }
    const QRect& s = *screen;
    const int x = scene.cursor.x();
    const int y = scene.cursor.y();
    const int p = scene.pixelsPerInch;
    // nearX means within one inch (p pixels) of the left or right side, nearY the same for top or
    // bottom; both at once is a corner.
    const bool nearX = x < s.left() + p || x > s.right() - p;
    const bool nearY = y < s.top() + p || y > s.bottom() - p;
    if (nearX && nearY) {
        return {};
    }
    // An edge another screen continues is no edge: the cursor only passes it.
    const auto outer = [&scene](QPoint beyond) { return !onAnyScreen(scene.screens, beyond); };
    EdgeTouch touch;
    const QSize& size = scene.strip;
    // The cursor must sit exactly on the outermost pixel of a checked edge.
    if (scene.left && x == s.left() && outer({x - 1, y})) {
        ++touch.edges;
        touch.topLeft = {x, centred(y, size.height(), s.top(), s.height())};
    }
    if (scene.top && y == s.top() && outer({x, y - 1})) {
        ++touch.edges;
        touch.topLeft = {centred(x, size.width(), s.left(), s.width()), y};
    }
    if (scene.right && x == s.right() && outer({x + 1, y})) {
        ++touch.edges;
        // s.right() is the last column inside the screen, so x + 1 - width makes the window end on
        // it: x 1919 and width 100 give 1820.
        touch.topLeft = {x + 1 - size.width(), centred(y, size.height(), s.top(), s.height())};
    }
    if (scene.bottom && y == s.bottom() && outer({x, y + 1})) {
        ++touch.edges;
        touch.topLeft = {centred(x, size.width(), s.left(), s.width()), y + 1 - size.height()};
    }
    return touch;
}

// With the delay on, a first look at exactly one edge waits and rechecks; two or more edges show
// at once, and none does nothing.
EdgeStep edgeStep(int edges, bool delay, bool secondPass)
{
    if (delay && !secondPass) {
        if (edges == 1) {
            return EdgeStep::WaitAndRecheck;
        }
        return edges >= 2 ? EdgeStep::Show : EdgeStep::Nothing;
    }
    // Without the delay, and after it, one edge is enough.
    return edges >= 1 ? EdgeStep::Show : EdgeStep::Nothing;
}

bool cursorLeftStrip(const QRect& strip, QPoint cursor, int margin)
{
    // Grown by the margin on every side: a strip at x 100 to 199 with margin 7 keeps the cursor in
    // from 93 to 206.
    return !strip.adjusted(-margin, -margin, margin, margin).contains(cursor);
}

} // namespace corvane
