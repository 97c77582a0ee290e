#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace corvane {

struct ScreenMetrics;
struct SystemInfo;

// The screens in twips, as the settings and the window placement use them.
struct ScreenArea
{
    QRect primary;
    QRect workArea;
    QRect virtualScreen;
};

ScreenArea screenAreaInTwips(const ScreenMetrics& metrics);

// 1, or DPI / 96 on the newest platform family when the toolkit reports 15 twips per pixel at another DPI.
double computeScreenScale(const SystemInfo& system, const ScreenMetrics& metrics);

// Top-left corner that centres a window of the given size (twips) on the primary screen.
QPoint centredOnScreen(const ScreenArea& screen, QSize size);

// True when the rectangle overlaps the virtual screen by at least 500 twips on each axis; its numbers may
// come from a file, so nothing is added up in int.
bool overlapsVirtualScreen(const ScreenArea& screen,
                           std::int64_t left,
                           std::int64_t top,
                           std::int64_t width,
                           std::int64_t height);

} // namespace corvane
