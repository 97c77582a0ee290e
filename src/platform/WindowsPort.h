#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

namespace corvane {

// An opaque handle of a top-level window of any program; 0 means none.
using WindowId = std::uint64_t;

// The platform family, as the paste and hook code choose their method by it.
struct SystemInfo
{
    QString windowsCode; // "SS", "95", "98", "ME", "NT", "20", "XP", "VI"
    int platformClass = 2; // 0 Win32s, 1 9x family, 2 NT family
    // The display is XWayland's in a Wayland session: the clipboard reaches Wayland programs only through
    // its bridge, and global keys reach X11 programs only.
    bool xwayland = false;
};

// Screen facts in pixels of the desktop.
struct ScreenMetrics
{
    QRect primaryScreen;
    QRect workArea;
    QRect virtualScreen;
    int dpiX = 96;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
    // Window frame metrics in pixels: caption, menu bar, sizable frame, thin border.
    int captionHeight = 0;
    int menuHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int borderWidth = 0;
    int borderHeight = 0;
};

// Top-level windows of the desktop, the pointer and the user's idle time.
class WindowsPort
{
public:
    virtual ~WindowsPort() = default;

    virtual SystemInfo systemInfo() const = 0;
    virtual ScreenMetrics screenMetrics() const = 0;
    virtual WindowId foregroundWindow() = 0;
    virtual QString windowTitle(WindowId window) = 0;
    // Restores the window if minimised and activates it; false when it could not be done.
    virtual bool bringToFront(WindowId window) = 0;
    virtual bool isOwnWindow(WindowId window) = 0;
    // Milliseconds since the user last pressed a key or moved the pointer.
    virtual std::int64_t idleMilliseconds() = 0;
    virtual QPoint cursorPosition() = 0;
    // Asks the program that owns the window to end (the locked-clipboard report's "Close the faulty
    // program"). Only a program of this machine, named by the window at the moment of the call, and never
    // this program itself; false when it was not asked.
    virtual bool terminateProgramOf(WindowId window) = 0;
};

} // namespace corvane
