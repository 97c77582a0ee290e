#pragma once

#include "foundation/DataFolderGate.h"
#include "foundation/StartUp.h"
#include "foundation/StartUpSteps.h"
#include "gui/shell/ControllerSet.h"
#include "gui/shell/MainServices.h"

#include <QObject>

#include <memory>

namespace corvane {

struct AppContext;
class BackupController;
class CaptureController;
class CellCommandController;
class ClipMenuController;
class ClipboardPort;
class EditorController;
class FindController;
class GlobalKeysPort;
class KeyboardPort;
class LifecycleController;
class LogonController;
class MainWindow;
class OptionsController;
class PreviewController;
class PictureImportController;
class SheetsController;
class MenuBarController;
class PlannerController;
class SingleInstance;
class ViewController;

// The composition root of the main window: runs start-up, builds the engines once and hands each controller
// what it uses. A new feature adds its controller in buildControllers; it adds no methods to this class.
class MainController : public QObject, public StartUpSteps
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
    // Re-runs start-up on the data folder that a restore or move put in place; nothing of the old window is
    // written, since its files were replaced or moved away.
    void reloadData();
    // Every writer of the data folder asks it; it lives across restarts.
    DataFolderGate& dataFolderGate() { return m_gate; }

    MainWindow* mainWindow() const { return m_window.get(); }
    // Each is there from the main window's creation to the end of the run or the next restart.
    MainServices& services() { return *m_services; }
    ViewController* views() const;
    CellCommandController* cells() const;
    LifecycleController* lifecycle() const;
    CaptureController* capture() const;
    ClipMenuController* clipMenu() const;
    PreviewController* preview() const;
    SheetsController* sheets() const;
    PictureImportController* pictureImport() const;
    MenuBarController* menus() const;
    LogonController* logon() const;
    BackupController* backup() const;
    OptionsController* options() const;
    EditorController* editor() const;
    FindController* find() const;
    PlannerController* planner() const;

    // StartUpSteps
    void showNotU3() override;
    bool putBackCutShortRestore() override;
    void resetSelection(bool restart) override;
    ViewSteps& createMainWindow() override;
    void loadCleanUpOptions() override;
    void loadExcludedPrograms() override;
    void prepareTrayIcon() override;
    void createKeyboardAids() override;
    void registerClipboardFormats() override;
    void placePreviewContents() override;
    void installHotKeys() override;
    void addTrayIcon() override;
    void minimizeMainWindow() override;
    void showMainWindow() override;
    void startPlanner(int plannerStart) override;
    void showWelcome() override;

signals:
    // Emitted once the program has decided to end; the application quits on it.
    void finished();
    // A new main window stands, at start and after every restart; the old one, if any, is gone.
    void mainWindowCreated(QWidget* window);

private:
    enum class TypedNames { Keep, Drop };
    void restartWith(TypedNames typedNames);
    void buildServices();
    void buildControllers();
    // Controllers first, then the engines, then the window: each holds references to the ones after it.
    void tearDown();

    AppContext& m_context;
    SingleInstance& m_instance;
    ClipboardPort& m_clipboard;
    KeyboardPort& m_keyboard;
    GlobalKeysPort* m_globalKeys = nullptr;
    FolderEnvironment m_environment;
    DataFolderGate m_gate;
    // Held from a restart's request until the rebuilt program runs: nothing writes meanwhile.
    DataFolderGate::Hold m_restartHold;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MainServices> m_services;
    ControllerSet m_controllers;
};

} // namespace corvane
