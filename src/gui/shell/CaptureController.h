#pragma once

#include "capture/ClipboardWatcher.h"

#include <QObject>
#include <QTimer>

namespace corvane {

struct AppContext;
struct TxtOptions;
class ClipboardFormats;
class ExcludeList;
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
    // What capturing uses: the automatic clean-up choices, the excluded programs, the clipboard formats and
    // the watcher.
    struct Engines
    {
        TxtOptions& autoClean;
        ExcludeList& exclude;
        ClipboardFormats& formats;
        ClipboardWatcher& watcher;
    };

    CaptureController(AppContext& context,
                      Engines engines,
                      MainWindow& window,
                      ClipboardPort& clipboard,
                      LifecycleController& lifecycle);

    // Start-up: the automatic clean-up choices and the excluded programs are read; the clipboard formats
    // are registered, what is on the clipboard now counts as already seen, and its changes reach the watcher.
    void loadCleanUpOptions();
    void loadExcludedPrograms();
    void registerClipboardFormats();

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
    Engines m_engines;
    MainWindow& m_window;
    ClipboardPort& m_clipboard;
    LifecycleController& m_lifecycle;
    QTimer m_gridRefresh;
};

} // namespace corvane
