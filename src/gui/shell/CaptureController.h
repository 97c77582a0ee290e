#pragma once

#include "capture/ClipboardWatcher.h"

#include <QObject>
#include <QTimer>

namespace corvane {

struct AppContext;
struct MainServices;
struct OptionsRecord;
class CellGrid;
class ClipboardPort;
class LifecycleController;
class MainWindow;

// Shows the Off labels as capturing and history recording say.
void showOffLabels(CellGrid& grid, const OptionsRecord& options);

// The window side of capturing: turning it off and on, the excluded programs, the reminder, the
// locked-clipboard report, notices about what could not be taken, and redrawing after captures.
class CaptureController : public QObject
{
    Q_OBJECT

public:
    CaptureController(AppContext& context,
                      MainServices& services,
                      MainWindow& window,
                      ClipboardPort& clipboard,
                      LifecycleController& lifecycle);

    // Capturing off and on; turning it on marks what was copied meanwhile as seen.
    void setCaptureOff(bool off);
    void editExcludedPrograms();

    // What the capture and the watcher ask of the window.
    void showReminder();
    LockedChoice reportLocked(const ClipboardOwner& owner);
    void notice(const QString& text);
    void captured(CaptureResult result);
    // The clipboard area is about to shift: selected numbers there would name other clips.
    void clearClipboardSelection();
    // Strips the clipboard to plain text while the automatic clean-up asks for it.
    void autoCleanClipboard();

private:
    void onOffLabelClicked(bool history);

    AppContext& m_context;
    MainServices& m_services;
    MainWindow& m_window;
    ClipboardPort& m_clipboard;
    LifecycleController& m_lifecycle;
    QTimer m_gridRefresh;
};

} // namespace corvane
