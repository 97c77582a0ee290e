#include "platform/x11/X11Windows.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Properties.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvane {

namespace {

Window topLevelOf(Display* display, Window window)
{
    // Walk up to the child of the root, then look for the client window that carries WM_STATE.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window current = window;
    for (int depth = 0; depth < 32 && current != 0; ++depth) {
        QByteArray state;
        if (readWindowProperty(display, current, "WM_STATE", AnyPropertyType, state)) {
            return current;
        }
        if (!XQueryTree(display, current, &root, &parent, &children, &count)) {
            break;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            break;
        }
        current = parent;
    }
    return window;
}

// The machine the window's client runs on, as the client says (WM_CLIENT_MACHINE); empty when unsaid.
QString clientMachine(Display* display, Window window)
{
    QByteArray bytes;
    if (!readWindowProperty(display, window, "WM_CLIENT_MACHINE", AnyPropertyType, bytes)) {
        return {};
    }
    const qsizetype nul = bytes.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
}

// Sends SIGTERM to pid while confirmed() still holds. Through a process descriptor where the kernel has them:
// once it is open, the number cannot come to name another process before the signal goes.
bool terminate(qint64 pid, const std::function<bool()>& confirmed)
{
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (fd >= 0) {
        const bool sent = confirmed() && ::syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0;
        ::close(fd);
        return sent;
    }
    if (errno != ENOSYS) {
        return false;
    }
#endif
    return confirmed() && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

} // namespace

X11Windows::X11Windows(std::function<bool(WindowId)> isOwn)
    : m_display(nullptr)
    , m_isOwn(std::move(isOwn))
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        m_display = x11->display();
    }
}

SystemInfo X11Windows::systemInfo() const
{
    // The desktop behaves like the newest family the core knows: DPI aware, low-level keys available.
    return {QStringLiteral("VI"), 2, isWaylandSession()};
}

ScreenMetrics X11Windows::screenMetrics() const
{
    ScreenMetrics metrics;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return metrics;
    }
    metrics.primaryScreen = screen->geometry();
    metrics.workArea = screen->availableGeometry();
    metrics.virtualScreen = screen->virtualGeometry();
    metrics.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
    // Geometry is kept in 96-DPI twips, and the screen scale enlarges it on denser screens.
    metrics.twipsPerPixelX = 15.0;
    metrics.twipsPerPixelY = 15.0;
    QStyle* style = QApplication::style();
    metrics.captionHeight = style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 22;
    metrics.menuHeight = QFontMetrics(QGuiApplication::font()).height() + 6;
    metrics.frameWidth = 4;
    metrics.frameHeight = 4;
    metrics.borderWidth = 1;
    metrics.borderHeight = 1;
    return metrics;
}

WindowId X11Windows::foregroundWindow()
{
    if (m_display == nullptr) {
        return 0;
    }
    QByteArray bytes;
    if (readWindowProperty(m_display, DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW, bytes)
        && bytes.size() >= static_cast<int>(sizeof(long))) {
        long active = 0;
        memcpy(&active, bytes.constData(), sizeof(long));
        if (active != 0) {
            return static_cast<WindowId>(active);
        }
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == None || focus == PointerRoot) {
        return 0;
    }
    return static_cast<WindowId>(topLevelOf(m_display, focus));
}

QString X11Windows::windowTitle(WindowId window)
{
    if (m_display == nullptr || window == 0) {
        return {};
    }
    QByteArray bytes;
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    if (readWindowProperty(m_display, static_cast<Window>(window), "_NET_WM_NAME", utf8, bytes)) {
        return QString::fromUtf8(bytes);
    }
    if (readWindowProperty(m_display, static_cast<Window>(window), "WM_NAME", AnyPropertyType, bytes)) {
        return QString::fromLatin1(bytes);
    }
    return {};
}

bool X11Windows::bringToFront(WindowId window)
{
    if (m_display == nullptr || window == 0) {
        return false;
    }
    const Window target = static_cast<Window>(window);
    const Window root = DefaultRootWindow(m_display);
    const Atom netActive = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    QByteArray supported;
    const bool hasWindowManager
        = readWindowProperty(m_display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, supported) && !supported.isEmpty();
    XMapRaised(m_display, target);
    if (hasWindowManager) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = netActive;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // source: a pager, so the window manager obeys
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(m_display, target);
        XSetInputFocus(m_display, target, RevertToParent, CurrentTime);
    }
    XSync(m_display, False);
    return true;
}

bool X11Windows::isOwnWindow(WindowId window)
{
    return window != 0 && m_isOwn && m_isOwn(window);
}

std::int64_t X11Windows::idleMilliseconds()
{
    if (m_display == nullptr) {
        return 0;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(m_display, &eventBase, &errorBase)) {
        return 0;
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info == nullptr) {
        return 0;
    }
    std::int64_t idle = 0;
    if (XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), info)) {
        idle = static_cast<std::int64_t>(info->idle);
    }
    XFree(info);
    return idle;
}

QPoint X11Windows::cursorPosition()
{
    return QCursor::pos();
}

bool X11Windows::terminateProgramOf(WindowId window)
{
    if (m_display == nullptr || window == 0) {
        return false;
    }
    const Window target = static_cast<Window>(window);
    // A process number means something only on the machine of the window's client.
    const QString machine = clientMachine(m_display, target);
    if (machine.isEmpty() || machine.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const qint64 pid = windowProcessId(m_display, target);
    if (pid <= 1 || pid == static_cast<qint64>(::getpid())) {
        return false;
    }
    // The window still names the same process once that process is held: it has not ended and given its
    // number to another meanwhile.
    return terminate(pid, [&] { return windowProcessId(m_display, target) == pid; });
}

} // namespace corvane
