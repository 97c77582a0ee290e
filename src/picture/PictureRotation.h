#pragma once

#include <QImage>
#include <QSize>

namespace corvane {

enum class TurnDirection { Clockwise, AntiClockwise };

// Turns by a quarter or a half turn, pixel for pixel; the format (and a colour table) is kept. A quarter turn
// swaps width and height.
QImage rotate90(const QImage& source, TurnDirection direction);
QImage rotate180(const QImage& source);

// The size of a picture of `source` size turned by `degrees`: Ceiling(c * W + s * H) by Ceiling(s * W + c * H)
// with c = |cos|, s = |sin|. Sums within a billionth of a whole number count as that number, so that a turn by
// a multiple of 90 degrees gains no column or row from rounding in the sine and cosine.
QSize rotatedSize(QSize source, double degrees);

// The picture turned by `degrees` (positive is anti-clockwise) about its centre, drawn smoothly into a white
// picture of rotatedSize. Format_RGB32; a null image for a null source.
QImage rotateOnWhite(const QImage& source, double degrees);

} // namespace corvane
