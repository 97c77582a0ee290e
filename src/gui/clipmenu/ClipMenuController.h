#pragma once

#include "gui/clipmenu/ClipMenuModel.h"
#include "gui/grid/CellMap.h"

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace corvane {

struct AppContext;
class CellCommandController;
class CellGrid;
class ClipPaste;
class ClipStore;
class ClipboardWatcher;
class EditorController;
class EncryptionSession;
class KeySender;
class PasswordPrompts;
class PasteEngine;

// The clip menu of a right-clicked cell: sets it up for the cell, shows it, and runs the chosen command
// through the engines and the cell commands.
class ClipMenuController : public QObject
{
    Q_OBJECT

public:
    // What the commands use besides the cell commands and the editor.
    struct Engines
    {
        ClipStore& store;
        ClipPaste& clipPaste;
        PasteEngine& paste;
        KeySender& keySender;
        ClipboardWatcher& watcher;
        EncryptionSession& encryption;
        PasswordPrompts& prompts;
    };

    ClipMenuController(AppContext& context,
                       Engines engines,
                       CellGrid& grid,
                       QWidget& window,
                       CellCommandController& cells,
                       EditorController& editor);

    // The menu as it opens on the cell: captions and enabled states.
    ClipMenuModel modelFor(CellRef cell) const;
    ClipMenuModel modelFor(CellRef cell, ClipKind kind) const;
    // Opens the menu at the pointer and runs what is chosen.
    void open(CellRef cell);
    // Runs a command of the menu on the cell.
    void run(ClipMenuCommand command, CellRef cell);
    // The same by the command string of its caption; any other string does nothing.
    void run(const QString& command, CellRef cell);
    // "Options (Encryption)": the dialog concerns no clip, the menu bar opens it too.
    void openEncryptionOptions();

signals:
    // The menu of a right-click is on screen.
    void menuShown();
    // "Rename / Highlight" on one clip, "Highlight / Rename" on the selected library clips.
    void renameRequested(CellRef cell);
    void recolorRequested(const QList<CellRef>& cells, CellRef clicked);
    // "Options General" and "Options This View": their dialogs are not the clip menu's.
    void generalOptionsRequested();
    void viewOptionsRequested();

private:
    ClipKind kindOf(CellRef cell) const;
    QString dataFileOf(CellRef cell) const;
    // The selected cells or, without a selection, the cell.
    QList<CellRef> clipsOf(CellRef cell) const;
    QList<CellRef> occupiedCells(CellArea area) const;
    void selectAll(CellArea area);
    void sort(const QList<CellRef>& cells);
    void bulkPaste(int kind, const QList<CellRef>& cells);
    void pasteClipName(CellRef cell, bool withClip);
    // "Edit": the date stamp editor or the clip text editor, by what the cell holds.
    void edit(CellRef cell, ClipKind kind);
    void editDateStamp(CellRef cell, ClipKind kind);
    // The kind, when known, is what the menu was opened on.
    void run(ClipMenuCommand command, CellRef cell, std::optional<ClipKind> cellKind);

    AppContext& m_context;
    Engines m_engines;
    CellGrid& m_grid;
    // The window its dialogs open against.
    QWidget& m_window;
    CellCommandController& m_cells;
    EditorController& m_editor;
};

} // namespace corvane
