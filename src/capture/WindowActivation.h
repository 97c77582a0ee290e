#pragma once

#include "platform/WindowsPort.h"

#include <functional>

namespace corvane {

struct AppContext;
class KeySender;

// The activation key's toggle: brings the main window to the front, or sends it away when it already is.
class WindowActivation
{
public:
    struct MainWindow
    {
        std::function<WindowId()> id;
        std::function<bool()> isMinimized;
        std::function<void()> minimize;
        // Restores and shows it, and carries out a pending reset of the view positions.
        std::function<void()> restore;
        std::function<void(bool topmost)> setTopmost;
        // Whether the window is the logon pad while that is open.
        std::function<bool(WindowId)> isOpenLogonPad;
        // The foreground window remembered when the tray icon was clicked.
        std::function<WindowId()> trayClickWindow;
    };

    static constexpr int MaxRetries = 10;
    static constexpr int ActivationWaitMs = 300;
    static constexpr int ActivationPollMs = 20;

    WindowActivation(AppContext& context, KeySender& keys, MainWindow mainWindow);

    // ActivateWindow.
    void activate();

    // Waits handling events; tests replace it.
    void setPause(std::function<void(int milliseconds)> pause) { m_pause = std::move(pause); }
    int retries() const { return m_retries; }

private:
    WindowId waitForOwnForeground();

    AppContext& m_context;
    KeySender& m_keys;
    MainWindow m_main;
    std::function<void(int)> m_pause;
    int m_retries = 0;
    bool m_mainWasLastForeground = false;
};

} // namespace corvane
