#pragma once

#include "platform/WindowsPort.h"

#include <functional>

typedef struct _XDisplay Display;

namespace corvane {

// Windows of an X11 desktop through EWMH, with XGetInputFocus where no window manager runs.
class X11Windows : public WindowsPort
{
public:
    // isOwn tells whether a native window id belongs to one of this program's windows.
    explicit X11Windows(std::function<bool(WindowId)> isOwn);

    SystemInfo systemInfo() const override;
    ScreenMetrics screenMetrics() const override;
    WindowId foregroundWindow() override;
    QString windowTitle(WindowId window) override;
    bool bringToFront(WindowId window) override;
    bool isOwnWindow(WindowId window) override;
    std::int64_t idleMilliseconds() override;
    QPoint cursorPosition() override;
    // SIGTERM to the process the window names in _NET_WM_PID, read now, when its WM_CLIENT_MACHINE is this
    // host's name; refused when either is missing or differs, and for this process.
    bool terminateProgramOf(WindowId window) override;

private:
    Display* m_display;
    std::function<bool(WindowId)> m_isOwn;
};

} // namespace corvane
