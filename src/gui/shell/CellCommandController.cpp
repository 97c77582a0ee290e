/*
 * Turns the grid's clicks, cell buttons, drops and Edit menu commands into work on stored clips.
 * The constructor builds the dialogs and cell actions, sets up the grid from the context, and
 * connects the grid's signals to the handlers here. Each handler maps a grid cell to a store place
 * and index: clipboard-area cells use ClipPlace::ClipboardArea, and library cells use the current
 * sheet. Commands that move or renumber clips run under a CapturePause on the watcher. A paste
 * that succeeds applies the paste engine's minimise rule.
 */
#include "gui/shell/CellCommandController.h"

#include "capture/CapturePause.h"
#include "capture/ClipPaste.h"
#include "capture/PasteEngine.h"
#include "capture/SpecialActions.h"
#include "capture/SpecialButtons.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipKind.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/Settings.h"
#include "gui/grid/CellActions.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/GridDialogs.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

namespace corvane {

CellCommandController::CellCommandController(AppContext& context, Engines engines, CellGrid& grid, QWidget& window)
    : m_context(context)
    , m_engines(engines)
    , m_grid(grid)
    , m_window(window)
{
    // m_actions is built on *m_dialogs, so the dialogs are made first; because m_dialogs is also
    // declared first, it is destroyed after the actions.
    m_dialogs = std::make_unique<GridDialogs>(&m_window, &m_grid, m_context.productName);
    m_actions = std::make_unique<CellActions>(m_engines.store, *m_dialogs, m_context.options);
    // While a dialog is open, the dialogs call this with true, and with false afterwards. A view
    // without Keep On Top (onTop 0) is left alone. show() follows the flag change because Qt hides
    // a visible window when its flags change.
    m_dialogs->setKeepOnTopSuspender([this](bool suspended) {
        if (m_context.view.onTop == 0) {
            return;
        }
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, !suspended);
        m_window.show();
    });

    // Cells keep their design size on denser screens: the screen scale enlarges them.
    const double scale = m_context.screenScale > 0 ? m_context.screenScale : 1.0;
    // Example: with 15 twips per pixel and a screen scale of 1.5, the grid gets 10 twips per
    // pixel. A cell designed 1500 twips wide is then 150 pixels rather than 100. A scale of zero
    // or less counts as 1.
    m_grid.setTwips({m_context.metrics.twipsPerPixelX / scale, m_context.metrics.twipsPerPixelY / scale});
    // Only the value 1 turns on one-letter buttons; toggleButtonSize writes back 1 or 0.
    m_grid.setOneLetterButtons(m_context.options.largeButtons == 1);
    m_grid.setLastUsedPointerEnabled(m_context.options.lastUsedPointer != 0);
    m_grid.setBookmarkPointerEnabled(m_context.options.bookmarkPointer != 0);
    // The grid calls this to learn what a cell holds. An invalid cell gets an empty query. A
    // picture clip sets only the picture flag. A text clip gets its text, or PreviewFile::NoClip
    // when the stored clip has no data. The button choice is a lambda over a copy of that text, so
    // it is worked out only when the grid calls it.
    m_grid.setClipQuery([this](CellRef cell) {
        CellGrid::ClipQuery query;
        if (!cell.isValid()) {
            return query;
        }
        const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
        StoredClip clip(m_context.services.files, m_engines.store.paths().files(place, cell.index));
        query.clip.picture = clip.isPicture();
        if (!query.clip.picture) {
            query.clip.text = clip.hasData() ? clip.text() : PreviewFile::NoClip;
        }
        const QString text = query.clip.text;
        query.choice = [this, text] { return chooseSpecialButtons(text, m_context.view); };
        return query;
    });
    connect(&m_grid, &CellGrid::pasteRequested, this, &CellCommandController::pasteCell);
    connect(&m_grid, &CellGrid::dropRequested, this, &CellCommandController::drop);
    connect(&m_grid, &CellGrid::buttonClicked, this, &CellCommandController::runButton);
    connect(&m_grid, &CellGrid::sizeButtonsRequested, this, &CellCommandController::toggleButtonSize);
    connect(&m_grid, &CellGrid::minimizeRequested, &m_window, &QWidget::showMinimized);
    connect(&m_grid, &CellGrid::closeRequested, &m_window, &QWidget::close);
}

CellCommandController::~CellCommandController() = default;

// Maps a cell to its clip's data file path, or an empty string for an invalid cell. The file need
// not exist, so callers check for it.
QString CellCommandController::dataFileOf(CellRef cell) const
{
    if (!cell.isValid()) {
        return {};
    }
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
    return m_engines.store.paths().files(place, cell.index).data;
}

void CellCommandController::pasteCell(CellRef cell, bool control)
{
    const QString file = dataFileOf(cell);
    // A missing data file means the cell holds no clip: nothing is pasted, and the window is not
    // minimised.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        return;
    }
    PasteRequest request;
    // Direct paste happens when the mode is 0 without Ctrl, or any other mode with Ctrl. For
    // example, mode 0 with Ctrl held gives false.
    request.directPaste = (m_context.options.pasteMode == 0) != control;
    // A logon set pasted this way leaves its web site closed; the flag lasts for this paste only.
    m_context.skipLogonUrl = control && cell.area == CellArea::Library;
    const PasteOutcome outcome = m_engines.clipPaste.paste(file, request);
    // Cleared as soon as paste returns, so later pastes from library cells open their logon sites
    // again.
    m_context.skipLogonUrl = false;
    minimizeAfter(outcome);
}

void CellCommandController::minimizeAfter(PasteOutcome outcome)
{
    // A paste that did not happen leaves the window up, with its reason in the status bar.
    if (outcome == PasteOutcome::Pasted || outcome == PasteOutcome::Loaded) {
        m_engines.paste.applyMinimizeRule();
    }
}

// Builds the store's selection entries of place, index and shown colour, skipping invalid cells.
// The index addresses model.clipboard or model.library directly, so every cell must come from the
// grid's current map.
Selection CellCommandController::selectionOf(const QList<CellRef>& cells) const
{
    Selection selection;
    const SheetModel& model = m_engines.store.model();
    for (const CellRef& cell : cells) {
        if (!cell.isValid()) {
            continue;
        }
        if (cell.area == CellArea::Clipboard) {
            const QRgb colour
                = model.clipboard[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::ClipboardDefaultColour);
            // The clipboard area's own default colour becomes white in a sheet.
            selection.append({ClipPlace::ClipboardArea,
                              cell.index,
                              colour == SheetModel::ClipboardDefaultColour ? SheetModel::SheetDefaultColour : colour});
        } else {
            selection.append(
                {model.sheet,
                 cell.index,
                 model.library[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::SheetDefaultColour)});
        }
    }
    return selection;
}

// A non-empty selection always wins. Only with nothing selected under the arrow-key method does
// the marker's cell count, and only when it holds a clip. Otherwise the list is empty.
QList<CellRef> CellCommandController::editCells() const
{
    QList<CellRef> cells;
    const CellSelection& selected = m_grid.selection();
    if (!selected.isEmpty()) {
        for (const int index : selected.indexes()) {
            cells.append({selected.area(), index});
        }
    } else if (m_grid.keyboardMethod() == KeyboardMethod::ArrowKeys) {
        const auto marker = m_grid.cellMap().cellAt(m_grid.markerCell());
        if (marker && !m_grid.isEmptyCell(*marker)) {
            cells.append(*marker);
        }
    }
    return cells;
}

// On a ring sheet only Copy can be enabled. Paste also needs the arrow-key marker on an empty
// library cell and clips left by an earlier Cut or Copy.
void CellCommandController::enableEditItems(QAction* cut, QAction* copy, QAction* paste, QAction* del)
{
    const bool ring = ClipPlace::isRing(m_engines.store.model().sheet);
    const bool targets = !editCells().isEmpty();
    const auto marker = m_grid.cellMap().cellAt(m_grid.markerCell());
    const bool markerOnFreeCell = m_grid.keyboardMethod() == KeyboardMethod::ArrowKeys && marker
        && marker->area == CellArea::Library && m_grid.isEmptyCell(*marker);
    cut->setEnabled(targets && !ring);
    copy->setEnabled(targets);
    del->setEnabled(targets && !ring);
    paste->setEnabled(!ring && markerOnFreeCell && m_actions->canPaste());
}

void CellCommandController::runEditCommand(EditCommand command)
{
    const auto marker = m_grid.cellMap().cellAt(m_grid.markerCell());
    const bool markerOnFreeCell = m_grid.keyboardMethod() == KeyboardMethod::ArrowKeys && marker
        && marker->area == CellArea::Library && m_grid.isEmptyCell(*marker);
    // This is the same marker test as enableEditItems, so Paste writes where the enabled item
    // offered. -1 means no target.
    runEditCommandOn(command, editCells(), markerOnFreeCell ? marker->index : -1);
}

void CellCommandController::runEditCommandOn(EditCommand command, const QList<CellRef>& cells, int pasteTarget)
{
    // A copy taken while a question is open would renumber the clipboard area under the command.
    const CapturePause pause(m_engines.watcher);
    const bool ring = ClipPlace::isRing(m_engines.store.model().sheet);
    const Selection targets = selectionOf(cells);
    // Paste and Delete lift the wait cursor around their call and set it again afterwards, so the
    // single restore at the end still balances the override stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (command) {
    case EditCommand::Cut:
        // Cut is ignored on a ring sheet even when called directly; Copy still works there.
        if (!ring) {
            m_actions->cut(targets);
        }
        break;
    case EditCommand::Copy:
        m_actions->copy(targets);
        break;
    case EditCommand::Paste:
        // Paste needs a target from runEditCommand or the caller; without one, only the selection
        // is cleared.
        if (!ring && pasteTarget >= 0) {
            QApplication::restoreOverrideCursor();
            m_actions->paste(pasteTarget);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        break;
    case EditCommand::Delete:
        QApplication::restoreOverrideCursor();
        m_actions->remove(targets);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    }
    // The cells follow the store; the cleared selection needs drawing of its own.
    m_grid.selection().clear();
    m_grid.viewport()->update();
    QApplication::restoreOverrideCursor();
}

void CellCommandController::clearRing()
{
    const SheetModel& model = m_engines.store.model();
    if (!ClipPlace::isRing(model.sheet)) {
        return;
    }
    // The pause is taken only after the ring check, so a non-ring sheet returns without touching
    // the watcher.
    const CapturePause pause(m_engines.watcher);
    const auto occupied = std::count_if(model.library.begin(), model.library.end(), [](const CellModel& cell) {
        return cell.occupied;
    });
    // The occupied count is passed along with the ring sheet; for example, 7 filled library cells
    // give 7.
    m_actions->clearRing(model.sheet, static_cast<int>(occupied));
    m_grid.selection().clear();
    m_grid.viewport()->update();
}

bool CellCommandController::canPaste() const
{
    return m_actions->canPaste();
}

void CellCommandController::drop(const QList<CellRef>& dragged, bool move, int target)
{
    // Capture stays paused for the whole drop, so a new clip cannot renumber the clipboard area
    // while the dragged cells are moved or copied to target.
    const CapturePause pause(m_engines.watcher);
    m_actions->drop(selectionOf(dragged), move, target);
}

void CellCommandController::runButton(CellButton button, Qt::MouseButton mouseButton, CellRef cell)
{
    if (!cell.isValid()) {
        return;
    }
    ClipPaste& clipPaste = m_engines.clipPaste;
    SpecialActions& special = m_engines.specialActions;
    const QString file = dataFileOf(cell);
    // The text is read for every button. When the file is missing it is empty, and the
    // special-button choice is then made from empty text.
    const QString text = QFileInfo::exists(file) ? readClipText(m_context.services.files.read(file)) : QString();
    const SpecialButtonChoice choice = chooseSpecialButtons(text, m_context.view);
    // Used after the special actions, which return no outcome, so their minimise rule applies
    // whatever they did. Pastes go through minimizeAfter instead, and the text transforms do not
    // minimise.
    const auto minimizeAfterAction = [this] { m_engines.paste.applyMinimizeRule(); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (button) {
    case CellButton::Txt:
        clipPaste.transform(TransformKind::PlainText, file);
        break;
    case CellButton::Uc:
        clipPaste.transform(TransformKind::UpperCase, file);
        break;
    case CellButton::Lc:
        clipPaste.transform(TransformKind::LowerCase, file);
        break;
    case CellButton::Dos:
        clipPaste.transform(TransformKind::Dos, file);
        break;
    case CellButton::FF:
        // A left click form-fills from this clip; any other mouse button only calls formFillSkip.
        if (mouseButton == Qt::LeftButton) {
            PasteRequest request;
            request.formFill = true;
            minimizeAfter(clipPaste.paste(file, request));
        } else {
            m_engines.paste.formFillSkip();
        }
        break;
    case CellButton::Net: {
        special.openUrl(choice.url.trimmed());
        minimizeAfterAction();
        const QStringList items = logonItems(text);
        // The logon list signal is emitted only when the clip has such lines.
        if (!items.isEmpty()) {
            emit logonItemsFound(items);
        }
        break;
    }
    case CellButton::Eml:
        special.sendMail(choice.emailAddress);
        minimizeAfterAction();
        break;
    case CellButton::Dial:
        special.dialNumber(choice.phone);
        minimizeAfterAction();
        break;
    case CellButton::Open:
        special.openLocation(text);
        minimizeAfterAction();
        break;
    case CellButton::Run:
        special.runCommand(text);
        minimizeAfterAction();
        break;
    case CellButton::Pic1:
    case CellButton::Pic2:
    case CellButton::Pic3:
    case CellButton::Pic4:
        // Button "1" is image option 0, "Format one full size", and so on.
        minimizeAfter(clipPaste.pastePicture(file, static_cast<int>(button) - static_cast<int>(CellButton::Pic1)));
        break;
    }
    QApplication::restoreOverrideCursor();
}

void CellCommandController::toggleButtonSize()
{
    // The new state is read back from the grid and stored as 1 or 0, then all options are saved at
    // once so the next start keeps it.
    m_grid.setOneLetterButtons(!m_grid.oneLetterButtons());
    m_context.options.largeButtons = m_grid.oneLetterButtons() ? 1 : 0;
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
}

} // namespace corvane
