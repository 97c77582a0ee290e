/*
 * Describes the whole menu bar as plain data built from a MenuBarState, with no widgets involved;
 * MenuBar turns the list into menus and actions, and the controller rebuilds it after each change.
 * fromOptions turns the stored option toggles into booleans, and the controller adds the state
 * that comes from elsewhere. Small helpers make one item each and then change a single field, such
 * as a tick, a separator above or a disabled state. Per-menu builders combine those items, and
 * menuBarModel returns six menus in this order: View, Sheet, Edit, Tools, Pictures and Help.
 */
#include "gui/menubar/MenuBarModel.h"

#include "foundation/OptionsRecord.h"
#include "foundation/ViewRecord.h"

namespace corvane {

MenuBarState MenuBarState::fromOptions(const OptionsRecord& options)
{
    MenuBarState state;
    state.currentView = options.currentView;
    // Any non-zero toggle counts as on, so the -1 the controller stores and any other non-zero
    // value read the same.
    state.captureOff = options.captureOff != 0;
    state.historyOff = options.historyOff != 0;
    state.noTrash = options.noTrash != 0;
    state.bookmarkPointer = options.bookmarkPointer != 0;
    state.lastUsedPointer = options.lastUsedPointer != 0;
    state.boldFont = options.boldFont != 0;
    // Copied without a range check; toolsMenu ticks a planner item only for 0, 1 or 2.
    state.plannerStart = options.plannerStart;
    return state;
}

namespace {

MenuBarItem item(MenuCommand command, const char* caption, const char* shortcut = "")
{
    MenuBarItem entry;
    entry.command = command;
    // Captions and shortcuts are read as Latin-1, so the literals passed here must stay within it;
    // the default empty shortcut gives an item with no key.
    entry.caption = QString::fromLatin1(caption);
    entry.shortcut = QString::fromLatin1(shortcut);
    return entry;
}

MenuBarItem toggle(MenuCommand command, const char* caption, bool checked)
{
    MenuBarItem entry = item(command, caption);
    entry.checkable = true;
    entry.checked = checked;
    return entry;
}

// Its feature is not in the program yet.
MenuBarItem later(MenuBarItem entry)
{
    // Only the enabled flag changes; the item is still shown with its caption.
    entry.enabled = false;
    return entry;
}

MenuBarItem after(MenuBarItem entry)
{
    // The separator is drawn above this item, so it goes on the first item of a group.
    entry.separatorBefore = true;
    return entry;
}

MenuBarMenu viewMenu(const MenuBarState& state)
{
    MenuBarMenu menu {QStringLiteral("&View"), {}};
    // Ten items, views 0 to 9, with shortcuts F1 to F10: view 4 gets the caption "View &5" and the
    // shortcut F5.
    for (int view = 0; view < 10; ++view) {
        MenuBarItem entry;
        entry.command = MenuCommand::View;
        entry.view = view;
        if (view == ViewRecord::HotKeyView) {
            entry.caption = QStringLiteral("View &9 - Hot Key Clips");
        } else if (view == ViewRecord::MacroView) {
            entry.caption = QStringLiteral("View 1&0 - Macro Clips");
        } else {
            entry.caption = QStringLiteral("View &%1").arg(view + 1);
        }
        entry.shortcut = QStringLiteral("F%1").arg(view + 1);
        entry.checkable = true;
        // Only the current view is ticked.
        entry.checked = view == state.currentView;
        // The hot-key view's item is hidden rather than left out, so every view keeps its place in
        // the list.
        entry.visible = view != ViewRecord::HotKeyView || state.hotKeyViewShown;
        menu.items.append(entry);
    }
    menu.items.append(after(item(MenuCommand::Exit, "Exit")));
    return menu;
}

MenuBarMenu editMenu(const MenuBarState& state)
{
    MenuBarItem findNext = item(MenuCommand::FindNext, "Find &Next", "F12");
    // Cut, Copy, Paste and Delete are always enabled here; the controller adjusts them when the
    // Edit menu opens.
    findNext.enabled = state.searchActive;
    return {EditMenuTitle,
            {
                item(MenuCommand::Cut, "Cut", "Ctrl+X"),
                item(MenuCommand::Copy, "C&opy", "Ctrl+C"),
                item(MenuCommand::Paste, "Paste", "Ctrl+V"),
                item(MenuCommand::Delete, "Delete", "Del"),
                after(item(MenuCommand::Find, "Find", "Ctrl+F")),
                findNext,
            }};
}

MenuBarItem plannerChoice(MenuCommand command, const char* caption, bool checked)
{
    MenuBarItem entry = toggle(command, caption, checked);
    // Items that name the same submenu caption are grouped under it.
    entry.submenu = QStringLiteral("Year Planner");
    return entry;
}

MenuBarMenu toolsMenu(const MenuBarState& state)
{
    MenuBarItem startNow = after(item(MenuCommand::PlannerStartNow, "Start Now"));
    // Start Now joins the three choices in the Year Planner submenu, with a separator above it.
    startNow.submenu = QStringLiteral("Year Planner");
    // With capturing off nothing is recorded either: the history item says so and cannot be changed.
    MenuBarItem history = toggle(MenuCommand::HistoryOff,
                                 "Turn Off Clipboard &History Recording",
                                 state.historyOff || state.captureOff);
    history.enabled = !state.captureOff;
    MenuBarItem thisView = item(MenuCommand::OptionsThisView, "Options (This View)");
    // Options (This View) is hidden in the hot-key and macro views.
    thisView.visible = state.currentView != ViewRecord::HotKeyView && state.currentView != ViewRecord::MacroView;
    return {
        QStringLiteral("&Tools"),
        {
            plannerChoice(MenuCommand::PlannerAutoStartInTray, "Auto Start in System Tray", state.plannerStart == 0),
            plannerChoice(MenuCommand::PlannerAutoStartOnScreen, "A&uto Start on Screen", state.plannerStart == 1),
            plannerChoice(MenuCommand::PlannerManualStart, "Manual Start", state.plannerStart == 2),
            startNow,
            after(item(MenuCommand::ClearSystemClipboard, "Clear &Windows System Clipboard")),
            after(toggle(MenuCommand::CaptureOff, "Turn Capturing Off", state.captureOff)),
            toggle(MenuCommand::ExcludePrograms,
                   "Turn Capturing Off (&Selected Programs Only)",
                   state.programsExcluded),
            history,
            toggle(MenuCommand::NoTrash, "Turn Off &Recycling (Do not use the deleted clips Group)", state.noTrash),
            after(toggle(MenuCommand::BookmarkPointer, "Bookmark Finger Pointer", state.bookmarkPointer)),
            toggle(MenuCommand::LastUsedPointer, "Last Used Finger Pointer", state.lastUsedPointer),
            after(item(MenuCommand::ChangeFont, "Change &Font")),
            toggle(MenuCommand::BoldFont, "Use Bold Font", state.boldFont),
            after(item(MenuCommand::BackupAndRestore, "Bac&kup and Restore")),
            after(item(MenuCommand::OptionsGeneral, "Options (&General)")),
            thisView,
            item(MenuCommand::OptionsEncryption, "Options (Encryption)"),
        }};
}

MenuBarMenu picturesMenu(const MenuBarState& state)
{
    // Import is the only item of this menu that can be enabled; the other two are disabled by
    // later.
    MenuBarItem import = item(MenuCommand::ImportPictures, "Import Pictures as Clips");
    import.enabled = state.picturesImportable;
    return {PicturesMenuTitle,
            {
                later(item(MenuCommand::BrowsePictureFiles, "Browse and paste directly from your picture files")),
                import,
                later(item(MenuCommand::BrowseSheetPictures, "Browse Picture Clips on this Sheet")),
            }};
}

MenuBarMenu helpMenu()
{
    return {HelpMenuTitle,
            {
                item(MenuCommand::VideoTutorials, "Video Tutorials"),
                item(MenuCommand::UserForums, "User Forums"),
                after(item(MenuCommand::QuickStartGuide, "Quick Start Guide")),
                item(MenuCommand::MainHelpIndex, "Main Help Index"),
                after(item(MenuCommand::About, "About Corvane")),
            }};
}

} // namespace

QList<MenuBarMenu> menuBarModel(const MenuBarState& state)
{
    // The hot-key and macro sheets are not among the sheets the dialog offers.
    const bool specialView = ViewRecord::isSpecialView(state.currentView);
    // A menu with no items acts as its own command, here Sheets, and is disabled in the special
    // views.
    const MenuBarMenu sheet {QStringLiteral("&Sheet"), {}, MenuCommand::Sheets, !specialView};
    return {viewMenu(state), sheet, editMenu(state), toolsMenu(state), picturesMenu(state), helpMenu()};
}

} // namespace corvane
