/*
 * Decides, for one tick of the preview's timer, whether the preview stays as it is, hides, or
 * shows at a top-left point. placePreview works out the effective choice and the keep and hide
 * cases, then hands the scene to one placing helper per choice. Every result but the manual one is
 * clamped into the work area by keptInside. Right and bottom edges here are x + width and y +
 * height, one past the last pixel, unlike QRect::right() and bottom().
 */
#include "gui/preview/PreviewPlacement.h"

#include <algorithm>

namespace corvane {

namespace {

// The least overlap with a screen, on each axis, for a stored place to count as visible.
constexpr int VisibleOverlap = 500;

int rightOf(const QRect& rect)
{
    return rect.x() + rect.width();
}

int bottomOf(const QRect& rect)
{
    return rect.y() + rect.height();
}

// Clamps each axis so the preview fits in area, and a preview larger than area sits at its left or
// top. Example: area x 0, width 1000, preview width 300 at x 900 gives min(900, 700) = 700; with
// width 1200 it gives max(0, -200) = 0.
QPoint keptInside(QPoint topLeft, QSize size, const QRect& area)
{
    return {std::max(area.x(), std::min(topLeft.x(), rightOf(area) - size.width())),
            std::max(area.y(), std::min(topLeft.y(), bottomOf(area) - size.height()))};
}

// True when rect overlaps some screen by at least VisibleOverlap on both axes: a screen from x 0
// to 10000 takes a rect starting at x 9500 but not one at 9600.
bool onAScreen(const QRect& rect, const QList<QRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(), [&rect](const QRect& screen) {
        return rightOf(rect) >= screen.x() + VisibleOverlap && rect.x() <= rightOf(screen) - VisibleOverlap
            && bottomOf(rect) >= screen.y() + VisibleOverlap && rect.y() <= bottomOf(screen) - VisibleOverlap;
    });
}

QPoint windowCorners(const PreviewScene& s)
{
    const QRect& w = s.window;
    int top = w.y() + s.titleBar + s.border + s.menuBar + PreviewMargin;
    if (top + s.preview.height() > bottomOf(s.workArea)) {
        top = bottomOf(s.workArea) - s.preview.height() - PreviewMargin;
    }
    int left = 0;
    if (s.visibleColumns > 3) {
        // Over the half of the window the mouse is not in.
        left = s.cursor.x() > w.x() + w.width() / 2 ? w.x() + PreviewMargin
                                                    : rightOf(w) - s.preview.width() - PreviewMargin;
    } else {
        // Beside the window's right edge, or mirrored against its left edge if that runs past the
        // work area; keptInside pulls a point that still overflows back in.
        left = rightOf(w) + s.border + PreviewMargin;
        if (left + s.preview.width() > rightOf(s.workArea)) {
            left = w.x() - s.preview.width() - s.border - PreviewMargin;
        }
    }
    return {left, top};
}

QPoint topCorners(const PreviewScene& s)
{
    const int top = s.workArea.y() + PreviewMargin;
    const QPoint topRight(rightOf(s.workArea) - s.preview.width() - PreviewMargin, top);
    const QPoint topLeft(s.workArea.x() + PreviewMargin, top);
    const bool roomAbove = s.window.y() - s.workArea.y() >= s.preview.height();
    const bool widerThanRoomRight = s.preview.width() > rightOf(s.workArea) - rightOf(s.window);
    // Top right when there is room above the window or the preview is too wide for the room right
    // of it; only otherwise does the cursor's half of the window pick the side.
    if (roomAbove || widerThanRoomRight) {
        return topRight;
    }
    return s.cursor.x() > s.window.x() + s.window.width() / 2 ? topLeft : topRight;
}

QPoint screenCorners(const PreviewScene& s)
{
    const int top = s.workArea.y() + PreviewMargin;
    const int left = rightOf(s.workArea) - s.preview.width() - PreviewMargin;
    const bool cursorInside = s.cursor.x() >= left && s.cursor.x() <= rightOf(s.workArea) - PreviewMargin
        && s.cursor.y() >= top && s.cursor.y() <= top + s.preview.height();
    return {cursorInside ? s.workArea.x() + PreviewMargin : left, top};
}

QPoint manualPlace(const PreviewScene& s)
{
    // A stored place far enough onto any screen is kept, even on another monitor than the work
    // area's.
    if (onAScreen(QRect(s.manual, s.preview), s.screens)) {
        return s.manual;
    }
    return {s.workArea.x() + PreviewMargin, s.workArea.y() + PreviewMargin};
}

} // namespace

PreviewPlace placePreview(const PreviewScene& scene)
{
    int choice = scene.choice;
    if (choice == ViewerChoice::Off && scene.picturePickPending) {
        choice = ViewerChoice::WindowCorners;
    }
    // Off, any unknown choice, or a held Ctrl keeps the preview where it is, since the default
    // PreviewPlace is Keep.
    if (choice < ViewerChoice::WindowCorners || choice > ViewerChoice::ScreenCorners || scene.freeze) {
        return {};
    }
    // In the screen corners the preview moves away from the mouse, so being over it keeps it up.
    const bool over = scene.overMainWindow || (choice == ViewerChoice::ScreenCorners && scene.overPreview);
    if (!over) {
        return {PreviewPlace::Action::Hide, {}};
    }
    switch (choice) {
    case ViewerChoice::WindowCorners:
        return {PreviewPlace::Action::Show, keptInside(windowCorners(scene), scene.preview, scene.workArea)};
    case ViewerChoice::TopCorners:
        return {PreviewPlace::Action::Show, keptInside(topCorners(scene), scene.preview, scene.workArea)};
    case ViewerChoice::Manual:
        return {PreviewPlace::Action::Show, manualPlace(scene)};
    default:
        return {PreviewPlace::Action::Show, keptInside(screenCorners(scene), scene.preview, scene.workArea)};
    }
}

} // namespace corvane
