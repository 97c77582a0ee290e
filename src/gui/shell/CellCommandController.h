#pragma once

#include "capture/PasteTypes.h"
#include "foundation/ClipStore.h"
#include "gui/grid/CellButtons.h"
#include "gui/grid/CellMap.h"

#include <QObject>

#include <memory>

class QAction;
class QWidget;

namespace corvane {

struct AppContext;
class CellActions;
class CellGrid;
class ClipPaste;
class ClipStore;
class ClipboardWatcher;
class GridDialogs;
class PasteEngine;
class SpecialActions;

// The Edit menu's commands on the selected cells.
enum class EditCommand { Cut, Copy, Paste, Delete };

// What the cells do: a click pastes, the buttons over a cell act on its clip, drops and the Edit menu's
// commands move, copy and delete clips.
class CellCommandController : public QObject
{
    Q_OBJECT

public:
    // What the cells' commands use: the clips, the one paste path and its engine, the watcher that waits
    // while clips move, and the special actions of a clip's address.
    struct Engines
    {
        ClipStore& store;
        ClipPaste& clipPaste;
        PasteEngine& paste;
        ClipboardWatcher& watcher;
        SpecialActions& specialActions;
    };

    // window: the main window, which its dialogs open against, a minimise or close key acts on, and whose
    // Keep On Top they drop meanwhile.
    CellCommandController(AppContext& context, Engines engines, CellGrid& grid, QWidget& window);
    ~CellCommandController() override;

    // Pastes a cell into the working program: the paste mode decides whether keys are sent, Ctrl inverts it.
    void pasteCell(CellRef cell, bool control);
    void runButton(CellButton button, Qt::MouseButton mouseButton, CellRef cell);
    // The Edit menu's commands on the selected cells, or under the arrow-key method the marker's cell.
    void runEditCommand(EditCommand command);
    // The same commands on the given cells; Paste writes from library cell pasteTarget on (none when -1).
    void runEditCommandOn(EditCommand command, const QList<CellRef>& cells, int pasteTarget);
    void drop(const QList<CellRef>& dragged, bool move, int target);
    // Empties the ring sheet on show (deleted clips or history) after the delete question.
    void clearRing();
    // Whether a Cut or Copy left clips to paste.
    bool canPaste() const;
    // The Edit menu opens: its commands are enabled as the selection allows.
    void enableEditItems(QAction* cut, QAction* copy, QAction* paste, QAction* del);

signals:
    // "Net" opened the address of a clip with lines starting with an apostrophe: these lines, without it.
    void logonItemsFound(const QStringList& items);

private:
    QString dataFileOf(CellRef cell) const;
    // The minimise rule after a paste from a cell or button.
    void minimizeAfter(PasteOutcome outcome);
    Selection selectionOf(const QList<CellRef>& cells) const;
    // The selected cells, or under the arrow-key method the marker's cell.
    QList<CellRef> editCells() const;
    void toggleButtonSize();

    AppContext& m_context;
    Engines m_engines;
    CellGrid& m_grid;
    QWidget& m_window;
    std::unique_ptr<GridDialogs> m_dialogs;
    std::unique_ptr<CellActions> m_actions;
};

} // namespace corvane
