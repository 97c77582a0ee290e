/*
 * Checks at start whether the X11 display this program needs can be used. chooseX11Platform steers
 * Qt to xcb unless another platform was asked for. x11DisplayProblem returns a message for the
 * user, or an empty string when a display opens or another platform is in use.
 */
#include "platform/x11/X11Display.h"

#include <X11/Xlib.h>

namespace corvane {

namespace {

bool usesX11Platform()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
}

} // namespace

bool isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

void chooseX11Platform()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Only an unset or Wayland choice is replaced; any other platform the user set is left alone.
    if (platform.isEmpty() || platform.startsWith(QLatin1String("wayland"))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

QString x11DisplayProblem()
{
    if (!usesX11Platform()) {
        return {};
    }
    const QString name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty()) {
        if (isWaylandSession()) {
            return QStringLiteral("Corvane needs an X11 display. This Wayland session offers none (DISPLAY is not "
                                  "set): turn on XWayland, or log in to an X11 session.");
        }
        return QStringLiteral("Corvane needs an X11 display, and none is set (DISPLAY is empty). Start it in a "
                              "desktop session; its commands (see 'corvane --help') need no display.");
    }
    // A trial open and close proves the display can be reached, and no connection is kept.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return QStringLiteral("Corvane cannot open the X11 display \"%1\".").arg(name);
    }
    XCloseDisplay(display);
    return {};
}

} // namespace corvane
