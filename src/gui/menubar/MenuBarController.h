#pragma once

#include "gui/menubar/MenuBarModel.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

namespace corvane {

struct AppContext;
class CellGrid;
class ClipboardFormats;
class ExcludeList;
class BackupController;
class CaptureController;
class CellCommandController;
class ClipMenuController;
class FindController;
class LifecycleController;
class PictureImportController;
class MenuBar;
class OptionsController;
class SheetsController;
class ViewLayout;

// The main window's menu bar: shows the menus as the options record says when one opens, and runs the
// chosen command through the controller that owns it. Each toggle writes the options record.
class MenuBarController : public QObject
{
    Q_OBJECT

public:
    struct Controllers
    {
        ViewLayout& views;
        LifecycleController& lifecycle;
        CaptureController& capture;
        CellCommandController& cells;
        ClipMenuController& clipMenu;
        BackupController& backup;
        SheetsController& sheets;
        PictureImportController& pictureImport;
        OptionsController& options;
        FindController& find;
    };

    // exclude: whether programs are excluded ticks its item; formats clear the clipboard; window: the main
    // window, which its dialogs open against and which takes the bold font.
    MenuBarController(AppContext& context,
                      const ExcludeList& exclude,
                      ClipboardFormats& formats,
                      MenuBar& menus,
                      CellGrid& grid,
                      QWidget& window,
                      Controllers controllers);

    // Runs a command of the menu bar; view names the view of a View item.
    void run(MenuCommand command, int view = -1);

signals:
    // "Start Now" of the Tools menu's Year Planner items.
    void plannerStartNowRequested();
    // "Use Bold Font" changed the form font: other open windows take it too.
    void formFontChanged();

private:
    // What the menus show now.
    MenuBarState state() const;
    void onMenuAboutToShow(const QString& title);
    void openDialog(const std::function<void()>& open);
    // Stores a toggle in the options record and writes the record.
    void setOption(std::int16_t& option, bool on);
    void setHistoryOff(bool off);
    void setBoldFont(bool bold);
    void setPlannerStart(int start);
    void clearSystemClipboard();
    void openHelpPage(const QString& page);
    void showAbout();

    AppContext& m_context;
    const ExcludeList& m_exclude;
    ClipboardFormats& m_formats;
    MenuBar& m_menus;
    CellGrid& m_grid;
    // The window its dialogs open against.
    QWidget& m_window;
    Controllers m_controllers;
};

} // namespace corvane
