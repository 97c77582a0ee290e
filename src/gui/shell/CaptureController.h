#pragma once

#include "capture/ClipboardWatcher.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace corvane {

struct AppContext;
struct TxtOptions;
class ClipboardFormats;
class ExcludeList;
struct OptionsRecord;
class CellGrid;
class ClipboardPort;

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

    // What capturing shows on the main window, and how the reminder brings the window forward.
    struct WindowHooks
    {
        std::function<void(bool off)> showCaptureOff;
        std::function<void(bool excluding)> showProgramsExcluded;
        // A passing notice that needs no answer.
        std::function<void(const QString& text)> showNotice;
        std::function<void()> bringToFront;
    };

    // window: the window its forms open against.
    CaptureController(AppContext& context,
                      Engines engines,
                      CellGrid& grid,
                      QWidget& window,
                      WindowHooks hooks,
                      ClipboardPort& clipboard);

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
    CellGrid& m_grid;
    QWidget& m_window;
    WindowHooks m_hooks;
    ClipboardPort& m_clipboard;
    QTimer m_gridRefresh;
};

} // namespace corvane
