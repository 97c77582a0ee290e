#include "capture/ClipboardWatcher.h"

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFolderGate.h"

#include <QElapsedTimer>

namespace corvane {

ClipboardWatcher::ClipboardWatcher(AppContext& context,
                                   ClipboardPort& clipboard,
                                   ClipCapture& capture,
                                   const Clock& clock,
                                   const DataFolderGate& gate,
                                   WatcherHost host)
    : m_context(context)
    , m_clipboard(clipboard)
    , m_capture(capture)
    , m_clock(clock)
    , m_gate(gate)
    , m_host(std::move(host))
{
    m_keyRetry.setSingleShot(true);
    m_keyRetry.setInterval(KeyRetryMs);
    connect(&m_keyRetry, &QTimer::timeout, this, &ClipboardWatcher::runCapture);
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &ClipboardWatcher::runCapture);
    // The copies made while the data folder was held are captured once it is free, in their order.
    connect(&gate, &DataFolderGate::released, this, [this] {
        if (!m_stopped) {
            m_nextSlice.start();
        }
    });
}

void ClipboardWatcher::start()
{
    m_stopped = false;
    m_nextSlice.start();
}

bool ClipboardWatcher::waiting() const
{
    return m_stopped || m_gate.isHeld();
}

void ClipboardWatcher::tick()
{
    if (m_running || waiting()) {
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
    // The working program is followed at every tick, copies or not: it is where the next paste goes.
    trackForeground();
    m_lastTracked = m_clock.ticks();
    runCapture();
    checkLocked();
}

void ClipboardWatcher::clipboardChanged()
{
    if (!waiting()) {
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
    if (m_running || waiting()) {
        return;
    }
    m_queue.append(m_clipboard.takeSnapshots());
    if (m_queue.isEmpty()) {
        return;
    }
    m_running = true;
    // Within a burst of copies the user stays in the same program; asking the window manager at every copy
    // would only slow the burst down.
    if (m_lastTracked < 0 || m_clock.ticks() - m_lastTracked >= TrackingIntervalMs) {
        trackForeground();
        m_lastTracked = m_clock.ticks();
    }
    QElapsedTimer slice;
    slice.start();
    while (!m_queue.isEmpty() && !waiting()) {
        const CaptureResult result = m_capture.capture(m_queue.first(), m_context.targetTitle);
        if (result == CaptureResult::CopyKeyDown) {
            // The user is still holding the copy keys: try again as soon as they are released.
            m_keyRetry.start();
            break;
        }
        const ClipboardSnapshot done = m_queue.takeFirst();
        if (result == CaptureResult::Locked) {
            if (m_lockedSince < 0) {
                m_lockedSince = m_clock.ticks();
            }
            m_lockedGeneration = done.generation;
        } else {
            m_lockedSince = -1;
        }
        if (m_host.captured) {
            m_host.captured(result);
        }
        m_queue.append(m_clipboard.takeSnapshots());
        if (slice.elapsed() >= SliceMs && !m_queue.isEmpty()) {
            m_nextSlice.start();
            break;
        }
    }
    m_running = false;
}

void ClipboardWatcher::checkLocked()
{
    if (m_lockedSince < 0) {
        return;
    }
    // A later copy ends the wait: its owner answered, or it is reported on its own.
    if (m_clipboard.currentGeneration() != m_lockedGeneration) {
        m_lockedSince = -1;
        return;
    }
    if (m_clock.ticks() - m_lockedSince < LockReportMs || !m_host.reportLocked) {
        return;
    }
    m_stopped = true;
    const ClipboardOwner owner = m_clipboard.owner();
    const LockedChoice choice = m_host.reportLocked(owner);
    m_stopped = false;
    if (choice == LockedChoice::CloseFaultyProgram && owner.window != 0) {
        m_context.services.platform.windows.terminateProgramOf(owner.window);
    }
    if (choice == LockedChoice::CloseCorvane && m_host.endProgram) {
        m_host.endProgram();
        return;
    }
    m_lockedSince = m_clock.ticks();
}

} // namespace corvane
