/*
 * Declares the scripted desktop. A window is known only once addWindow gives it a title, and own
 * windows are flagged at that call. The foreground, idle time, cursor, metrics and system info are
 * plain values that tests set and the port getters return unchanged.
 */
#pragma once

#include "platform/WindowsPort.h"

#include <QMap>

namespace corvane {

// Scripted desktop: tests set the windows, the foreground and the idle time, and read what was done.
class FakeWindows : public WindowsPort
{
public:
    SystemInfo systemInfo() const override { return m_systemInfo; }
    ScreenMetrics screenMetrics() const override { return m_metrics; }
    WindowId foregroundWindow() override { return m_foreground; }
    // An unknown window gives an empty title.
    QString windowTitle(WindowId window) override { return m_titles.value(window); }
    bool bringToFront(WindowId window) override;
    bool isOwnWindow(WindowId window) override { return m_ownWindows.contains(window); }
    std::int64_t idleMilliseconds() override { return m_idleMs; }
    QPoint cursorPosition() override { return m_cursor; }
    // Records the call; true for a known window that is not one of ours.
    bool terminateProgramOf(WindowId window) override;

    // Adding a known window again replaces its title. An earlier own flag stays, and repeating own
    // appends the window a second time.
    void addWindow(WindowId window, const QString& title, bool own = false);
    // Unlike bringToFront, this needs no known window and is never refused.
    void setForeground(WindowId window) { m_foreground = window; }
    void setRefusesActivation(bool refuses) { m_refusesActivation = refuses; }
    void setIdleMilliseconds(std::int64_t ms) { m_idleMs = ms; }
    void setCursorPosition(QPoint position) { m_cursor = position; }
    void setMetrics(const ScreenMetrics& metrics) { m_metrics = metrics; }
    void setSystemInfo(const SystemInfo& info) { m_systemInfo = info; }
    const QList<WindowId>& broughtToFront() const { return m_broughtToFront; }
    const QList<WindowId>& terminated() const { return m_terminated; }

private:
    SystemInfo m_systemInfo {QStringLiteral("VI"), 2};
    // The defaults describe a 1920 by 1080 screen whose second rectangle leaves out the bottom 40
    // pixels.
    ScreenMetrics m_metrics {QRect(0, 0, 1920, 1080),
                             QRect(0, 0, 1920, 1040),
                             QRect(0, 0, 1920, 1080),
                             96,
                             15.0,
                             15.0,
                             22,
                             20,
                             4,
                             4,
                             1,
                             1};
    QMap<WindowId, QString> m_titles;
    QList<WindowId> m_ownWindows;
    QList<WindowId> m_broughtToFront;
    QList<WindowId> m_terminated;
    // Stays 0 until setForeground or a successful bringToFront changes it.
    WindowId m_foreground = 0;
    bool m_refusesActivation = false;
    std::int64_t m_idleMs = 0;
    QPoint m_cursor;
};

} // namespace corvane
