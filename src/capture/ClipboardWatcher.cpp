#include "capture/ClipboardWatcher.h"

#include "foundation/AppContext.h"
#include "foundation/Clock.h"

#include <csignal>

namespace corvane {

ClipboardWatcher::ClipboardWatcher(AppContext& context,
                                   ClipboardPort& clipboard,
                                   ClipCapture& capture,
                                   const Clock& clock,
                                   WatcherHost host)
    : m_context(context)
    , m_clipboard(clipboard)
    , m_capture(capture)
    , m_clock(clock)
    , m_host(std::move(host))
{
    m_keyRetry.setSingleShot(true);
    m_keyRetry.setInterval(KeyRetryMs);
    connect(&m_keyRetry, &QTimer::timeout, this, &ClipboardWatcher::runCapture);
}

void ClipboardWatcher::tick()
{
    if (m_running || m_stopped) {
        return;
    }
    if (m_host.autoLogOff) {
        m_host.autoLogOff();
    }
    if (m_host.placePendingMarker) {
        m_host.placePendingMarker();
    }
    if (m_context.trayExitRequested) {
        if (m_host.endProgram) {
            m_host.endProgram();
        }
        return;
    }
    if (m_host.saveLayout) {
        m_host.saveLayout();
    }
    if (m_host.trackSatelliteWindows) {
        m_host.trackSatelliteWindows();
    }
    if (++m_tickCount >= CaptionTicks) {
        m_tickCount = 0;
        if (m_host.refreshCaption) {
            m_host.refreshCaption();
        }
    }
    runCapture();
}

void ClipboardWatcher::clipboardChanged()
{
    m_lockedWaitsForChange = false;
    if (!m_stopped) {
        runCapture();
    }
}

void ClipboardWatcher::trackForeground()
{
    WindowsPort& windows = m_context.services.platform.windows;
    const WindowId candidate = windows.foregroundWindow();
    if (candidate == 0 || candidate == m_trayClickWindow || windows.isOwnWindow(candidate)) {
        return;
    }
    m_context.targetWindow = candidate;
    m_context.targetTitle = windows.windowTitle(candidate).left(1023).toUpper();
}

void ClipboardWatcher::runCapture()
{
    if (m_running || m_stopped) {
        return;
    }
    // An owner that does not answer blocks every read for seconds: wait for a change or the report.
    if (m_lockedWaitsForChange && m_clock.ticks() - m_lockedSince < LockReportMs) {
        return;
    }
    m_running = true;
    // Within a burst of copies the user stays in the same program; asking the window manager at every copy
    // would only slow the burst down.
    if (m_lastTracked < 0 || m_clock.ticks() - m_lastTracked >= TrackingIntervalMs) {
        trackForeground();
        m_lastTracked = m_clock.ticks();
    }
    const CaptureResult result = m_capture.capture(m_context.targetTitle);
    m_running = false;

    if (result == CaptureResult::CopyKeyDown) {
        // The user is still holding the copy keys: try again as soon as they are released.
        m_keyRetry.start();
        return;
    }
    if (result == CaptureResult::Locked) {
        if (m_lockedSince < 0) {
            m_lockedSince = m_clock.ticks();
        }
        m_lockedWaitsForChange = true;
        if (m_clock.ticks() - m_lockedSince >= LockReportMs && m_host.reportLocked) {
            m_stopped = true;
            const ClipboardOwner owner = m_clipboard.owner();
            const LockedChoice choice = m_host.reportLocked(owner);
            m_stopped = false;
            if (choice == LockedChoice::CloseFaultyProgram && owner.processId > 0) {
                ::kill(static_cast<pid_t>(owner.processId), SIGTERM);
            }
            if (choice == LockedChoice::CloseCorvane && m_host.endProgram) {
                m_host.endProgram();
                return;
            }
            m_lockedSince = m_clock.ticks();
        }
        return;
    }
    m_lockedSince = -1;
    m_lockedWaitsForChange = false;
    if (m_host.captured) {
        m_host.captured(result);
    }
}

} // namespace corvane
