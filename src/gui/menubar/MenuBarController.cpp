/*
 * Connects the menu bar to the rest of the program. MenuBar reports a chosen command through its
 * triggered signal, and run hands it to the controller or helper that does the work. After that,
 * run rebuilds the model from state() and passes it back through show, so check marks and enabled
 * states follow at once. State is read fresh each time from the AppContext options record and a
 * few controllers, and nothing is cached here. Each toggle writes the whole options record through
 * Settings straight away, and dialogs go through openDialog so the main window's keep-on-top
 * setting is paused while they are open.
 */
#include "gui/menubar/MenuBarController.h"

#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/Settings.h"
#include "foundation/ViewRecord.h"
#include "gui/backup/BackupController.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/common/AppFormStyle.h"
#include "gui/find/FindController.h"
#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBar.h"
#include "gui/options/OptionsController.h"
#include "gui/pictureimport/PictureImportController.h"
#include "gui/sheets/SheetsController.h"
#include "gui/shell/CaptureController.h"
#include "gui/shell/CellCommandController.h"
#include "gui/shell/KeepOnTopPause.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/SmallForms.h"
#include "gui/shell/ViewLayout.h"
#include "platform/ShellPort.h"

#include <QCoreApplication>

namespace corvane {

namespace {
const QString HelpIndexPage = QStringLiteral("Help/1.htm");
const QString QuickStartPage = QStringLiteral("Help/2.htm");
const QString MacroViewHelpPage = QStringLiteral("Help/3.htm");
// ListFontName: the name padded with blanks to its field.
} // namespace

MenuBarController::MenuBarController(AppContext& context,
                                     const ExcludeList& exclude,
                                     ClipboardFormats& formats,
                                     MenuBar& menus,
                                     CellGrid& grid,
                                     QWidget& window,
                                     Controllers controllers)
    : m_context(context)
    , m_exclude(exclude)
    , m_formats(formats)
    , m_menus(menus)
    , m_grid(grid)
    , m_window(window)
    , m_controllers(controllers)
{
    connect(&m_menus, &MenuBar::triggered, this, &MenuBarController::run);
    connect(&m_menus, &MenuBar::menuAboutToShow, this, &MenuBarController::onMenuAboutToShow);
    // A Find asked for from the grid goes through run rather than straight to the find controller,
    // so the menus are shown afresh afterwards.
    connect(&m_grid, &CellGrid::findRequested, this, [this] { run(MenuCommand::Find); });
    // Find Next is enabled only while a search is active, so the menus follow each change of that
    // state instead of waiting for a menu to open.
    connect(&m_controllers.find, &FindController::activeChanged, this, [this] { m_menus.show(menuBarModel(state())); });
    // The bar shows the options as loaded before any menu has been opened.
    m_menus.show(menuBarModel(state()));
}

MenuBarState MenuBarController::state() const
{
    // Starts from the option toggles, then adds the state that the options record does not hold.
    MenuBarState state = MenuBarState::fromOptions(m_context.options);
    // Without the low-level hook family the hot-key clips view has no menu entry.
    state.hotKeyViewShown = m_context.system.platformClass == 2;
    // Any excluded program ticks the Selected Programs Only item, although choosing that item
    // opens the list rather than flipping a value.
    state.programsExcluded = !m_exclude.isEmpty();
    state.picturesImportable = m_controllers.pictureImport.canImport();
    state.searchActive = m_controllers.find.isActive();
    return state;
}

void MenuBarController::onMenuAboutToShow(const QString& title)
{
    // Refreshed first so the opening menu shows the state of this moment. The Edit items are
    // adjusted after it, because show would set their enabled state back to the model's, which
    // always enables them.
    m_menus.show(menuBarModel(state()));
    // A cell number half typed is forgotten once the keys go to another menu's work.
    if (title == ToolsMenuTitle || title == PicturesMenuTitle || title == HelpMenuTitle) {
        m_grid.clearJumpEntry();
    }
    if (title == EditMenuTitle) {
        m_controllers.cells.enableEditItems(m_menus.action(MenuCommand::Cut),
                                            m_menus.action(MenuCommand::Copy),
                                            m_menus.action(MenuCommand::Paste),
                                            m_menus.action(MenuCommand::Delete));
    } else if (title == HelpMenuTitle && m_context.currentView() == ViewRecord::MacroView) {
        // In the macro view, opening the Help menu also opens the macro view's help page at once,
        // without waiting for an item to be chosen.
        openHelpPage(MacroViewHelpPage);
    }
}

void MenuBarController::run(MenuCommand command, int view)
{
    // Toggle cases pass option == 0 as the new value, so each choice flips what is stored: 0
    // becomes on, and any non-zero value becomes off.
    OptionsRecord& options = m_context.options;
    switch (command) {
    case MenuCommand::View:
        m_controllers.views.switchView(view);
        break;
    case MenuCommand::Exit:
        m_controllers.lifecycle.exitFromViewMenu();
        break;
    case MenuCommand::Cut:
        m_controllers.cells.runEditCommand(EditCommand::Cut);
        break;
    case MenuCommand::Copy:
        m_controllers.cells.runEditCommand(EditCommand::Copy);
        break;
    case MenuCommand::Paste:
        m_controllers.cells.runEditCommand(EditCommand::Paste);
        break;
    case MenuCommand::Delete:
        m_controllers.cells.runEditCommand(EditCommand::Delete);
        break;
    case MenuCommand::ClearSystemClipboard:
        clearSystemClipboard();
        break;
    case MenuCommand::CaptureOff:
        // Handed to the capture controller with the flipped value; this case does not go through
        // setOption.
        m_controllers.capture.setCaptureOff(options.captureOff == 0);
        break;
    case MenuCommand::ExcludePrograms:
        openDialog([this] { m_controllers.capture.editExcludedPrograms(); });
        break;
    case MenuCommand::HistoryOff:
        setHistoryOff(options.historyOff == 0);
        break;
    case MenuCommand::NoTrash:
        setOption(options.noTrash, options.noTrash == 0);
        break;
    case MenuCommand::BookmarkPointer:
        setOption(options.bookmarkPointer, options.bookmarkPointer == 0);
        // The grid is told the value now stored, read back from the record after setOption wrote
        // it.
        m_grid.setBookmarkPointerEnabled(options.bookmarkPointer != 0);
        break;
    case MenuCommand::LastUsedPointer:
        setOption(options.lastUsedPointer, options.lastUsedPointer == 0);
        m_grid.setLastUsedPointerEnabled(options.lastUsedPointer != 0);
        break;
    case MenuCommand::BoldFont:
        setBoldFont(options.boldFont == 0);
        break;
    case MenuCommand::ChangeFont:
        // The new font rebuilds the main window, which would take an open clip edit with it.
        if (!m_controllers.lifecycle.refuseUnsavedEdit()) {
            m_controllers.options.changeListFont();
        }
        break;
    case MenuCommand::OptionsGeneral:
        m_controllers.options.openGeneralOptions();
        break;
    case MenuCommand::OptionsThisView:
        m_controllers.options.openViewOptions();
        break;
    case MenuCommand::OptionsEncryption:
        openDialog([this] { m_controllers.clipMenu.openEncryptionOptions(); });
        break;
    case MenuCommand::PlannerAutoStartInTray:
        // These are the values 0, 1 and 2 that toolsMenu compares against to tick the tray,
        // on-screen and manual items.
        setPlannerStart(0);
        break;
    case MenuCommand::PlannerAutoStartOnScreen:
        setPlannerStart(1);
        break;
    case MenuCommand::PlannerManualStart:
        setPlannerStart(2);
        break;
    case MenuCommand::PlannerStartNow:
        emit plannerStartNowRequested();
        break;
    case MenuCommand::MainHelpIndex:
    case MenuCommand::VideoTutorials: // no address of ours: the index stands in
    case MenuCommand::UserForums:
        openHelpPage(HelpIndexPage);
        break;
    case MenuCommand::QuickStartGuide:
        openHelpPage(QuickStartPage);
        break;
    case MenuCommand::About:
        openDialog([this] { showAbout(); });
        break;
    case MenuCommand::BackupAndRestore:
        openDialog([this] { m_controllers.backup.open(); });
        break;
    case MenuCommand::Sheets:
        openDialog([this] { m_controllers.sheets.open(); });
        break;
    case MenuCommand::ImportPictures:
        openDialog([this] { m_controllers.pictureImport.open(); });
        break;
    case MenuCommand::Find:
        m_controllers.find.find();
        break;
    case MenuCommand::FindNext:
        m_controllers.find.findNext();
        break;
    case MenuCommand::BrowsePictureFiles:
    case MenuCommand::BrowseSheetPictures:
        // Shown disabled until their dialogs are part of the program.
        break;
    }
    // Every command, including those that do nothing, ends with the menus shown from the state as
    // it now stands.
    m_menus.show(menuBarModel(state()));
}

void MenuBarController::openDialog(const std::function<void()>& open)
{
    // A dialog opened from the menus is not hidden behind a window kept on top.
    const KeepOnTopPause onTopPause(m_window);
    // The pause object lives until open returns, so it spans the whole of a modal dialog.
    open();
}

void MenuBarController::setOption(std::int16_t& option, bool on)
{
    // -1 for on and 0 for off; fromOptions reads any non-zero value as on.
    option = on ? -1 : 0;
    // The whole record is written on each change, not just this field.
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
}

void MenuBarController::setPlannerStart(int start)
{
    // Stored as given; a value other than 0, 1 or 2 would leave all three planner items unticked.
    m_context.options.plannerStart = static_cast<std::int16_t>(start);
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
}

void MenuBarController::setHistoryOff(bool off)
{
    setOption(m_context.options.historyOff, off);
    // The grid's labels are redrawn from the record once the new value is in it.
    showOffLabels(m_grid, m_context.options);
}

void MenuBarController::setBoldFont(bool bold)
{
    setOption(m_context.options.boldFont, bold);
    // The window is restyled from the context only after the option is stored. Then the cells are
    // reloaded so they are drawn again, and last the other windows are told.
    prepareForm(&m_window, FormStyle::Kind::MainWindow, formStyleOf(m_context));
    m_controllers.views.reloadCells();
    emit formFontChanged();
}

void MenuBarController::clearSystemClipboard()
{
    // Another program may hold the clipboard open for a moment: one more try after it had its turn.
    if (!m_formats.putMarked({})) {
        // Letting pending events run gives the other program a chance to release the clipboard
        // before the single retry.
        QCoreApplication::processEvents();
        m_formats.putMarked({});
    }
}

void MenuBarController::openHelpPage(const QString& page)
{
    // The page is appended to resourcePath as plain text, so resourcePath must end with a
    // separator: "/opt/app/" gives "/opt/app/Help/1.htm".
    m_context.services.platform.shell.openPath(m_context.resourcePath + page);
}

void MenuBarController::showAbout()
{
    AboutForm form(m_context.productName, formStyleOf(m_context), &m_window);
    centreOnScreenOf(&form, &m_window);
    // The connection ends with the form, which lives only until exec returns.
    connect(&form, &AboutForm::helpIndexRequested, this, [this] { openHelpPage(HelpIndexPage); });
    form.exec();
}

} // namespace corvane
