/*
 * Runs the rename and highlight dialogs for grid cells and writes their results through
 * ClipRename. Each flow first holds the clips, places the modal dialog near the clicked cell with
 * placeFor, and runs it. It then looks up where the held clips are now in ClipStore before
 * writing. showChanges clears the selection and repaints the grid at the end.
 */
#include "gui/sheets/ClipRenameController.h"

#include "foundation/AppContext.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/sheets/ClipNameForms.h"
#include "gui/sheets/ClipRename.h"

#include <algorithm>

namespace corvane {

namespace {
// Twips: how far above a library cell the dialog opens, and the least distance from the window's edges.
constexpr int AboveCell = 1000;
constexpr int Inset = 120;
} // namespace

ClipRenameController::ClipRenameController(AppContext& context, ClipStore& store, CellGrid& grid, QWidget& window)
    : m_context(context)
    , m_store(store)
    , m_grid(grid)
    , m_window(window)
{ }

QPoint ClipRenameController::placeFor(CellRef cell, QSize dialog) const
{
    const QRect window = m_window.frameGeometry();
    // The cell rectangle is mapped from viewport coordinates to global ones so that it can be
    // compared with the window's frame geometry.
    const QRect cellRect(m_grid.viewport()->mapToGlobal(m_grid.cellRect(cell).topLeft()), m_grid.cellRect(cell).size());
    const int insetX = m_grid.twips().toPixelsX(Inset);
    const int insetY = m_grid.twips().toPixelsY(Inset);
    QPoint at;
    if (cell.area == CellArea::Library) {
        // A library cell puts the dialog AboveCell twips above the cell, but no higher than the
        // window's top plus the inset. Any other cell puts it at the window's top plus the inset,
        // shifted right of the cell by the inset.
        at = QPoint(cellRect.left(),
                    std::max(cellRect.top() - m_grid.twips().toPixelsY(AboveCell), window.top() + insetY));
    } else {
        at = QPoint(cellRect.left() + insetX, window.top() + insetY);
    }
    // Clamping keeps the whole dialog inside the frame. A dialog larger than the window is pinned
    // to the window's top-left corner, because right and bottom never fall below left and top.
    const int right = std::max(window.left(), window.right() - dialog.width());
    const int bottom = std::max(window.top(), window.bottom() - dialog.height());
    return QPoint(std::clamp(at.x(), window.left(), right), std::clamp(at.y(), window.top(), bottom));
}

void ClipRenameController::showChanges()
{
    m_grid.selection().clear();
    m_grid.refresh();
}

void ClipRenameController::renameClip(CellRef cell)
{
    ClipStore& store = m_store;
    const bool clipboardArea = cell.area == CellArea::Clipboard;
    const int place = clipboardArea ? ClipPlace::ClipboardArea : store.model().sheet;
    const ClipFiles files = store.paths().files(place, cell.index);
    // The dialog's starting values come from the preview file as it is read now, before the dialog
    // runs.
    const ClipRenameStart start = ClipRename::start(m_context.services.files.read(files.preview));
    // The clip, not its cell: a copy or a command-line add may shift the clipboard area while the user types.
    const std::shared_ptr<ClipHold> held = store.hold(place, cell.index);
    RenameClipForm form(start, formStyleOf(m_context), &m_window);
    form.adjustSize();
    form.move(placeFor(cell, form.size()));
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    // When the held clip is no longer in any cell, the typed rename is dropped.
    const std::optional<int> now = store.cellOf(*held);
    if (!now) {
        return;
    }
    // The place stored in the hold is used together with the clip's current index.
    ClipRename(store).rename(held->place, *now, form.caption(), form.colourButton());
    showChanges();
}

void ClipRenameController::recolorClips(const QList<CellRef>& cells, CellRef clicked)
{
    const int sheet = m_store.model().sheet;
    std::vector<std::shared_ptr<ClipHold>> held;
    for (const CellRef& cell : cells) {
        if (cell.area == CellArea::Library) {
            // Only library cells are held; clipboard cells in the selection are ignored.
            held.push_back(m_store.hold(sheet, cell.index));
        }
    }
    RecolorForm form(formStyleOf(m_context), &m_window);
    form.adjustSize();
    form.move(placeFor(clicked, form.size()));
    // The exec result is not checked; choice() comes back empty after a rejection, and the test
    // below returns on that.
    form.exec();
    const RecolorChoice choice = form.choice();
    if (!choice.colourButton && choice.nameRoot.isEmpty()) {
        return;
    }
    // The clips chosen, where they are now; a cell written meanwhile is no longer the one chosen.
    QList<int> library;
    for (const std::shared_ptr<ClipHold>& clip : held) {
        // A clip that is no longer found, or whose place is no longer the sheet shown, is left
        // out.
        if (const std::optional<int> now = m_store.cellOf(*clip); now && clip->place == m_store.model().sheet) {
            library.append(*now);
        }
    }
    ClipRename(m_store).recolor(library, choice);
    showChanges();
}

} // namespace corvane
