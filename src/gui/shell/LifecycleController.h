#pragma once

#include "platform/WindowsPort.h"

#include <QObject>

#include <functional>
#include <memory>

namespace corvane {

struct AppContext;
class ClipboardWatcher;
class HotKeyHook;
class KeySender;
class MainWindow;
class TrayIcon;
class ViewLayout;
class WindowActivation;

// How the program is shown and how it ends: the tray icon, bringing the main window forward, the close
// rules with the shutdown question, and every exit.
class LifecycleController : public QObject
{
    Q_OBJECT

public:
    // What showing and ending use: the keys that bring windows forward, the watcher that learns of tray
    // clicks, and the global keys (none where the platform has none), removed at the end.
    struct Engines
    {
        KeySender& keySender;
        ClipboardWatcher& watcher;
        HotKeyHook* hotKeys;
    };

    LifecycleController(AppContext& context, Engines engines, MainWindow& window, ViewLayout& views);
    ~LifecycleController() override;

    // Start-up steps of the window and the tray icon.
    void prepareTrayIcon();
    void addTrayIcon();
    void showMainWindow();
    void showWelcome();
    bool isTrayIconShown() const;

    void bringToFront();
    // The activation key and a tray click: bring the main window forward, or send it away when it is in
    // front.
    void activateFromHotKey();
    // Tells the logon set window while it is open; the activation key sends the main window away from it.
    void setLogonPadTest(std::function<bool(WindowId)> isLogonPad) { m_isLogonPad = std::move(isLogonPad); }

    // "Exit" of the View menu: ends without a question, unless a clip edit is unsaved.
    void exitFromViewMenu();
    // "Exit" of the tray menu: the next watcher tick ends the program, unless a clip edit is unsaved.
    void exitFromTrayMenu();
    // The desktop session ends or the process is told to terminate: ends without a question.
    void endSession();
    // Removes the tray icon and the key hooks; the fatal path runs this before it ends the program.
    void removeSystemHooks();
    // Ends the program: hooks removed, the layout saved, then finished.
    void finish();
    // True when an unsaved clip edit keeps the main window from ending or being rebuilt; the window says so.
    bool refuseUnsavedEdit();

signals:
    // Emitted once the program has decided to end; the application quits on it.
    void finished();
    // The tray menu's "Reset Text Editor Position".
    void editorResetRequested();
    // The tray menu's "Reset Year Planner Position".
    void plannerResetRequested();

private:
    bool askShutdown();
    void onTrayClick();

    AppContext& m_context;
    Engines m_engines;
    MainWindow& m_window;
    ViewLayout& m_views;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<WindowActivation> m_activation;
    WindowId m_trayClickWindow = 0;
    std::function<bool(WindowId)> m_isLogonPad;
    bool m_finished = false;
};

} // namespace corvane
