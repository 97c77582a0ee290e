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

bool overlapsVirtualScreen(const ScreenArea& screen, const QRect& rect)
{
    // QRect's right() is one less than left + width; the edges here are the exclusive ones.
    const QRect& v = screen.virtualScreen;
    const int rectRight = rect.x() + rect.width();
    const int rectBottom = rect.y() + rect.height();
    const int screenRight = v.x() + v.width();
    const int screenBottom = v.y() + v.height();
    return rectRight >= v.x() + 500 && rect.x() <= screenRight - 500 && rectBottom >= v.y() + 500
        && rect.y() <= screenBottom - 500;
}

} // namespace corvane
