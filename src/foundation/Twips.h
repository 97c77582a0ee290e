#pragma once

#include "foundation/Rounding.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvane {

// The core keeps geometry in twips; widgets convert at their edge.
struct Twips
{
    double perPixelX = 15.0;
    double perPixelY = 15.0;

    int toPixelsX(int twips) const { return static_cast<int>(roundHalfEven(twips / perPixelX)); }
    int toPixelsY(int twips) const { return static_cast<int>(roundHalfEven(twips / perPixelY)); }
    int fromPixelsX(int pixels) const { return static_cast<int>(roundHalfEven(pixels * perPixelX)); }
    int fromPixelsY(int pixels) const { return static_cast<int>(roundHalfEven(pixels * perPixelY)); }
    QRect toPixels(const QRect& twips) const
    {
        return QRect(toPixelsX(twips.x()), toPixelsY(twips.y()), toPixelsX(twips.width()), toPixelsY(twips.height()));
    }
    QRect fromPixels(const QRect& pixels) const
    {
        return QRect(fromPixelsX(pixels.x()),
                     fromPixelsY(pixels.y()),
                     fromPixelsX(pixels.width()),
                     fromPixelsY(pixels.height()));
    }
};

} // namespace corvane
