/*
 * Converts screen metrics into twips and answers placement questions with them: the scale factor,
 * the corner that centres a window on the primary screen, and whether a saved rectangle still
 * shows on the virtual screen.
 */
#include "foundation/ScreenGeometry.h"

#include "foundation/Twips.h"
#include "platform/WindowsPort.h"

namespace corvane {

ScreenArea screenAreaInTwips(const ScreenMetrics& metrics)
{
    const Twips twips = Twips::of(metrics);
    return {twips.fromPixels(metrics.primaryScreen),
            twips.fromPixels(metrics.workArea),
            twips.fromPixels(metrics.virtualScreen)};
}

double computeScreenScale(const SystemInfo& system, const ScreenMetrics& metrics)
{
    // The scale applies only when the platform code is VI, the toolkit still reports the standard
    // twips per pixel, and the DPI is positive and not 96. For example, 144 DPI gives 1.5.
    if (system.windowsCode == QLatin1String("VI") && metrics.twipsPerPixelX == Twips::StandardPerPixel
        && metrics.dpiX != 96 && metrics.dpiX > 0) {
        return metrics.dpiX / 96.0;
    }
    return 1.0;
}

QPoint centredOnScreen(const ScreenArea& screen, QSize size)
{
    return QPoint(screen.primary.x() + (screen.primary.width() - size.width()) / 2,
                  screen.primary.y() + (screen.primary.height() - size.height()) / 2);
}

bool overlapsVirtualScreen(const ScreenArea& screen,
                           std::int64_t left,
                           std::int64_t top,
                           std::int64_t width,
                           std::int64_t height)
{
    // The edges here are the exclusive ones (left + width), as QRect's right() is one less.
    const QRect& v = screen.virtualScreen;
    const std::int64_t screenRight = std::int64_t {v.x()} + v.width();
    const std::int64_t screenBottom = std::int64_t {v.y()} + v.height();
    return left + width >= v.x() + 500 && left <= screenRight - 500 && top + height >= v.y() + 500
        && top <= screenBottom - 500;
}
} // namespace corvane
