/*
 * Keeps at most one clip edit: a ClipEditSession that opens the clip, and a ClipEditor window on
 * it, created together in edit and dropped together after the editor finishes. Host callbacks
 * connect the editor to the clipboard writers, the options file, the shell's alert sound and
 * warning messages. While an editor is open, another edit, a position reset and a main-window
 * close are refused with a warning that brings it forward, and editorHasUnsavedEdit tells the main
 * window's close rules that an edit is in progress.
 */
#include "gui/texteditor/EditorController.h"

#include "capture/CapturePause.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipKind.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/Settings.h"
#include "foundation/UserMessages.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/ClosePolicy.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texttools/SaveChanges.h"
#include "platform/ClipboardMapping.h"
#include "platform/ShellPort.h"
#include "texteditor/EditInProgressRepair.h"
#include "texttools/ClipboardCleanUp.h"

#include <QTimer>

namespace corvane {

EditorController::EditorController(AppContext& context,
                                   Engines engines,
                                   QWidget& window,
                                   CloseState& closeState,
                                   ClipboardPort& clipboard)
    : m_context(context)
    , m_engines(engines)
    , m_window(window)
    , m_closeState(closeState)
    , m_clipboard(clipboard)
{
    // Runs the caption repair before any edit can be opened.
    repairEditInProgressCaptions(m_engines.store, m_context.services.files);
}

EditorController::~EditorController()
{
    // The flag is cleared first. The editor is destroyed before the session, because it was built
    // on a reference to that session.
    m_closeState.editorHasUnsavedEdit = false;
    m_editor.reset();
    m_session.reset();
}

void EditorController::explainRefusedClose()
{
    if (!isOpen()) {
        return;
    }
    m_context.services.messages.warning(CloseRefusedText);
    bringForward();
}

bool EditorController::isOpen() const
{
    // A finished editor can still exist until the deferred reset in closed runs, so being finished
    // counts as closed.
    return m_editor && !m_editor->isFinished();
}

void EditorController::resetPosition()
{
    if (isOpen()) {
        m_context.services.messages.warning(CloseRefusedText);
        bringForward();
        return;
    }
    OptionsRecord& options = m_context.options;
    // A zero width and height make ClipEditorPlacement::opening use the standard centred place.
    // The tools bar is turned back on, and the options are written at once.
    options.editorWindowState = 0;
    options.editorHeight = 0;
    options.editorWidth = 0;
    options.editorUseTools = 1;
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(options);
}

bool EditorController::refuseWhileOpen(CellArea area)
{
    if (!isOpen()) {
        return false;
    }
    // The warning text depends on whether the asked-for cell is in the clipboard area or the
    // library.
    m_context.services.messages.warning(area == CellArea::Clipboard ? BusyClipboardText : BusyLibraryText);
    bringForward();
    return true;
}

void EditorController::bringForward()
{
    if (!m_editor) {
        return;
    }
    // The on-top flag is read again from the current view option. Setting a window flag can hide
    // the window, and showNormal shows it again, undoing a minimize.
    m_editor->setWindowFlag(Qt::WindowStaysOnTopHint, m_context.view.onTop != 0);
    m_editor->showNormal();
    m_editor->raise();
    m_editor->activateWindow();
}

void EditorController::edit(CellRef cell, EditKind kind)
{
    if (!cell.isValid() || refuseWhileOpen(cell.area)) {
        return;
    }
    // Clipboard cells use the fixed clipboard place; library cells use the store's current sheet.
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
    ClipEditSession::Services services {m_context.services.files,
                                        m_engines.store,
                                        m_engines.encryption,
                                        m_engines.prompts,
                                        m_context.services.messages};
    auto session = std::make_unique<ClipEditSession>(services, place, cell.index, kind);
    // If the session fails to open, the current editor and session stay as they are.
    if (!session->open()) {
        return;
    }
    // A finished editor that has not gone yet goes before its session.
    m_editor.reset();
    m_session = std::move(session);

    ClipEditorHost host;
    host.putText = [this](const QString& text, bool secret) {
        // Secret text goes through the restore engine's secret path. Other text is written as
        // marked Unicode and narrow text records.
        if (secret) {
            m_engines.restore.putSecretText(text);
        } else {
            m_engines.formats.putMarked({{{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(text)},
                                         {{ClipFormatId::Text, QString()}, narrowTextRecord(text)}});
        }
    };
    host.clipboardText = [this]() -> std::optional<QString> {
        // Returns nullopt when the clipboard cannot be opened, and closes the clipboard after
        // reading.
        if (!m_clipboard.open()) {
            return std::nullopt;
        }
        std::optional<QString> text = readClipboardText(m_clipboard);
        m_clipboard.close();
        return text;
    };
    host.saveOptions
        = [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); };
    host.askSaveChanges
        = [this] { return askSaveChanges(m_editor.get(), m_context.productName, m_context.view.onTop != 0); };
    host.alert = [this] { m_context.services.platform.shell.playAlertSound(); };
    host.showMessage = [this](const QString& text) {
        // The watcher stays paused while the message is up and resumes when the pause goes out of
        // scope.
        const CapturePause pause(m_engines.watcher);
        m_context.services.messages.warning(text);
    };
    host.twips = Twips::of(m_context.metrics);
    // The twips and the on-top flag are copied when the editor opens; later option changes do not
    // reach this host.
    host.keepOnTop = m_context.view.onTop != 0;

    m_editor = std::make_unique<ClipEditor>(*m_session, m_context.options, m_engines.search, host, &m_window);
    prepareForm(m_editor.get(), FormStyle::Kind::Dialog, formStyleOf(m_context));
    connect(m_editor.get(), &ClipEditor::finished, this, &EditorController::closed);
    // Set when the editor opens and cleared in closed and in the destructor.
    m_closeState.editorHasUnsavedEdit = true;
    m_editor->show();
    m_editor->raise();
    m_editor->activateWindow();
}

void EditorController::closed()
{
    m_closeState.editorHasUnsavedEdit = false;
    // The editor emitted from one of its own handlers: it goes once that handler has returned.
    QTimer::singleShot(0, this, [this] {
        // Checked again because edit may already have put a new, unfinished editor in place before
        // this runs.
        if (m_editor && m_editor->isFinished()) {
            m_editor.reset();
            m_session.reset();
        }
    });
}

} // namespace corvane
