/*
 * Rectangle arithmetic for label menus: placeLabelMenu and widenLabelMenu each work out a
 * rectangle and pass it through keptOn, which clamps it inside the screen's available area.
 */
#include "gui/labelmenu/LabelMenuPlacement.h"

#include <algorithm>

namespace corvane {

namespace {

// Keeps the rectangle on the screen; one larger than the screen shows its top-left part.
QRect keptOn(QRect rect, QRect screen)
{
    // right() is left + width - 1, hence the +1; the outer max wins when the rectangle is wider
    // than the screen, so its left edge is pinned to the screen's left.
    const int left = std::max(screen.left(), std::min(rect.left(), screen.right() + 1 - rect.width()));
    const int top = std::max(screen.top(), std::min(rect.top(), screen.bottom() + 1 - rect.height()));
    return QRect(QPoint(left, top), rect.size());
}

} // namespace

QRect placeLabelMenu(QPoint cursor, QSize menu, QRect screen, int inset)
{
    int left = cursor.x() - inset;
    int top = cursor.y() - inset;
    // The flip up is by the height minus twice the inset, which keeps the pointer just inside the
    // bottom edge: a cursor at y 1000 with inset 3 and height 200 gives top 997, flipped to 803.
    if (top + menu.height() > screen.bottom() + 1) {
        top = top - menu.height() + 2 * inset;
    }
    if (left + menu.width() > screen.right() + 1) {
        left = left - menu.width() + 2 * inset;
    }
    return keptOn(QRect(QPoint(left, top), menu), screen);
}

QRect widenLabelMenu(QRect menu, QSize widened, QRect screen)
{
    QRect result(menu.topLeft(), widened);
    if (result.right() > screen.right()) {
        // Moving left by half the new width tends to keep the old left part in view; keptOn then
        // makes the final correction.
        result.moveLeft(result.left() - widened.width() / 2);
    }
    return keptOn(result, screen);
}

} // namespace corvane
