#pragma once

#include "gui/grid/CellMap.h"
#include "texteditor/ClipEditSession.h"

#include <QObject>

#include <memory>

class QWidget;

namespace corvane {

struct AppContext;
class ClipEditor;
class ClipRestore;
class ClipboardFormats;
class ClipboardPort;
class ClipboardWatcher;
struct CloseState;
struct SearchState;

// Opens the clip text editor on a cell of the clip menu, one clip at a time, and keeps the main window's
// close rules informed while an edit is open.
class EditorController : public QObject
{
    Q_OBJECT

public:
    static inline const QString BusyClipboardText = QStringLiteral("Please save or cancel the current edit first");
    static inline const QString BusyLibraryText = QStringLiteral("Please save or cancel the current edit first.");
    static inline const QString CloseRefusedText = QStringLiteral("Please save or cancel this edit.");

    // What an edit uses: the clip and its encryption, the clipboard's writers, the watcher that waits while a
    // message is up, and the text last looked for.
    struct Engines
    {
        ClipStore& store;
        EncryptionSession& encryption;
        PasswordPrompts& prompts;
        ClipRestore& restore;
        ClipboardFormats& formats;
        ClipboardWatcher& watcher;
        SearchState& search;
    };

    // window: the editor's owner; closeState: the main window's close rules, told while an edit is open.
    EditorController(AppContext& context,
                     Engines engines,
                     QWidget& window,
                     CloseState& closeState,
                     ClipboardPort& clipboard);
    ~EditorController() override;

    // "edit", "new text clip" and "new encrypted clip" of the clip menu.
    void edit(CellRef cell, EditKind kind);
    bool isOpen() const;
    // The editor opens at its default place and size, with its tools, next time. An open edit is saved or
    // cancelled first: the editor is not closed from under it.
    void resetPosition();
    // Another edit asked for while one is open: says so and brings the editor forward. True when refused.
    bool refuseWhileOpen(CellArea area);
    // The main window refused to close for the open edit: says why and brings the editor forward.
    void explainRefusedClose();
    ClipEditor* editor() const { return m_editor.get(); }
    ClipEditSession* session() const { return m_session.get(); }

private:
    void bringForward();
    void closed();

    AppContext& m_context;
    Engines m_engines;
    QWidget& m_window;
    CloseState& m_closeState;
    ClipboardPort& m_clipboard;
    std::unique_ptr<ClipEditSession> m_session;
    std::unique_ptr<ClipEditor> m_editor;
};

} // namespace corvane
