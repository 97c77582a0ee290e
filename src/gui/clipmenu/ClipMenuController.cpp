#include "gui/clipmenu/ClipMenuController.h"

#include "capture/CapturePause.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/Twips.h"
#include "gui/clipmenu/ClipMenu.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/safety/EncryptOptions.h"
#include "gui/shell/CellCommandController.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "gui/texteditor/EditorController.h"
#include "gui/texttools/DateStampForm.h"
#include "safety/EncryptOptionsLogic.h"
#include "safety/EncryptedClipCensus.h"
#include "texttools/DateStampClip.h"

#include <QCursor>

#include <functional>
#include <map>
#include <optional>

namespace corvane {

namespace {

// The pointer opens the menu this far inside its top-left corner.
constexpr double PointerInsetTwips = 100;
// The clip follows its name once the full stop typed after it is gone.
constexpr int NameThenClipPauseMs = 200;
const QString ClipNameFile = QStringLiteral("Clipname.clp");
const QString EncryptionOptionsCommand = QStringLiteral("options encryption");
const QString GeneralOptionsCommand = QStringLiteral("options general");
const QString ViewOptionsCommand = QStringLiteral("options this view");

} // namespace

ClipMenuController::ClipMenuController(AppContext& context,
                                       MainServices& services,
                                       MainWindow& window,
                                       ViewController& /*views*/,
                                       CellCommandController& cells,
                                       EditorController& editor)
    : m_context(context)
    , m_services(services)
    , m_window(window)
    , m_cells(cells)
    , m_editor(editor)
{
    connect(m_window.grid(), &CellGrid::menuRequested, this, &ClipMenuController::open);
}

QString ClipMenuController::dataFileOf(CellRef cell) const
{
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_services.store->model().sheet;
    return m_services.store->paths().files(place, cell.index).data;
}

ClipKind ClipMenuController::kindOf(CellRef cell) const
{
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_services.store->model().sheet;
    return m_services.store->kindOf(place, cell.index);
}

ClipMenuModel ClipMenuController::modelFor(CellRef cell) const
{
    return modelFor(cell, kindOf(cell));
}

ClipMenuModel ClipMenuController::modelFor(CellRef cell, ClipKind kind) const
{
    const SheetModel& sheet = m_services.store->model();
    ClipMenuCell menuCell;
    menuCell.clipboardArea = cell.area == CellArea::Clipboard;
    menuCell.sheet = sheet.sheet;
    menuCell.kind = kind;
    const CellSelection& selection = m_window.grid()->selection();
    // Cells selected in the other area are not the right-clicked cell's company.
    menuCell.selectedCount = selection.area() == cell.area ? selection.count() : 0;
    menuCell.clipboardCount = sheet.clipboardCount;
    menuCell.cutCopyListEmpty = !m_cells.canPaste();
    menuCell.autoMinimize = m_context.view.autoMinimize != 0;
    ClipMenuModel model(menuCell, m_context.options.clipMenuExpanded == 1);
    model.disableUnbuilt();
    return model;
}

void ClipMenuController::open(CellRef cell)
{
    if (!cell.isValid() || (cell.area == CellArea::Clipboard && m_services.store->model().clipboardCount < 0)) {
        return;
    }
    const ClipKind kind = kindOf(cell);
    QString command;
    {
        // A copy taken while the menu is open would renumber the clipboard area under the chosen command.
        const CapturePause pause(*m_services.watcher);
        ClipMenu menu(modelFor(cell, kind), formStyleOf(m_context), [this](bool expanded) {
            m_context.options.clipMenuExpanded = expanded ? 1 : 0;
            Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
        });
        connect(&menu, &ClipMenu::shown, this, &ClipMenuController::menuShown);
        command = menu.exec(QCursor::pos(), Twips::of(m_context.metrics).toPixelsX(PointerInsetTwips));
    }
    // The Esc that may follow belongs to the menu, not to the window.
    m_window.grid()->noteMenuUsed();
    run(command, cell, kind);
}

QList<CellRef> ClipMenuController::clipsOf(CellRef cell) const
{
    const CellSelection& selection = m_window.grid()->selection();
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
    const SheetModel& sheet = m_services.store->model();
    QList<CellRef> cells;
    if (area == CellArea::Clipboard) {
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
    run(command, cell, std::nullopt);
}

void ClipMenuController::run(const QString& command, CellRef cell, std::optional<ClipKind> cellKind)
{
    if (command.isEmpty() || !cell.isValid()) {
        return;
    }
    // The same holds while a command waits on a dialog or between a clip's name and the clip. The
    // options dialogs concern no clip: copies made meanwhile are taken as they come.
    std::optional<CapturePause> pause;
    if (command != EncryptionOptionsCommand && command != GeneralOptionsCommand && command != ViewOptionsCommand) {
        pause.emplace(*m_services.watcher);
    }
    ClipPaste& clipPaste = *m_services.clipPaste;
    const QString file = dataFileOf(cell);
    const auto transform
        = [&](TransformKind kind) { return [&clipPaste, kind, file] { clipPaste.transform(kind, file); }; };
    const auto kindOfCell = [this, cell, cellKind] { return cellKind ? *cellKind : kindOf(cell); };
    const auto pasteAsClick = [this, cell] {
        m_services.paste->setInvertMinimize(true);
        m_cells.pasteCell(cell, false);
    };
    const std::map<QString, std::function<void()>> commands {
        {QStringLiteral("paste to dos window"), transform(TransformKind::Dos)},
        {QStringLiteral("paste plain text"), transform(TransformKind::PlainText)},
        {QStringLiteral("paste in upper case"), transform(TransformKind::UpperCase)},
        {QStringLiteral("paste in lower case"), transform(TransformKind::LowerCase)},
        {QStringLiteral("paste in proper case"), transform(TransformKind::TitleCase)},
        {QStringLiteral("paste and minimize"), pasteAsClick},
        {QStringLiteral("paste without minimize"), pasteAsClick},
        {QStringLiteral("paste clip name"), [this, cell] { pasteClipName(cell, false); }},
        {QStringLiteral("paste clip name and clip"), [this, cell] { pasteClipName(cell, true); }},
        {EncryptionOptionsCommand, [this] { openEncryptionOptions(); }},
        {GeneralOptionsCommand, [this] { emit generalOptionsRequested(); }},
        {ViewOptionsCommand, [this] { emit viewOptionsRequested(); }},
        {QStringLiteral("edit"), [&] { edit(cell, kindOfCell()); }},
        {QStringLiteral("new text clip"), [this, cell] { m_editor.edit(cell, EditKind::NewText); }},
        {QStringLiteral("new encrypted clip"), [this, cell] { m_editor.edit(cell, EditKind::NewEncrypted); }},
        {QStringLiteral("new date/time clip"), [&] { editDateStamp(cell, kindOfCell()); }},
        {QStringLiteral("sort a to z"), [this, cell] { sort(clipsOf(cell)); }},
        {QStringLiteral("cut"), [this, cell] { m_cells.runEditCommandOn(EditCommand::Cut, clipsOf(cell), -1); }},
        {QStringLiteral("copy"), [this, cell] { m_cells.runEditCommandOn(EditCommand::Copy, clipsOf(cell), -1); }},
        {QStringLiteral("paste"),
         [this, cell] {
             if (cell.area == CellArea::Library) {
                 m_cells.runEditCommandOn(EditCommand::Paste, {}, cell.index);
             }
         }},
        {QStringLiteral("delete"), [this, cell] { m_cells.runEditCommandOn(EditCommand::Delete, clipsOf(cell), -1); }},
        {QStringLiteral("clear the clipboard"),
         [this] { m_cells.runEditCommandOn(EditCommand::Delete, occupiedCells(CellArea::Clipboard), -1); }},
        {QStringLiteral("clear deleted clips"), [this] { m_cells.clearRing(); }},
        {QStringLiteral("clear history sheet"), [this] { m_cells.clearRing(); }},
        {QStringLiteral("bulk paste to document"), [this, cell] { bulkPaste(1, clipsOf(cell)); }},
        {QStringLiteral("bulk paste to cells across"), [this, cell] { bulkPaste(2, clipsOf(cell)); }},
        {QStringLiteral("bulk paste to cells down"), [this, cell] { bulkPaste(3, clipsOf(cell)); }},
        {QStringLiteral("select all"), [this, cell] { selectAll(cell.area); }},
        {QStringLiteral("rename / highlight"), [this, cell] { emit renameRequested(cell); }},
        {QStringLiteral("highlight / rename"), [this, cell] { emit recolorRequested(clipsOf(cell), cell); }},
    };
    const auto found = commands.find(command);
    if (found != commands.end()) {
        found->second();
    }
}

void ClipMenuController::selectAll(CellArea area)
{
    CellGrid* grid = m_window.grid();
    grid->selection().clear();
    for (const CellRef& cell : occupiedCells(area)) {
        grid->selection().select(cell);
    }
    grid->viewport()->update();
}

void ClipMenuController::sort(const QList<CellRef>& cells)
{
    const SheetModel& sheet = m_services.store->model();
    Selection selection;
    for (const CellRef& cell : cells) {
        if (cell.area == CellArea::Library) {
            selection.append(
                {sheet.sheet,
                 cell.index,
                 sheet.library[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::SheetDefaultColour)});
        }
    }
    m_window.grid()->selection().clear();
    m_services.store->sortClips(selection);
}

void ClipMenuController::bulkPaste(int kind, const QList<CellRef>& cells)
{
    QList<QString> files;
    for (const CellRef& cell : cells) {
        files.append(dataFileOf(cell));
    }
    m_services.clipPaste->bulkPaste(static_cast<BulkSeparator>(kind), files);
}

void ClipMenuController::pasteClipName(CellRef cell, bool withClip)
{
    const SheetModel& sheet = m_services.store->model();
    const CellModel& shown = cell.area == CellArea::Clipboard ? sheet.clipboard[static_cast<std::size_t>(cell.index)]
                                                              : sheet.library[static_cast<std::size_t>(cell.index)];
    QString text = shown.caption.trimmed();
    if (withClip) {
        // The full stop keeps the blank lines from being trimmed by the target; it is taken back below.
        text += QStringLiteral("\r\n\r\n.");
    }
    const QString path = m_context.dataFolder + ClipNameFile;
    m_context.services.files.write(path, ClipDataFile::encodePlainText(text));
    PasteRequest request;
    request.directPaste = m_context.options.pasteMode == 0;
    const PasteOutcome outcome = m_services.clipPaste->paste(path, request);
    if (!withClip || outcome != PasteOutcome::Pasted) {
        return;
    }
    m_services.keySender->sendKeysEx(u"{BS}", 0);
    pauseMs(NameThenClipPauseMs);
    m_cells.pasteCell(cell, false);
}

void ClipMenuController::edit(CellRef cell, ClipKind kind)
{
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
    if (kind != ClipKind::DateStamp && kind != ClipKind::Empty) {
        return;
    }
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_services.store->model().sheet;
    DateStampClipFiles files(*m_services.store, m_context.services.files, place, cell.index);
    DateStampForm form(files, m_context.services.clock, {}, &m_window);
    form.exec();
}

void ClipMenuController::openEncryptionOptions()
{
    const EncryptedClipCensus census(m_context.dataFolder,
                                     EncryptedClipCensus::storedTextReader(m_context.services.files));
    EncryptOptionsLogic logic(
        *m_services.encryption,
        m_context.options,
        [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); },
        *m_services.passwordPrompts,
        census,
        m_context.services.platform.shell,
        m_context.services.messages);
    EncryptOptions dialog(logic, &m_window);
    dialog.exec();
}

} // namespace corvane
