/*
 * Builds, rebuilds and tears down the main window together with its services and controllers, and
 * answers the start-up sequence's step calls. createMainWindow makes the window first.
 * buildServices then creates the engines in dependency order, and buildControllers adds the
 * controllers to m_controllers, each given only things made before it. Many service hooks are
 * lambdas that look up a controller through m_controllers.get when called; get aborts when none is
 * registered, so those hooks must not fire before buildControllers or after tearDown. A restart
 * holds m_gate, tears everything down on a zero-delay timer, and reruns start-up with the stored
 * folder environment.
 */
#include "gui/shell/MainController.h"

#include "commandline/CommandLineController.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/SingleInstance.h"
#include "foundation/UserMessages.h"
#include "gui/backup/BackupController.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/common/AppFormStyle.h"
#include "gui/find/FindController.h"
#include "gui/grid/CellGrid.h"
#include "gui/logon/LogonController.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/options/OptionsController.h"
#include "gui/pictureimport/PictureImportController.h"
#include "gui/planner/PlannerController.h"
#include "gui/preview/PreviewController.h"
#include "gui/sheets/ClipRenameController.h"
#include "gui/sheets/SheetsController.h"
#include "gui/shell/CaptureController.h"
#include "gui/shell/CellCommandController.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SmallForms.h"
#include "gui/shell/TrayIcon.h"
#include "gui/shell/ViewController.h"
#include "gui/texteditor/EditorController.h"
#include "platform/KeyboardPort.h"
#include "platform/ShellPort.h"
#include "safety/ClipDecryption.h"
#include "texttools/DateCodes.h"
#include "texttools/TextCleanUp.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace corvane {

MainController::MainController(AppContext& context,
                               SingleInstance& instance,
                               ClipboardPort& clipboard,
                               KeyboardPort& keyboard)
    : m_context(context)
    , m_instance(instance)
    , m_clipboard(clipboard)
    , m_keyboard(keyboard)
{
    // A second instance's request brings the window forward only while a lifecycle controller
    // exists; between a restart's teardown and rebuild it is ignored.
    connect(&m_instance, &SingleInstance::activationRequested, this, [this] {
        if (LifecycleController* running = lifecycle()) {
            running->bringToFront();
        }
    });
}

MainController::~MainController()
{
    // The clipboard outlives this controller: it must not call into it afterwards.
    m_clipboard.setChangeHandler(nullptr);
    // tearDown clears controllers before services and the window, since the controllers hold
    // references into both.
    tearDown();
}

StartUpResult MainController::start(const FolderEnvironment& environment)
{
    // Kept so that restartWith can rerun start-up with the same folders.
    m_environment = environment;
    return runStartUp(m_context, environment, m_instance, *this);
}

void MainController::restart()
{
    restartWith(TypedNames::Keep);
}

void MainController::reloadData()
{
    restartWith(TypedNames::Drop);
}

// Restart keeps the labels typed in the view, and reload drops them.
void MainController::restartWith(TypedNames typedNames)
{
    // The hold is taken at once, so anything checking m_gate sees the reload before it starts. The
    // work runs on a zero-delay timer, after the calling handler has returned, because that
    // handler may belong to a controller about to be destroyed.
    m_restartHold = m_gate.hold(QStringLiteral("the reload of the program"));
    QTimer::singleShot(0, this, [this, typedNames] {
        m_context.restartFlag = true;
        // The clipboard's handler is cut before teardown, so no clipboard change reaches destroyed
        // services.
        m_clipboard.setChangeHandler(nullptr);
        ViewController* shown = views();
        // Only Keep writes typed labels into the folder first; with Drop, labels typed before the
        // reload are not written.
        if (shown && typedNames == TypedNames::Keep) {
            shown->keepTypedNames();
        }
        if (LifecycleController* running = lifecycle()) {
            running->removeSystemHooks();
        }
        if (m_window) {
            // restartRunning makes decideClose answer Proceed, so close() neither asks the
            // shutdown question nor minimises instead.
            m_window->closeState().restartRunning = true;
            m_window->watcherTimer().stop();
            m_window->close();
        }
        tearDown();
        runStartUp(m_context, m_environment, m_instance, *this);
        // Released only after start-up has run again.
        m_restartHold.release();
    });
}

void MainController::tearDown()
{
    // The order matters: controllers first because they reference services and the window, then
    // the services, some of which were given the window, then the window itself.
    m_controllers.clear();
    m_services.reset();
    m_window.reset();
}

// These lookups return null when no such controller is built, for example during a restart, so
// callers test the result.
ViewController* MainController::views() const
{
    return m_controllers.find<ViewController>();
}

CellCommandController* MainController::cells() const
{
    return m_controllers.find<CellCommandController>();
}

LifecycleController* MainController::lifecycle() const
{
    return m_controllers.find<LifecycleController>();
}

CaptureController* MainController::capture() const
{
    return m_controllers.find<CaptureController>();
}

ClipMenuController* MainController::clipMenu() const
{
    return m_controllers.find<ClipMenuController>();
}

PreviewController* MainController::preview() const
{
    return m_controllers.find<PreviewController>();
}

SheetsController* MainController::sheets() const
{
    return m_controllers.find<SheetsController>();
}

PictureImportController* MainController::pictureImport() const
{
    return m_controllers.find<PictureImportController>();
}

MenuBarController* MainController::menus() const
{
    return m_controllers.find<MenuBarController>();
}

LogonController* MainController::logon() const
{
    return m_controllers.find<LogonController>();
}

BackupController* MainController::backup() const
{
    return m_controllers.find<BackupController>();
}

OptionsController* MainController::options() const
{
    return m_controllers.find<OptionsController>();
}

EditorController* MainController::editor() const
{
    return m_controllers.find<EditorController>();
}

FindController* MainController::find() const
{
    return m_controllers.find<FindController>();
}

PlannerController* MainController::planner() const
{
    return m_controllers.find<PlannerController>();
}

// Runs after m_window exists, since the password and request prompts take it as their parent, and
// before buildControllers.
void MainController::buildServices()
{
    m_services = std::make_unique<MainServices>();
    MainServices& s = *m_services;
    DataFiles& files = m_context.services.files;
    Platform& platform = m_context.services.platform;
    // Each call writes the whole options set to the data folder.
    const auto saveOptions
        = [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); };
    const auto pause = [](int milliseconds) { pauseMs(milliseconds); };
    const auto playCaptureSound
        = [this] { m_context.services.platform.shell.playSound(m_context.resourcePath + QStringLiteral("ping.wav")); };

    s.dataFolderWriters = std::make_unique<DataFolderWriters>();
    s.store = std::make_unique<ClipStore>(files, m_context.dataFolder, m_context.defaultDataFolder, m_context.options);
    s.formats = std::make_unique<ClipboardFormats>(m_clipboard, editionCode(m_context.edition));
    s.exclude = std::make_unique<ExcludeList>();

    CaptureHooks captureHooks;
    // Lets capture tell whether the C or X key is down when the clipboard changes.
    captureHooks.copyKeyDown = [this] { return m_keyboard.isKeyDown('C') || m_keyboard.isKeyDown('X'); };
    // These hooks resolve the CaptureController only when called, through get, which aborts if
    // none is registered.
    captureHooks.clearClipboardSelection = [this] { m_controllers.get<CaptureController>().clearClipboardSelection(); };
    captureHooks.showReminder = [this] { m_controllers.get<CaptureController>().showReminder(); };
    captureHooks.playCaptureSound = playCaptureSound;
    captureHooks.formatTooLarge = [this](const QString& name) {
        m_controllers.get<CaptureController>().notice(
            QStringLiteral("The clipboard format %1 was too large to keep; the clip was taken without it.").arg(name));
    };
    captureHooks.nothingReadable = [this] {
        m_controllers.get<CaptureController>().notice(
            QStringLiteral("The clipboard changed, but nothing on it could be read; no clip was taken."));
    };
    captureHooks.autoClean = [this] { m_controllers.get<CaptureController>().autoCleanClipboard(); };
    s.capture = std::make_unique<ClipCapture>(m_clipboard,
                                              *s.formats,
                                              *s.store,
                                              m_context.options,
                                              *s.exclude,
                                              m_context.profileFolder,
                                              captureHooks);

    s.encryption = std::make_unique<EncryptionSession>(files, m_context.dataFolder);
    s.passwordPrompts = std::make_unique<DialogPasswordPrompts>(*s.encryption,
                                                                platform.shell,
                                                                m_context.services.messages,
                                                                m_context.productName,
                                                                m_window.get());
    s.clipRequestPrompts
        = std::make_unique<DialogClipRequestPrompts>(*s.passwordPrompts, m_context.productName, m_window.get());
    s.idleLogOff = std::make_unique<IdleLogOff>(m_context.options, platform.windows, *s.encryption);

    RestoreHooks restoreHooks;
    restoreHooks.expandDateCodes
        = [this](const QString& text) { return expandDateCodes(text, m_context.services.clock.now(), QLocale()); };
    restoreHooks.autoClean = [this] { m_controllers.get<CaptureController>().autoCleanClipboard(); };
    // The stored cipher text lacks the encrypted marker, so the marker is put back in front before
    // opening. A text that openForUse finds not usable yields nullopt.
    restoreHooks.decrypt = [this](const QString& cipherText) -> std::optional<QString> {
        const ClipTextForUse text = ClipDecryption::openForUse((ClipRestore::EncryptedMarker + cipherText).toUtf8(),
                                                               *m_services->encryption,
                                                               *m_services->passwordPrompts,
                                                               m_context.services.messages);
        if (!text.usable()) {
            return std::nullopt;
        }
        return QString::fromUtf8(text.text);
    };
    restoreHooks.saveOptions = saveOptions;
    // Uses find, not get, so a logon set opened while no logon controller exists is ignored.
    restoreHooks.openLogonSet = [this](const QString& text) {
        if (LogonController* windows = logon()) {
            windows->openLogonSet(text);
        }
    };
    s.restore = std::make_unique<ClipRestore>(m_clipboard,
                                              *s.formats,
                                              files,
                                              m_context.options,
                                              m_context.dataFolder,
                                              m_context.profileFolder,
                                              restoreHooks);

    s.keySender = std::make_unique<KeySender>(m_keyboard, pause);
    PasteEngine::Hooks pasteHooks;
    // m_window and m_services are read at call time, not when the hooks are made.
    pasteHooks.minimizeMainWindow = [this] { m_window->showMinimized(); };
    pasteHooks.putMarked
        = [this](const QList<ClipFormatData>& records) { return m_services->formats->putMarked(records); };
    pasteHooks.cleanUpText = [this](const QString& text) { return applyTxtOptions(text, m_context.viewTxt); };
    s.paste = std::make_unique<PasteEngine>(m_context, *s.keySender, m_clipboard, pasteHooks);
    s.specialActions = std::make_unique<SpecialActions>(platform.shell, m_context.services.messages);

    // The watcher calls these from tick(), which the window's timer drives once buildControllers
    // connects it.
    WatcherHost host;
    host.autoLogOff = [this] { m_services->idleLogOff->checkIdleLogOff(); };
    host.endProgram = [this] { m_controllers.get<LifecycleController>().finish(); };
    host.saveLayout = [this] { m_controllers.get<ViewController>().saveGeometryIntoView(); };
    host.refreshCaption = [this] { m_controllers.get<ViewController>().refreshCaption(); };
    host.trackSatelliteWindows = [this] { m_controllers.get<PreviewController>().onWatcherTick(); };
    host.captured = [this](CaptureResult result) { m_controllers.get<CaptureController>().captured(result); };
    host.reportLocked
        = [this](const ClipboardOwner& owner) { return m_controllers.get<CaptureController>().reportLocked(owner); };
    s.watcher = std::make_unique<ClipboardWatcher>(m_context,
                                                   m_clipboard,
                                                   *s.capture,
                                                   m_context.services.clock,
                                                   m_gate,
                                                   host);
    // Notices from clip pastes are shown in the main window.
    s.clipPaste
        = std::make_unique<ClipPaste>(m_context, *s.restore, *s.paste, *s.watcher, m_gate, [this](const QString& text) {
              m_window->showNotice(text);
          });
    s.logonTyping = std::make_unique<LogonTyping>(m_context, *s.paste, *s.restore, *s.formats, m_clipboard, *s.watcher);

    // Global keys exist only when m_globalKeys is set; otherwise s.hotKeys stays null, and the
    // controllers and the lifecycle engines receive null.
    if (m_globalKeys) {
        HotKeyHook::Hooks hooks;
        // A hot key restores a clip through the same ClipPaste path as a cell click.
        hooks.restoreClip = [this](const QString& dataFile, const PasteRequest& request) {
            return m_services->clipPaste->paste(dataFile, request);
        };
        hooks.raiseOpenOwnWindow = [this] {
            LogonController* windows = logon();
            return windows && windows->raiseOpenWindow();
        };
        hooks.activateMainWindow = [this] { m_controllers.get<LifecycleController>().activateFromHotKey(); };
        hooks.playCaptureSound = playCaptureSound;
        s.hotKeys = std::make_unique<HotKeyHook>(m_context, *m_globalKeys, *s.keySender, hooks);
    }
}

// Adds controllers in dependency order. Each lambda capturing an earlier controller by reference,
// such as lifecycle or views, stays valid because the set destroys later additions first.
void MainController::buildControllers()
{
    MainServices& s = *m_services;
    MainWindow& window = *m_window;
    CellGrid& grid = *window.grid();
    auto& views = m_controllers.add<ViewController>(m_context, *s.store, s.hotKeys.get(), window);
    auto& lifecycle = m_controllers.add<LifecycleController>(
        m_context,
        LifecycleController::Engines {*s.keySender, *s.watcher, s.hotKeys.get()},
        window,
        views);
    // The lifecycle's finished is passed on as this controller's own finished.
    connect(&lifecycle, &LifecycleController::finished, this, &MainController::finished);
    CaptureController::WindowHooks captureWindow;
    captureWindow.showCaptureOff = [&window](bool off) { window.setCaptureOffChecked(off); };
    captureWindow.showProgramsExcluded = [&window](bool excluding) { window.setExcludeChecked(excluding); };
    captureWindow.showNotice = [&window](const QString& text) { window.showNotice(text); };
    captureWindow.bringToFront = [&lifecycle] { lifecycle.bringToFront(); };
    auto& capture = m_controllers.add<CaptureController>(
        m_context,
        CaptureController::Engines {s.autoClean, *s.exclude, *s.formats, *s.watcher},
        grid,
        window,
        std::move(captureWindow),
        m_clipboard);
    auto& cells = m_controllers.add<CellCommandController>(
        m_context,
        CellCommandController::Engines {*s.store, *s.clipPaste, *s.paste, *s.watcher, *s.specialActions},
        grid,
        window);
    // Both the grid and the preview are told when a menu is used.
    connect(&window, &MainWindow::menuUsed, &grid, &CellGrid::noteMenuUsed);
    auto& editor = m_controllers.add<EditorController>(m_context,
                                                       EditorController::Engines {*s.store,
                                                                                  *s.encryption,
                                                                                  *s.passwordPrompts,
                                                                                  *s.restore,
                                                                                  *s.formats,
                                                                                  *s.watcher,
                                                                                  s.search},
                                                       window,
                                                       window.closeState(),
                                                       m_clipboard);
    // Closing with an unsaved edit makes the window emit unsavedEditRefused, which the editor
    // explains.
    connect(&window, &MainWindow::unsavedEditRefused, &editor, &EditorController::explainRefusedClose);
    connect(&lifecycle, &LifecycleController::editorResetRequested, &editor, &EditorController::resetPosition);
    auto& find = m_controllers.add<FindController>(m_context, *s.store, *s.watcher, s.search, grid, window, views);
    auto& clipMenu = m_controllers.add<ClipMenuController>(m_context,
                                                           ClipMenuController::Engines {*s.store,
                                                                                        *s.clipPaste,
                                                                                        *s.paste,
                                                                                        *s.keySender,
                                                                                        *s.watcher,
                                                                                        *s.encryption,
                                                                                        *s.passwordPrompts},
                                                           grid,
                                                           window,
                                                           cells,
                                                           editor);
    auto& preview = m_controllers.add<PreviewController>(
        m_context,
        PreviewController::Engines {*s.store, *s.encryption, *s.restore, *s.formats},
        grid,
        window,
        [&lifecycle] { lifecycle.bringToFront(); },
        m_keyboard);
    connect(&window, &MainWindow::menuUsed, &preview, &PreviewController::hidePreview);
    connect(&views, &ViewController::previewPlacementRequested, &preview, &PreviewController::placeForView);
    auto& sheets = m_controllers.add<SheetsController>(m_context, *s.store, *s.watcher, grid, window, views);
    auto& clipRename = m_controllers.add<ClipRenameController>(m_context, *s.store, grid, window);
    auto& pictureImport = m_controllers.add<PictureImportController>(m_context, *s.store, m_gate, grid, window);
    connect(&clipMenu, &ClipMenuController::renameRequested, &clipRename, &ClipRenameController::renameClip);
    connect(&clipMenu, &ClipMenuController::recolorRequested, &clipRename, &ClipRenameController::recolorClips);
    // Options restart keeping typed labels; a backup reload goes through reloadData and drops
    // them.
    const auto restartProgram = [this] { restart(); };
    BackupController::Hooks backupHooks;
    backupHooks.reload = [this] { reloadData(); };
    backupHooks.pickFolder = [](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent,
                                                 QStringLiteral("Please select a folder."),
                                                 QString(),
                                                 QFileDialog::ShowDirsOnly);
    };
    auto& backup = m_controllers.add<BackupController>(m_context,
                                                       *s.encryption,
                                                       *s.watcher,
                                                       window,
                                                       *s.dataFolderWriters,
                                                       m_gate,
                                                       backupHooks);
    auto& options = m_controllers.add<OptionsController>(m_context,
                                                         s.autoClean,
                                                         s.hotKeys.get(),
                                                         grid,
                                                         window,
                                                         window.closeState(),
                                                         views,
                                                         restartProgram);
    connect(&clipMenu, &ClipMenuController::generalOptionsRequested, &options, &OptionsController::openGeneralOptions);
    connect(&clipMenu, &ClipMenuController::viewOptionsRequested, &options, &OptionsController::openViewOptions);
    auto& menus = m_controllers.add<MenuBarController>(m_context,
                                                       *s.exclude,
                                                       *s.formats,
                                                       window.menus(),
                                                       grid,
                                                       window,
                                                       MenuBarController::Controllers {views,
                                                                                       lifecycle,
                                                                                       capture,
                                                                                       cells,
                                                                                       clipMenu,
                                                                                       backup,
                                                                                       sheets,
                                                                                       pictureImport,
                                                                                       options,
                                                                                       find});
    LogonController::Hooks logonHooks;
    logonHooks.saveOptions
        = [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); };
    // The logon windows can hide and show the main window through this hook.
    logonHooks.showMainWindow = [this](bool shown) { m_window->setVisible(shown); };
    auto& logon = m_controllers.add<LogonController>(m_context, *s.logonTyping, s.encryption.get(), logonHooks);
    connect(&cells, &CellCommandController::logonItemsFound, &logon, &LogonController::showLogonList);
    // The lifecycle's activation asks the logon controller whether a window is its open logon set.
    lifecycle.setLogonPadTest([&logon](WindowId shown) { return logon.isLogonSetWindow(shown); });
    // An open edit is the user's to save or cancel; the logon windows only type, and simply close.
    const auto closeLogonWindows = [&logon] {
        logon.closeLogonSet();
        logon.closeLogonList();
        return true;
    };
    // None of these three writers has anything to resume afterwards.
    const auto resume = [](bool) {};
    // Each registration is kept in m_controllers after the objects its check uses, so it is
    // destroyed before them.
    m_controllers.add<DataFolderWriters::Registration>(
        s.dataFolderWriters->add({QStringLiteral("clip editor"), [&editor] { return !editor.isOpen(); }, resume}));
    // closeLogonWindows always returns true after closing both logon windows, so they never block
    // a folder operation.
    m_controllers.add<DataFolderWriters::Registration>(
        s.dataFolderWriters->add({QStringLiteral("logon windows"), closeLogonWindows, resume}));
    // Labels typed into the macro view go into the folder before it is copied, moved or replaced.
    const auto keepTypedNames = [&views] {
        views.keepTypedNames();
        return true;
    };
    // The labels check also always returns true, after writing the typed labels.
    m_controllers.add<DataFolderWriters::Registration>(
        s.dataFolderWriters->add({QStringLiteral("macro labels"), keepTypedNames, resume}));
    auto& planner = m_controllers.add<PlannerController>(m_context, *s.dataFolderWriters, *s.formats, grid);
    connect(&menus, &MenuBarController::plannerStartNowRequested, &planner, &PlannerController::startNow);
    connect(&menus, &MenuBarController::formFontChanged, &planner, &PlannerController::applyFormFont);
    connect(&lifecycle, &LifecycleController::plannerResetRequested, &planner, &PlannerController::resetPosition);
    // The command-line controller is added last, so it can reach the lifecycle and grid through
    // its hooks and is destroyed first.
    m_controllers.add<CommandLineController>(
        m_instance,
        m_context,
        InstanceCommandEngines {*s.store,
                                *s.encryption,
                                *s.clipRequestPrompts,
                                *s.watcher,
                                *s.restore,
                                *s.capture,
                                *s.clipPaste,
                                *s.paste,
                                m_gate},
        InstanceCommandHooks {[&lifecycle] { lifecycle.bringToFront(); }, [&grid] { grid.refresh(); }});
    // One window timer drives both the view's periodic work and the clipboard watcher. The watcher
    // ticks even while the gate is held.
    connect(&window.watcherTimer(), &QTimer::timeout, this, [this, &views] {
        // The window's place is written into the data folder: not while an operation holds it.
        if (!m_gate.isHeld()) {
            views.onTick();
        }
        m_services->watcher->tick();
    });
}

void MainController::showNotU3()
{
    NotU3Form::refuse(formStyleOf(m_context), m_context.services.platform.shell);
}

bool MainController::putBackCutShortRestore()
{
    return BackupController::putBackCutShortRestore(m_context);
}

void MainController::resetSelection(bool restart)
{
    Q_UNUSED(restart);
}

// Window, then services, then controllers. The caption is set once the views exist, and the
// ViewController is returned as the start-up's view steps.
ViewSteps& MainController::createMainWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowIcon(TrayIcon::programIcon());
    prepareForm(m_window.get(), FormStyle::Kind::MainWindow, formStyleOf(m_context));
    buildServices();
    buildControllers();
    m_controllers.get<ViewController>().refreshCaption();
    emit mainWindowCreated(m_window.get());
    return m_controllers.get<ViewController>();
}

// These start-up steps forward to the controller that owns each part; get aborts when it is
// missing, so they run only after createMainWindow.
void MainController::loadCleanUpOptions()
{
    m_controllers.get<CaptureController>().loadCleanUpOptions();
}

void MainController::loadExcludedPrograms()
{
    m_controllers.get<CaptureController>().loadExcludedPrograms();
}

void MainController::prepareTrayIcon()
{
    m_controllers.get<LifecycleController>().prepareTrayIcon();
}

void MainController::createKeyboardAids() { }

void MainController::registerClipboardFormats()
{
    m_controllers.get<CaptureController>().registerClipboardFormats();
}

void MainController::placePreviewContents()
{
    m_controllers.get<PreviewController>().placeContents();
}

// The hot-key hook itself was made in buildServices; this step only offers the hot-key view.
void MainController::installHotKeys()
{
    m_controllers.get<ViewController>().offerHotKeyView();
}

void MainController::addTrayIcon()
{
    m_controllers.get<LifecycleController>().addTrayIcon();
}

void MainController::minimizeMainWindow()
{
    // Minimises directly, without the lifecycle controller.
    m_window->showMinimized();
}

void MainController::showMainWindow()
{
    m_controllers.get<LifecycleController>().showMainWindow();
}

void MainController::startPlanner(int plannerStart)
{
    // plannerStart is passed through unchanged to the planner controller.
    m_controllers.get<PlannerController>().start(plannerStart);
}

void MainController::showWelcome()
{
    m_controllers.get<LifecycleController>().showWelcome();
}

} // namespace corvane
