#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvane {

// The view's choice of where the preview of the hovered clip goes.
namespace ViewerChoice {
constexpr int Off = 0;
constexpr int WindowCorners = 1;
constexpr int TopCorners = 2;
constexpr int Manual = 3;
constexpr int ScreenCorners = 4;
} // namespace ViewerChoice

// What one tick of the preview's timer sees. Geometry in twips, in desktop coordinates.
struct PreviewScene
{
    int choice = ViewerChoice::TopCorners;
    // Ctrl was held at the last mouse move over a cell: the preview stays so the mouse can reach it.
    bool freeze = false;
    // The picture editor waits for a clip: the preview shows even when the view has it off.
    bool picturePickPending = false;
    // The cursor is over the main window or one of the buttons over its cells.
    bool overMainWindow = false;
    bool overPreview = false;
    QPoint cursor;
    QRect window; // the main window with its frame
    int titleBar = 0;
    int border = 0;
    int menuBar = 0;
    int visibleColumns = 0;
    QRect workArea; // of the monitor that holds the main window
    QList<QRect> screens; // every monitor
    QSize preview;
    QPoint manual; // ViewerLeft, ViewerTop
};

struct PreviewPlace
{
    enum class Action { Keep, Hide, Show };
    Action action = Action::Keep;
    QPoint topLeft;

    bool operator==(const PreviewPlace&) const = default;
};

// The margin between the preview and what it is placed against.
constexpr int PreviewMargin = 60;

// Where one tick puts the preview: it stays as it is, hides, or shows at a place on a visible screen.
PreviewPlace placePreview(const PreviewScene& scene);

} // namespace corvane
