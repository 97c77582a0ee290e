#pragma once

#include <QList>
#include <QString>

namespace corvane {

struct OptionsRecord;

// The commands of the main window's menu bar.
enum class MenuCommand {
    View, // with the view's index
    Exit,
    Sheets,
    Cut,
    Copy,
    Paste,
    Delete,
    Find,
    FindNext,
    PlannerAutoStartInTray,
    PlannerAutoStartOnScreen,
    PlannerManualStart,
    PlannerStartNow,
    ClearSystemClipboard,
    CaptureOff,
    ExcludePrograms,
    HistoryOff,
    NoTrash,
    BookmarkPointer,
    LastUsedPointer,
    ChangeFont,
    BoldFont,
    BackupAndRestore,
    OptionsGeneral,
    OptionsThisView,
    OptionsEncryption,
    BrowsePictureFiles,
    ImportPictures,
    BrowseSheetPictures,
    VideoTutorials,
    UserForums,
    QuickStartGuide,
    MainHelpIndex,
    About,
};

// The titles of the menus that are asked for by name.
inline const QString EditMenuTitle = QStringLiteral("&Edit");
inline const QString ToolsMenuTitle = QStringLiteral("&Tools");
inline const QString PicturesMenuTitle = QStringLiteral("&Pictures");
inline const QString HelpMenuTitle = QStringLiteral("&Help");

// One item as the menu shows it now.
struct MenuBarItem
{
    MenuCommand command = MenuCommand::Exit;
    int view = -1; // the view of a View item
    QString caption; // "&" marks the access key
    QString shortcut; // a key sequence in portable text, or empty
    QString submenu; // the caption of the submenu it sits in, or empty
    bool separatorBefore = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

// A menu of the bar; one without items is a command of its own.
struct MenuBarMenu
{
    QString title;
    QList<MenuBarItem> items;
    MenuCommand command = MenuCommand::Sheets; // what a menu without items does
    bool enabled = true;
};

// What the menus show: the toggles of the options record, the current view and what else decides an
// item's state.
struct MenuBarState
{
    int currentView = 0;
    bool hotKeyViewShown = false;
    bool captureOff = false;
    bool historyOff = false;
    bool noTrash = false;
    bool bookmarkPointer = false;
    bool lastUsedPointer = false;
    bool boldFont = false;
    int plannerStart = 2;
    bool programsExcluded = false;
    // The sheet shown is a named sheet, A to T.
    bool picturesImportable = false;
    // A search of the sheets is running: Find Next goes on with it.
    bool searchActive = false;

    static MenuBarState fromOptions(const OptionsRecord& options);
};

// The whole menu bar: menus, items, captions, keys, check marks and enabled states.
QList<MenuBarMenu> menuBarModel(const MenuBarState& state);

} // namespace corvane
