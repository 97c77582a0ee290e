#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvane {

// Where a label menu opens, in pixels. It opens with the pointer just inside its top-left corner (inset
// from it), flips up or left where it would pass the bottom or right edge of the screen the pointer is on,
// and is then kept wholly on that screen.
QRect placeLabelMenu(QPoint cursor, QSize menu, QRect screen, int inset);

// The menu widened in place to the new size; when that passes the screen's right edge it moves left by half
// its new width, and it always stays on the screen.
QRect widenLabelMenu(QRect menu, QSize widened, QRect screen);

} // namespace corvane
