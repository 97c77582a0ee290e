#pragma once

#include <QString>

namespace corvane {

// Whether the desktop session is a Wayland one: an X11 display there is XWayland's.
bool isWaylandSession();

// Makes Qt use its X11 platform (xcb), also in a Wayland session, where Qt would choose Wayland: the
// clipboard watcher, the key sender and the global keys are X11's. A platform set for tests (offscreen)
// is kept.
void chooseX11Platform();

// Why no X11 display can be opened, as the user is told; empty when one can, or when Qt runs on a
// platform other than X11.
QString x11DisplayProblem();

} // namespace corvane
