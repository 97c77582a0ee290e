#pragma once

#include "capture/ClipCapture.h"
#include "platform/WindowsPort.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace corvane {

struct AppContext;
class Clock;
class DataFolderGate;

// What the user chose in the locked-clipboard report.
enum class LockedChoice { CloseFaultyProgram, AllowMoreTime, CloseCorvane };

// The housekeeping of each tick that belongs to other parts of the program.
struct WatcherHost
{
    std::function<void()> autoLogOff;
    std::function<void()> placePendingMarker;
    // The tray menu's "Exit" was chosen: end the program now.
    std::function<void()> endProgram;
    std::function<void()> saveLayout;
    std::function<void()> trackSatelliteWindows;
    std::function<void()> refreshCaption;
    // The clipboard stayed locked for 15 seconds.
    std::function<LockedChoice(const ClipboardOwner& owner)> reportLocked;
    std::function<void(CaptureResult)> captured;
};

// Captures every copy, in the order they were made, as soon as the clipboard hands its snapshot over; the
// one-second tick of the main window runs the housekeeping and takes up copies that waited while the
// watcher was stopped. Ticks and captures never overlap, and a long backlog is worked off in slices so the
// window stays responsive.
class ClipboardWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int TickMs = 1000;
    static constexpr int LockReportMs = 15000;
    static constexpr int KeyRetryMs = 50;
    static constexpr int CaptionTicks = 6;
    static constexpr int TrackingIntervalMs = 250;
    // The longest the event loop is held by one slice of a backlog.
    static constexpr int SliceMs = 50;

    ClipboardWatcher(AppContext& context,
                     ClipboardPort& clipboard,
                     ClipCapture& capture,
                     const Clock& clock,
                     const DataFolderGate& gate,
                     WatcherHost host);

    // One tick of the main window's timer.
    void tick();
    // The clipboard changed: capture now.
    void clipboardChanged();

    // Handlers that own the clipboard or show a message over running work stop the watcher meanwhile; the
    // copies made meanwhile are captured once it starts again.
    void stop() { m_stopped = true; }
    void start();
    bool isStopped() const { return m_stopped; }
    // The tray icon was clicked: that window (the task bar) is never taken as the target.
    void setTrayClickWindow(WindowId window) { m_trayClickWindow = window; }

private:
    // Stopped, or the data folder is held by an operation: copies wait in the clipboard's queue.
    bool waiting() const;
    void trackForeground();
    void runCapture();
    void checkLocked();

    AppContext& m_context;
    ClipboardPort& m_clipboard;
    ClipCapture& m_capture;
    const Clock& m_clock;
    const DataFolderGate& m_gate;
    WatcherHost m_host;
    QTimer m_keyRetry;
    QTimer m_nextSlice;
    QList<ClipboardSnapshot> m_queue;
    WindowId m_trayClickWindow = 0;
    // A copy whose owner never answered, while it is still the clipboard's content.
    std::int64_t m_lockedSince = -1;
    std::uint64_t m_lockedGeneration = 0;
    std::int64_t m_lastTracked = -1;
    bool m_running = false;
    bool m_stopped = false;
    int m_tickCount = 0;
};

} // namespace corvane
