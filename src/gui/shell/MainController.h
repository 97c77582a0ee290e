#pragma once

#include "backup/DataFolderWriters.h"
#include "foundation/StartUp.h"
#include "foundation/StartUpSteps.h"
#include "gui/shell/MainServices.h"

#include <QObject>

#include <memory>
#include <vector>

namespace corvane {

struct AppContext;
class BackupController;
class CaptureController;
class CellCommandController;
class ClipMenuController;
class ClipboardPort;
class EditorController;
class FindController;
class CommandLineController;
class GlobalKeysPort;
class KeyboardPort;
class LifecycleController;
class LogonController;
class MainWindow;
class OptionsController;
class PreviewController;
class ClipRenameController;
class PictureImportController;
class SheetsController;
class MenuBarController;
class PlannerController;
class SingleInstance;
class ViewController;

// The composition root of the main window: runs start-up, builds the engines once and hands them to one
// controller per concern. A new feature adds a controller here; it does not add methods to this class.
class MainController : public QObject, public StartUpSteps, public ViewSteps
{
    Q_OBJECT

public:
    MainController(AppContext& context, SingleInstance& instance, ClipboardPort& clipboard, KeyboardPort& keyboard);
    ~MainController() override;

    // The system-wide keys for the activation key, hot-key clips and macros; none leaves them off. Set
    // before start.
    void setGlobalKeys(GlobalKeysPort* keys) { m_globalKeys = keys; }

    StartUpResult start(const FolderEnvironment& environment);
    // Re-runs start-up after the list font changed: the tray icon goes, the windows are rebuilt.
    void restart();

    MainWindow* mainWindow() const { return m_window.get(); }
    // Each is there from the main window's creation to the end of the run or the next restart.
    MainServices& services() { return *m_services; }
    ViewController* views() const { return m_views.get(); }
    CellCommandController* cells() const { return m_cells.get(); }
    LifecycleController* lifecycle() const { return m_lifecycle.get(); }
    CaptureController* capture() const { return m_capture.get(); }
    ClipMenuController* clipMenu() const { return m_clipMenu.get(); }
    PreviewController* preview() const { return m_preview.get(); }
    SheetsController* sheets() const { return m_sheets.get(); }
    PictureImportController* pictureImport() const { return m_pictureImport.get(); }
    MenuBarController* menus() const { return m_menus.get(); }
    LogonController* logon() const { return m_logon.get(); }
    BackupController* backup() const { return m_backup.get(); }
    OptionsController* options() const { return m_options.get(); }
    EditorController* editor() const { return m_editor.get(); }
    FindController* find() const { return m_find.get(); }
    PlannerController* planner() const { return m_planner.get(); }

    // Makes another view current (View menu, F1..F10, tray menu).
    void switchView(int viewIndex);
    // "Exit" of the View menu: ends without a question.
    void exitFromViewMenu();
    // "Exit" of the tray menu: the next watcher tick ends the program.
    void exitFromTrayMenu();
    // The desktop session ends or the process is told to terminate: ends without a question.
    void endSession();
    // Removes the tray icon and the key hooks; the fatal path runs this before it ends the program.
    void removeSystemHooks();

    // StartUpSteps
    void showNotU3() override;
    bool putBackCutShortRestore() override;
    void resetSelection(bool restart) override;
    void createMainWindow() override;
    void loadCleanUpOptions() override;
    void loadExcludedPrograms() override;
    void prepareTrayIcon() override;
    void createKeyboardAids() override;
    void loadSheet() override;
    void registerClipboardFormats() override;
    void placePreviewContents() override;
    void installHotKeys() override;
    void addTrayIcon() override;
    void minimizeMainWindow() override;
    void showMainWindow() override;
    void startPlanner(int plannerStart) override;
    void showWelcome() override;

    // ViewSteps, carried out by the view controller.
    void suspendDrawing() override;
    void resumeDrawing() override;
    void updateCaption() override;
    void setClipboardAreaVertical(bool vertical) override;
    void rebuildKeyTables() override;
    void placePasteLetters() override;
    void renumberClipboardArea(bool latestFirst) override;
    void placePreviewWindow() override;
    bool applyGeometry() override;
    void showKeyboardMarker() override;
    void tickViewMenu(int viewIndex) override;

signals:
    // Emitted once the program has decided to end; the application quits on it.
    void finished();
    // A new main window stands, at start and after every restart; the old one, if any, is gone.
    void mainWindowCreated(QWidget* window);

private:
    void buildServices();
    void buildControllers();
    void registerDataFolderWriters();
    // Controllers first, then the engines, then the window: each holds references to the ones after it.
    void tearDown();

    AppContext& m_context;
    SingleInstance& m_instance;
    ClipboardPort& m_clipboard;
    KeyboardPort& m_keyboard;
    GlobalKeysPort* m_globalKeys = nullptr;
    FolderEnvironment m_environment;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MainServices> m_services;
    std::unique_ptr<ViewController> m_views;
    std::unique_ptr<LifecycleController> m_lifecycle;
    std::unique_ptr<CaptureController> m_capture;
    std::unique_ptr<CellCommandController> m_cells;
    std::unique_ptr<EditorController> m_editor;
    std::unique_ptr<FindController> m_find;
    std::unique_ptr<ClipMenuController> m_clipMenu;
    std::unique_ptr<PreviewController> m_preview;
    std::unique_ptr<SheetsController> m_sheets;
    std::unique_ptr<ClipRenameController> m_clipRename;
    std::unique_ptr<PictureImportController> m_pictureImport;
    std::unique_ptr<OptionsController> m_options;
    std::unique_ptr<MenuBarController> m_menus;
    std::vector<DataFolderWriters::Registration> m_dataFolderWriters;
    std::unique_ptr<LogonController> m_logon;
    std::unique_ptr<BackupController> m_backup;
    std::unique_ptr<PlannerController> m_planner;
    std::unique_ptr<CommandLineController> m_commandLine;
};

} // namespace corvane
