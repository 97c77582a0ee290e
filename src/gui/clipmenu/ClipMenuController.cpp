/*
 * Opens the clip menu for a cell the grid reports and carries out the chosen command through the
 * cell, editor, paste and store engines it was given. open builds a ClipMenuModel from the cell's
 * kind, the grid selection and the options, then shows it with capture paused. The command goes to
 * run, whose overloads also accept a command or its name. Commands that act on several clips use
 * the grid selection when it lies in the clicked cell's area, and the clicked cell alone
 * otherwise. Capture stays paused while a command runs, except for the three options dialogs.
 */
#include "gui/clipmenu/ClipMenuController.h"

#include "capture/CapturePause.h"
#include "capture/ClipPaste.h"
#include "capture/KeySender.h"
#include "capture/PasteEngine.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/Twips.h"
#include "gui/clipmenu/ClipMenu.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/safety/EncryptOptions.h"
#include "gui/shell/CellCommandController.h"
#include "gui/texteditor/EditorController.h"
#include "gui/texttools/DateStampForm.h"
#include "safety/CommandLineAccess.h"
#include "safety/EncryptOptionsLogic.h"
#include "safety/EncryptedClipCensus.h"
#include "texttools/DateStampClip.h"

#include <QCursor>

#include <optional>

namespace corvane {

namespace {

// The pointer opens the menu this far inside its top-left corner.
constexpr double PointerInsetTwips = 100;
// The clip follows its name once the full stop typed after it is gone.
constexpr int NameThenClipPauseMs = 200;
const QString ClipNameFile = QStringLiteral("Clipname.clp");

} // namespace

ClipMenuController::ClipMenuController(AppContext& context,
                                       Engines engines,
                                       CellGrid& grid,
                                       QWidget& window,
                                       CellCommandController& cells,
                                       EditorController& editor)
    : m_context(context)
    , m_engines(engines)
    , m_grid(grid)
    , m_window(window)
    , m_cells(cells)
    , m_editor(editor)
{
    // The grid's menu request is the only thing that opens the menu here.
    connect(&m_grid, &CellGrid::menuRequested, this, &ClipMenuController::open);
}

QString ClipMenuController::dataFileOf(CellRef cell) const
{
    // The place is either the clipboard area or the current sheet. dataFileOf and kindOf choose it
    // the same way, so both look at the same clip.
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
    return m_engines.store.paths().files(place, cell.index).data;
}

ClipKind ClipMenuController::kindOf(CellRef cell) const
{
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
    return m_engines.store.kindOf(place, cell.index);
}

ClipMenuModel ClipMenuController::modelFor(CellRef cell) const
{
    return modelFor(cell, kindOf(cell));
}

ClipMenuModel ClipMenuController::modelFor(CellRef cell, ClipKind kind) const
{
    const SheetModel& sheet = m_engines.store.model();
    ClipMenuCell menuCell;
    menuCell.clipboardArea = cell.area == CellArea::Clipboard;
    menuCell.sheet = sheet.sheet;
    menuCell.kind = kind;
    const CellSelection& selection = m_grid.selection();
    // Cells selected in the other area are not the right-clicked cell's company.
    menuCell.selectedCount = selection.area() == cell.area ? selection.count() : 0;
    menuCell.clipboardCount = sheet.clipboardCount;
    // The model wants emptiness, so the cell controller's canPaste is inverted.
    menuCell.cutCopyListEmpty = !m_cells.canPaste();
    menuCell.autoMinimize = m_context.view.autoMinimize != 0;
    // The menu opens wide only when the stored option is exactly 1.
    ClipMenuModel model(menuCell, m_context.options.clipMenuExpanded == 1);
    model.disableUnbuilt();
    return model;
}

void ClipMenuController::open(CellRef cell)
{
    // Invalid cells are ignored, and so are clipboard-area clicks while clipboardCount is
    // negative.
    if (!cell.isValid() || (cell.area == CellArea::Clipboard && m_engines.store.model().clipboardCount < 0)) {
        return;
    }
    // The kind is read once before the menu and handed to run, so Edit and New Date/Time act on
    // the kind the menu was built for.
    const ClipKind kind = kindOf(cell);
    std::optional<ClipMenuCommand> command;
    {
        // A copy taken while the menu is open would renumber the clipboard area under the chosen command.
        const CapturePause pause(m_engines.watcher);
        // Each More or Less choice is written to the options file at once, while the menu is still
        // open.
        ClipMenu menu(modelFor(cell, kind), formStyleOf(m_context), [this](bool expanded) {
            m_context.options.clipMenuExpanded = expanded ? 1 : 0;
            Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
        });
        connect(&menu, &ClipMenu::shown, this, &ClipMenuController::menuShown);
        // The pause and the menu both end with this block, before the command runs; run takes its
        // own pause.
        command = menu.exec(QCursor::pos(), Twips::of(m_context.metrics).toPixelsX(PointerInsetTwips));
    }
    // The Esc that may follow belongs to the menu, not to the window.
    m_grid.noteMenuUsed();
    if (command) {
        run(*command, cell, kind);
    }
}

QList<CellRef> ClipMenuController::clipsOf(CellRef cell) const
{
    // With no selection, or a selection in the other area, only the clicked cell is used.
    // Otherwise every selected index is used, even when the clicked cell itself is not selected.
    const CellSelection& selection = m_grid.selection();
    if (selection.isEmpty() || selection.area() != cell.area) {
        return {cell};
    }
    QList<CellRef> cells;
    for (const int index : selection.indexes()) {
        cells.append({selection.area(), index});
    }
    return cells;
}

QList<CellRef> ClipMenuController::occupiedCells(CellArea area) const
{
    const SheetModel& sheet = m_engines.store.model();
    QList<CellRef> cells;
    if (area == CellArea::Clipboard) {
        // Clipboard cells run from 0 to clipboardCount inclusive, so a count of 2 gives three
        // cells and a negative count gives none. Library cells are listed only when occupied.
        for (int index = 0; index <= sheet.clipboardCount; ++index) {
            cells.append({CellArea::Clipboard, index});
        }
        return cells;
    }
    for (int index = 0; index < SheetModel::LibraryCells; ++index) {
        if (sheet.library[static_cast<std::size_t>(index)].occupied) {
            cells.append({CellArea::Library, index});
        }
    }
    return cells;
}

void ClipMenuController::run(const QString& command, CellRef cell)
{
    // A name that matches no command is ignored.
    if (const std::optional<ClipMenuCommand> named = ClipMenuModel::commandNamed(command)) {
        run(*named, cell);
    }
}

void ClipMenuController::run(ClipMenuCommand command, CellRef cell)
{
    // With no kind given, Edit and New Date/Time read the cell's kind when they run.
    run(command, cell, std::nullopt);
}

void ClipMenuController::run(ClipMenuCommand command, CellRef cell, std::optional<ClipKind> cellKind)
{
    using Command = ClipMenuCommand;
    if (!cell.isValid()) {
        return;
    }
    // The same holds while a command waits on a dialog or between a clip's name and the clip. The
    // options dialogs concern no clip: copies made meanwhile are taken as they come.
    std::optional<CapturePause> pause;
    if (command != Command::OptionsEncryption && command != Command::OptionsGeneral
        && command != Command::OptionsView) {
        pause.emplace(m_engines.watcher);
    }
    // Case changes and the other transforms rewrite only the clicked cell's data file and ignore
    // the selection.
    const auto transform = [&](TransformKind kind) { m_engines.clipPaste.transform(kind, dataFileOf(cell)); };
    const auto editCommand
        = [&](EditCommand edit, const QList<CellRef>& cells) { m_cells.runEditCommandOn(edit, cells, -1); };
    switch (command) {
    case Command::DosWindow:
        transform(TransformKind::Dos);
        break;
    case Command::PlainText:
        transform(TransformKind::PlainText);
        break;
    case Command::UpperCase:
        transform(TransformKind::UpperCase);
        break;
    case Command::LowerCase:
        transform(TransformKind::LowerCase);
        break;
    case Command::ProperCase:
        transform(TransformKind::TitleCase);
        break;
    case Command::PasteAndMinimize:
    case Command::PasteWithoutMinimize:
        m_engines.paste.setInvertMinimize(true);
        m_cells.pasteCell(cell, false);
        break;
    case Command::ClipName:
        pasteClipName(cell, false);
        break;
    case Command::ClipNameAndClip:
        pasteClipName(cell, true);
        break;
    case Command::OptionsEncryption:
        openEncryptionOptions();
        break;
    case Command::OptionsGeneral:
        emit generalOptionsRequested();
        break;
    case Command::OptionsView:
        emit viewOptionsRequested();
        break;
    case Command::Edit:
        edit(cell, cellKind ? *cellKind : kindOf(cell));
        break;
    case Command::NewTextClip:
        m_editor.edit(cell, EditKind::NewText);
        break;
    case Command::NewEncrypted:
        m_editor.edit(cell, EditKind::NewEncrypted);
        break;
    case Command::NewDateTimeClip:
        editDateStamp(cell, cellKind ? *cellKind : kindOf(cell));
        break;
    case Command::SortAToZ:
        sort(clipsOf(cell));
        break;
    case Command::Cut:
        editCommand(EditCommand::Cut, clipsOf(cell));
        break;
    case Command::Copy:
        editCommand(EditCommand::Copy, clipsOf(cell));
        break;
    case Command::Paste:
        // Paste acts only on a Library cell, passing its index as the target and no source cells;
        // on a clipboard cell it does nothing.
        if (cell.area == CellArea::Library) {
            m_cells.runEditCommandOn(EditCommand::Paste, {}, cell.index);
        }
        break;
    case Command::Delete:
        editCommand(EditCommand::Delete, clipsOf(cell));
        break;
    case Command::ClearClipboard:
        // Clear Clipboard deletes every clipboard cell, whatever is selected.
        editCommand(EditCommand::Delete, occupiedCells(CellArea::Clipboard));
        break;
    case Command::ClearDeletedClips:
    // Both items clear the same ring.
    case Command::ClearHistorySheet:
        m_cells.clearRing();
        break;
    case Command::BulkToDocument:
        // The files go in the order clipsOf gives: the selection's index order, or the single
        // cell.
        bulkPaste(1, clipsOf(cell));
        break;
    case Command::BulkAcross:
        bulkPaste(2, clipsOf(cell));
        break;
    case Command::BulkDown:
        bulkPaste(3, clipsOf(cell));
        break;
    case Command::SelectAll:
        selectAll(cell.area);
        break;
    case Command::RenameHighlight:
        // Renaming and recolouring are left to whoever receives these signals; recolour gets the
        // chosen cells and the clicked one.
        emit renameRequested(cell);
        break;
    case Command::HighlightRename:
        emit recolorRequested(clipsOf(cell), cell);
        break;
    // More and Less act inside the menu; the picture editor and browser are not part of the program yet.
    case Command::More:
    case Command::Less:
    case Command::NewGraphicClip:
    case Command::ViewInPictureBrowser:
        break;
    }
}

void ClipMenuController::selectAll(CellArea area)
{
    // The selection is replaced rather than extended, and the viewport is repainted to show it.
    m_grid.selection().clear();
    for (const CellRef& cell : occupiedCells(area)) {
        m_grid.selection().select(cell);
    }
    m_grid.viewport()->update();
}

void ClipMenuController::sort(const QList<CellRef>& cells)
{
    const SheetModel& sheet = m_engines.store.model();
    Selection selection;
    for (const CellRef& cell : cells) {
        // Only Library cells are sorted, so clipboard cells in the list are dropped. Each entry
        // carries the sheet, the index and the shown colour, falling back to the sheet default.
        if (cell.area == CellArea::Library) {
            selection.append(
                {sheet.sheet,
                 cell.index,
                 sheet.library[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::SheetDefaultColour)});
        }
    }
    // The grid selection is cleared before sortClips runs.
    m_grid.selection().clear();
    m_engines.store.sortClips(selection);
}

void ClipMenuController::bulkPaste(int kind, const QList<CellRef>& cells)
{
    QList<QString> files;
    for (const CellRef& cell : cells) {
        files.append(dataFileOf(cell));
    }
    m_engines.clipPaste.bulkPaste(static_cast<BulkSeparator>(kind), files);
}

void ClipMenuController::pasteClipName(CellRef cell, bool withClip)
{
    const SheetModel& sheet = m_engines.store.model();
    const CellModel& shown = cell.area == CellArea::Clipboard ? sheet.clipboard[static_cast<std::size_t>(cell.index)]
                                                              : sheet.library[static_cast<std::size_t>(cell.index)];
    // For example, a caption of "  Notes " followed by the clip becomes "Notes", two line breaks
    // and a full stop.
    QString text = shown.caption.trimmed();
    if (withClip) {
        // The full stop keeps the blank lines from being trimmed by the target; it is taken back below.
        text += QStringLiteral("\r\n\r\n.");
    }
    // The text is written as a clip file in the data folder and pasted like any clip; pasteMode 0
    // asks for a direct paste.
    const QString path = m_context.dataFolder + ClipNameFile;
    m_context.services.files.write(path, ClipDataFile::encodePlainText(text));
    PasteRequest request;
    request.directPaste = m_context.options.pasteMode == 0;
    const PasteOutcome outcome = m_engines.clipPaste.paste(path, request);
    // The clip follows only when the name itself was reported as pasted.
    if (!withClip || outcome != PasteOutcome::Pasted) {
        return;
    }
    // The backspace removes the trailing full stop, and the pause lets the target handle it before
    // the clip is pasted.
    m_engines.keySender.sendKeysEx(u"{BS}", 0);
    pauseMs(NameThenClipPauseMs);
    m_cells.pasteCell(cell, false);
}

void ClipMenuController::edit(CellRef cell, ClipKind kind)
{
    // Date stamps open their own form, text-like kinds open the editor, and empty or picture cells
    // do nothing.
    switch (kind) {
    case ClipKind::DateStamp:
        editDateStamp(cell, kind);
        break;
    case ClipKind::Text:
    case ClipKind::Encrypted:
    case ClipKind::LogonSet:
        m_editor.edit(cell, EditKind::Edit);
        break;
    case ClipKind::Empty:
    case ClipKind::Picture:
        break;
    }
}

void ClipMenuController::editDateStamp(CellRef cell, ClipKind kind)
{
    // Only a date-stamp or empty cell gets the form, so New Date/Time on a text clip does nothing.
    if (kind != ClipKind::DateStamp && kind != ClipKind::Empty) {
        return;
    }
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
    DateStampClipFiles files(m_engines.store, m_context.services.files, place, cell.index);
    DateStampForm form(files, m_context.services.clock, {}, &m_window);
    form.exec();
}

void ClipMenuController::openEncryptionOptions()
{
    // The census and the command-line access both read the current data folder. The logic saves
    // options through the callback, and the dialog runs modally over the window.
    const EncryptedClipCensus census(m_context.dataFolder,
                                     EncryptedClipCensus::storedTextReader(m_context.services.files));
    CommandLineAccess commandLineAccess(m_engines.encryption, m_context.services.files, m_context.dataFolder);
    EncryptOptionsLogic logic(
        m_engines.encryption,
        m_context.options,
        [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); },
        m_engines.prompts,
        commandLineAccess,
        census,
        m_context.services.platform.shell,
        m_context.services.messages);
    EncryptOptions dialog(logic, &m_window);
    dialog.exec();
}

} // namespace corvane
