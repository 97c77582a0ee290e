#pragma once

#include "foundation/Rounding.h"
#include "platform/WindowsPort.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvane {

// The core keeps geometry in twips; widgets convert at their edge. Every conversion rounds half to even.
struct Twips
{
    static constexpr double PerInch = 1440.0;
    // A pixel of a screen that reports no size of its own.
    static constexpr double StandardPerPixel = 15.0;

    double perPixelX = StandardPerPixel;
    double perPixelY = StandardPerPixel;

    // The screen's twips per pixel; a scale above 1 draws a twip on more pixels.
    static Twips of(const ScreenMetrics& metrics, double scale = 1.0)
    {
        const double by = scale > 0 ? scale : 1.0;
        return {usable(metrics.twipsPerPixelX) / by, usable(metrics.twipsPerPixelY) / by};
    }
    // A screen of standard pixels, for forms that are drawn the same on every screen.
    static Twips standard(double scale = 1.0) { return of(ScreenMetrics {}, scale); }
    // The twips of one dot of a device with this many dots per inch (a printer).
    static Twips perDot(double dotsPerInch) { return {PerInch / dotsPerInch, PerInch / dotsPerInch}; }

    int toPixelsX(double twips) const { return static_cast<int>(roundHalfEven(twips / usable(perPixelX))); }
    int toPixelsY(double twips) const { return static_cast<int>(roundHalfEven(twips / usable(perPixelY))); }
    int fromPixelsX(int pixels) const { return static_cast<int>(roundHalfEven(pixels * usable(perPixelX))); }
    int fromPixelsY(int pixels) const { return static_cast<int>(roundHalfEven(pixels * usable(perPixelY))); }
    QSize toPixels(const QSize& twips) const { return QSize(toPixelsX(twips.width()), toPixelsY(twips.height())); }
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

private:
    static double usable(double perPixel) { return perPixel > 0 ? perPixel : StandardPerPixel; }
};

} // namespace corvane
