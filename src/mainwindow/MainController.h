#pragma once

#include "capture/ClipboardWatcher.h"
#include "foundation/ClipStore.h"
#include "foundation/StartUp.h"
#include "foundation/StartUpSteps.h"
#include "foundation/TxtOptions.h"
#include "mainwindow/CellButtons.h"
#include "mainwindow/CellMap.h"
#include "mainwindow/FormStyle.h"
#include "mainwindow/MainWindow.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace corvane {

struct AppContext;
class ClipboardFormats;
class DialogPasswordPrompts;
class EncryptionSession;
class IdleLogOff;
class ClipboardPort;
class ClipboardWatcher;
class ClipCapture;
class CellActions;
class ClipRestore;
class ClipStore;
class GlobalKeysPort;
class GridDialogs;
class HotKeyHook;
class KeySender;
class PasteEngine;
class SpecialActions;
class ExcludeList;
class KeyboardPort;
class MainWindow;
class SingleInstance;
class TrayIcon;

// Runs start-up and owns the main window and the tray icon; every way the program ends goes through it.
class MainController : public QObject, public StartUpSteps, public ViewSteps
{
    Q_OBJECT

public:
    MainController(AppContext& context, SingleInstance& instance, ClipboardPort& clipboard, KeyboardPort& keyboard);
    ~MainController() override;

    // The system-wide keys for the activation key, hot-key clips and macros; none leaves them off. Set
    // before start.
    void setGlobalKeys(GlobalKeysPort* keys) { m_globalKeys = keys; }
    HotKeyHook* hotKeys() const { return m_hotKeys.get(); }

    StartUpResult start(const FolderEnvironment& environment);
    // Re-runs start-up after the list font changed: the tray icon goes, the windows are rebuilt.
    void restart();

    MainWindow* mainWindow() const { return m_window.get(); }
    ClipStore* store() const { return m_store.get(); }
    ClipRestore* restorer() const { return m_restore.get(); }
    ClipboardWatcher* watcher() const { return m_watcher.get(); }

    // Capturing off and on; turning it on marks what was copied meanwhile as seen.
    void setCaptureOff(bool off);
    void editExcludedPrograms();
    bool isTrayIconShown() const;
    FormStyle formStyle() const;

    // Makes another view current (View menu, F1..F10, tray menu).
    void switchView(int viewIndex);
    // Shows another sheet in the current view (Shift + letter).
    void switchSheet(int sheet);
    // Pastes a cell into the working program: the paste mode decides whether keys are sent, Ctrl inverts it.
    void pasteCell(CellRef cell, bool control);
    // Marks a cell hovered and loads its preview, as the mouse does.
    void clipShow(int index);
    void libShow(int index);
    void runEditCommand(EditCommand command);
    PasteEngine* pasteEngine() const { return m_paste.get(); }
    void refreshCaption();
    void bringToFront();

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

    // ViewSteps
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

private:
    void onWatcherTick();
    void connectGrid();
    void reloadCells();
    void showOffLabels();
    QString dataFileOf(CellRef cell) const;
    Selection selectionOf(const QList<CellRef>& cells) const;
    Selection editTargets() const;
    void onDrop(const QList<CellRef>& dragged, bool move, int target);
    void onButton(CellButton button, Qt::MouseButton mouseButton, CellRef cell);
    void toggleButtonSize();
    void loadMacroLabels();
    void saveMacroLabels();
    void saveLayoutIntoView();
    void activateFromHotKey();
    void createCaptureEngine();
    void autoCleanClipboard();
    void showReminder();
    LockedChoice reportLocked(const ClipboardOwner& owner);
    void saveGeometryIntoView();
    bool askShutdown();
    void finish();

    AppContext& m_context;
    SingleInstance& m_instance;
    ClipboardPort& m_clipboard;
    KeyboardPort& m_keyboard;
    std::unique_ptr<ClipStore> m_store;
    std::unique_ptr<ClipboardFormats> m_formats;
    std::unique_ptr<ExcludeList> m_exclude;
    std::unique_ptr<ClipCapture> m_capture;
    std::unique_ptr<ClipRestore> m_restore;
    std::unique_ptr<KeySender> m_keySender;
    std::unique_ptr<PasteEngine> m_paste;
    std::unique_ptr<SpecialActions> m_specialActions;
    std::unique_ptr<GridDialogs> m_dialogs;
    std::unique_ptr<CellActions> m_actions;
    GlobalKeysPort* m_globalKeys = nullptr;
    std::unique_ptr<HotKeyHook> m_hotKeys;
    std::unique_ptr<ClipboardWatcher> m_watcher;
    QTimer m_gridRefresh;
    std::unique_ptr<EncryptionSession> m_encryption;
    std::unique_ptr<DialogPasswordPrompts> m_passwordPrompts;
    std::unique_ptr<IdleLogOff> m_idleLogOff;
    TxtOptions m_autoClean;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TrayIcon> m_tray;
    FolderEnvironment m_environment;
    bool m_viewMoved = false;
    bool m_switchingView = false;
    bool m_finished = false;
};

} // namespace corvane
