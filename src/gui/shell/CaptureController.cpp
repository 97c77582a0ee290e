/*
 * Links the capture engines to the main window. It loads the clean-up choices and excluded
 * programs, registers the clipboard formats and routes clipboard changes to the watcher, then
 * shows the forms the watcher asks for. Turning capture off or on, and clicks on the grid's Off
 * labels, rewrite the shared options in the AppContext and save them at once. A capture only
 * restarts a short single-shot timer, so the grid is redrawn after a burst rather than once per
 * clip.
 */
#include "gui/shell/CaptureController.h"

#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AppContext.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/TxtOptions.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/CaptureForms.h"
#include "gui/shell/SmallForms.h"
#include "platform/ClipboardPort.h"
#include "platform/ShellPort.h"
#include "texttools/ClipboardCleanUp.h"
#include "texttools/TxtOptionsFiles.h"

namespace corvane {

void showOffLabels(CellGrid& grid, const OptionsRecord& options)
{
    // Any non-zero option value counts as off.
    grid.setOffLabels(options.captureOff != 0, options.historyOff != 0);
}

CaptureController::CaptureController(AppContext& context,
                                     Engines engines,
                                     CellGrid& grid,
                                     QWidget& window,
                                     WindowHooks hooks,
                                     ClipboardPort& clipboard)
    : m_context(context)
    , m_engines(engines)
    , m_grid(grid)
    , m_window(window)
    , m_hooks(std::move(hooks))
    , m_clipboard(clipboard)
{
    constexpr int gridRefreshMs = 60;
    // Starting a single-shot timer that is already running restarts it. With 60 ms, three captures
    // 20 ms apart give one refresh 60 ms after the last.
    m_gridRefresh.setSingleShot(true);
    m_gridRefresh.setInterval(gridRefreshMs);
    connect(&m_gridRefresh, &QTimer::timeout, this, [this] { m_grid.refresh(); });
    connect(&m_grid, &CellGrid::offLabelClicked, this, &CaptureController::onOffLabelClicked);
    // The indicator starts from the saved options.
    m_hooks.showCaptureOff(m_context.options.captureOff != 0);
}

void CaptureController::loadCleanUpOptions()
{
    m_engines.autoClean
        = TxtOptionsFiles(m_context.services.files, m_context.dataFolder).loadAutoClean(m_engines.autoClean);
}

void CaptureController::loadExcludedPrograms()
{
    m_engines.exclude = ExcludeList::load(m_context.services.files, m_context.dataFolder);
    m_hooks.showProgramsExcluded(!m_engines.exclude.isEmpty());
}

void CaptureController::registerClipboardFormats()
{
    m_engines.formats.registerFormats();
    m_engines.formats.markClipboard();
    m_clipboard.setChangeHandler([this] { m_engines.watcher.clipboardChanged(); });
}

void CaptureController::onOffLabelClicked(bool history)
{
    // The history label while capture is on only turns history back on; any other click, including
    // the history label while capture is off, turns capture on.
    if (history && m_context.options.captureOff == 0) {
        m_context.options.historyOff = 0;
        Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    } else {
        setCaptureOff(false);
    }
    showOffLabels(m_grid, m_context.options);
}

void CaptureController::setCaptureOff(bool off)
{
    // Off is stored as -1 and on as 0, and the options are saved on every change.
    m_context.options.captureOff = off ? -1 : 0;
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    m_hooks.showCaptureOff(off);
    showOffLabels(m_grid, m_context.options);
    if (!off) {
        // What was copied while capturing was off is never taken.
        m_engines.formats.markClipboard();
    }
}

void CaptureController::editExcludedPrograms()
{
    // The watcher is stopped while the form is open and started again whether or not the form was
    // accepted.
    m_engines.watcher.stop();
    ExcludeForm form(m_context.productName, m_engines.exclude.text(), formStyleOf(m_context), &m_window);
    form.move(m_window.pos());
    if (form.exec() == QDialog::Accepted) {
        m_engines.exclude.save(m_context.services.files, m_context.dataFolder, form.text());
    }
    // Updated even on cancel; the indicator follows whether the list is empty.
    m_hooks.showProgramsExcluded(!m_engines.exclude.isEmpty());
    m_engines.watcher.start();
}

void CaptureController::showReminder()
{
    RemindForm form(m_context.productName, formStyleOf(m_context), &m_window);
    centreOnScreenOf(&form, &m_window);
    m_context.services.platform.shell.playAlertSound();
    // OK and closing the form do nothing further.
    switch (form.exec()) {
    case RemindForm::GoToClipboard:
        m_hooks.bringToFront();
        break;
    case RemindForm::TurnOffReminder:
        m_context.options.noFullReminder = 1;
        Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
        break;
    default:
        break;
    }
}

LockedChoice CaptureController::reportLocked(const ClipboardOwner& owner)
{
    ReporterForm form(m_context.productName, owner, formStyleOf(m_context), &m_window);
    centreOnScreenOf(&form, &m_window);
    m_context.services.platform.shell.playAlertSound();
    // The choice is read after exec, so Esc or the close box reach choice() as a rejected result.
    form.exec();
    return form.choice();
}

void CaptureController::notice(const QString& text)
{
    m_hooks.showNotice(text);
}

void CaptureController::captured(CaptureResult result)
{
    // A burst of copies redraws the grid once, after it, so the next copy is never kept waiting.
    if (result == CaptureResult::Captured) {
        m_gridRefresh.start();
    }
}

void CaptureController::clearClipboardSelection()
{
    CellSelection& selection = m_grid.selection();
    // Selections in other areas are left as they are.
    if (selection.area() == CellArea::Clipboard) {
        selection.clear();
        m_grid.viewport()->update();
    }
}

void CaptureController::autoCleanClipboard()
{
    // Only while "strip everything but plain text" is on.
    if (m_engines.autoClean.autoStrip != -1) {
        return;
    }
    // The clean-up waits through pauseMs; the format marker id is passed with the clipboard and
    // the choices.
    CleanUpClipboardHooks hooks;
    hooks.pause = [](int milliseconds) { pauseMs(milliseconds); };
    corvane::autoCleanClipboard(m_clipboard, m_engines.formats.markerId(), m_engines.autoClean, hooks);
}

} // namespace corvane
