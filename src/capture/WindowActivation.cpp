/*
 * Toggles the main window on the activation key. When the window is already in front, it is
 * minimized. Otherwise it is restored, raised, and then polled until it takes the foreground. If
 * another program keeps the foreground, the hot key is sent again so the grab calls activate once
 * more; m_retries counts these rounds and is reset on success or when the limit is passed.
 * m_mainWasLastForeground records whether the last successful round left the main window in front.
 */
#include "capture/WindowActivation.h"

#include "capture/HotKeyClipTable.h"
#include "capture/KeySender.h"
#include "foundation/AppContext.h"
#include "foundation/PauseMs.h"

namespace corvane {

WindowActivation::WindowActivation(AppContext& context, KeySender& keys, MainWindow mainWindow)
    : m_context(context)
    , m_keys(keys)
    , m_main(std::move(mainWindow))
    , m_pause(pauseMs)
{ }

void WindowActivation::activate()
{
    WindowsPort& windows = m_context.services.platform.windows;
    const WindowId mainWindow = m_main.id();
    const WindowId foreground = windows.foregroundWindow();

    if (!m_main.isMinimized()) {
        // A foreground equal to the window remembered at the tray click counts as "already in
        // front" only when the main window was in front after the last activation.
        const bool fromTrayClick = m_mainWasLastForeground && foreground != 0 && foreground == m_main.trayClickWindow();
        if (fromTrayClick || foreground == mainWindow || m_main.isOpenLogonPad(foreground)) {
            m_main.minimize();
            return;
        }
        // Another of the program's own windows is in front, so it is left there untouched.
        if (windows.isOwnWindow(foreground)) {
            return;
        }
    } else {
        m_main.restore();
    }

    // Topmost is set only for the raise. It is cleared again when view.onTop is 0, so the window
    // stays topmost only when the view asks for it.
    m_main.setTopmost(true);
    windows.bringToFront(mainWindow);
    if (m_context.view.onTop == 0) {
        m_main.setTopmost(false);
    }

    const WindowId now = waitForOwnForeground();
    if (windows.isOwnWindow(now)) {
        m_retries = 0;
        m_mainWasLastForeground = now == mainWindow;
        return;
    }
    // At most ten resends in a row. The eleventh failure resets the count and gives up.
    if (++m_retries > MaxRetries) {
        m_retries = 0;
        return;
    }
    // The key comes back through the grab and activates again; the program that received the latest
    // input may take the foreground.
    m_keys.sendKeysEx(hotKeySequence(m_context.options.hotKeyCode, m_context.options.hotKeyModifier), 0);
}

WindowId WindowActivation::waitForOwnForeground()
{
    // Activation on this desktop completes asynchronously, through the window manager.
    WindowsPort& windows = m_context.services.platform.windows;
    WindowId foreground = windows.foregroundWindow();
    // Polls every 20 ms for at most 300 ms, which is fifteen pauses. It returns whatever is in
    // front when it stops.
    for (int waited = 0; !windows.isOwnWindow(foreground) && waited < ActivationWaitMs; waited += ActivationPollMs) {
        m_pause(ActivationPollMs);
        foreground = windows.foregroundWindow();
    }
    return foreground;
}

} // namespace corvane
