#include "gui/shell/MainController.h"

#include "backup/StagedCopy.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/SingleInstance.h"
#include "foundation/UserMessages.h"
#include "gui/backup/BackupController.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/commandline/CommandLineController.h"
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
#include "texttools/TxtOptionsFiles.h"

#include <QApplication>
#include <QDir>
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
    connect(&m_instance, &SingleInstance::activationRequested, this, [this] {
        if (m_lifecycle) {
            m_lifecycle->bringToFront();
        }
    });
}

MainController::~MainController()
{
    // The clipboard outlives this controller: it must not call into it afterwards.
    m_clipboard.setChangeHandler(nullptr);
    tearDown();
}

StartUpResult MainController::start(const FolderEnvironment& environment)
{
    m_environment = environment;
    return runStartUp(m_context, environment, m_instance, *this, *this);
}

void MainController::restart()
{
    QTimer::singleShot(0, this, [this] {
        m_context.restartFlag = true;
        m_clipboard.setChangeHandler(nullptr);
        if (m_views) {
            m_views->keepTypedNames();
        }
        if (m_lifecycle) {
            m_lifecycle->removeSystemHooks();
        }
        if (m_window) {
            m_window->closeState().restartRunning = true;
            m_window->watcherTimer().stop();
            m_window->close();
        }
        tearDown();
        runStartUp(m_context, m_environment, m_instance, *this, *this);
    });
}

void MainController::tearDown()
{
    m_dataFolderWriters.clear();
    m_logon.reset();
    m_planner.reset();
    m_commandLine.reset();
    m_menus.reset();
    m_backup.reset();
    m_pictureImport.reset();
    m_clipRename.reset();
    m_sheets.reset();
    m_options.reset();
    m_clipMenu.reset();
    m_find.reset();
    m_editor.reset();
    m_preview.reset();
    m_cells.reset();
    m_capture.reset();
    m_lifecycle.reset();
    m_views.reset();
    m_services.reset();
    m_window.reset();
}

void MainController::switchView(int viewIndex)
{
    if (m_views) {
        m_views->switchView(viewIndex);
    }
}

void MainController::exitFromViewMenu()
{
    m_lifecycle->exitFromViewMenu();
}

void MainController::exitFromTrayMenu()
{
    m_lifecycle->exitFromTrayMenu();
}

void MainController::endSession()
{
    if (m_lifecycle) {
        m_lifecycle->endSession();
    }
}

void MainController::removeSystemHooks()
{
    if (m_lifecycle) {
        m_lifecycle->removeSystemHooks();
    }
}

void MainController::buildServices()
{
    m_services = std::make_unique<MainServices>();
    MainServices& s = *m_services;
    DataFiles& files = m_context.services.files;
    Platform& platform = m_context.services.platform;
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
    captureHooks.copyKeyDown = [this] { return m_keyboard.isKeyDown('C') || m_keyboard.isKeyDown('X'); };
    captureHooks.clearClipboardSelection = [this] { m_capture->clearClipboardSelection(); };
    captureHooks.showReminder = [this] { m_capture->showReminder(); };
    captureHooks.playCaptureSound = playCaptureSound;
    captureHooks.formatTooLarge = [this](const QString& name) {
        m_capture->notice(
            QStringLiteral("The clipboard format %1 was too large to keep; the clip was taken without it.").arg(name));
    };
    captureHooks.nothingReadable = [this] {
        m_capture->notice(QStringLiteral("The clipboard changed, but nothing on it could be read; no clip was taken."));
    };
    captureHooks.autoClean = [this] { m_capture->autoCleanClipboard(); };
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
    s.idleLogOff = std::make_unique<IdleLogOff>(m_context.options, platform.windows, *s.encryption);

    RestoreHooks restoreHooks;
    restoreHooks.expandDateCodes
        = [this](const QString& text) { return expandDateCodes(text, m_context.services.clock.now(), QLocale()); };
    restoreHooks.autoClean = [this] { m_capture->autoCleanClipboard(); };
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
    restoreHooks.openLogonSet = [this](const QString& text) {
        if (m_logon) {
            m_logon->openLogonSet(text);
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
    pasteHooks.minimizeMainWindow = [this] { m_window->showMinimized(); };
    pasteHooks.putMarked
        = [this](const QList<ClipFormatData>& records) { return m_services->formats->putMarked(records); };
    pasteHooks.cleanUpText = [this](const QString& text) { return applyTxtOptions(text, m_context.viewTxt); };
    s.paste = std::make_unique<PasteEngine>(m_context, *s.keySender, m_clipboard, pasteHooks);
    s.specialActions = std::make_unique<SpecialActions>(platform.shell, m_context.services.messages);

    WatcherHost host;
    host.autoLogOff = [this] { m_services->idleLogOff->checkIdleLogOff(); };
    host.endProgram = [this] { m_lifecycle->finish(); };
    host.saveLayout = [this] { m_views->saveGeometryIntoView(); };
    host.refreshCaption = [this] { m_views->refreshCaption(); };
    host.trackSatelliteWindows = [this] { m_preview->onWatcherTick(); };
    host.captured = [this](CaptureResult result) { m_capture->captured(result); };
    host.reportLocked = [this](const ClipboardOwner& owner) { return m_capture->reportLocked(owner); };
    s.watcher = std::make_unique<ClipboardWatcher>(m_context, m_clipboard, *s.capture, m_context.services.clock, host);
    s.clipPaste = std::make_unique<ClipPaste>(m_context, *s.restore, *s.paste, *s.watcher, [this](const QString& text) {
        m_window->showNotice(text);
    });
    s.logonTyping = std::make_unique<LogonTyping>(m_context, *s.paste, *s.restore, *s.formats, m_clipboard, *s.watcher);

    if (m_globalKeys) {
        HotKeyHook::Hooks hooks;
        hooks.restoreClip = [this](const QString& dataFile, const PasteRequest& request) {
            return m_services->clipPaste->paste(dataFile, request);
        };
        hooks.raiseOpenOwnWindow = [this] { return m_logon && m_logon->raiseOpenWindow(); };
        hooks.activateMainWindow = [this] { m_lifecycle->activateFromHotKey(); };
        hooks.playCaptureSound = playCaptureSound;
        s.hotKeys = std::make_unique<HotKeyHook>(m_context, *m_globalKeys, *s.keySender, hooks);
    }
}

void MainController::buildControllers()
{
    m_views = std::make_unique<ViewController>(m_context, *m_services, *m_window);
    m_lifecycle = std::make_unique<LifecycleController>(m_context, *m_services, *m_window, *m_views);
    connect(m_lifecycle.get(), &LifecycleController::finished, this, &MainController::finished);
    m_capture = std::make_unique<CaptureController>(m_context, *m_services, *m_window, m_clipboard, *m_lifecycle);
    m_cells = std::make_unique<CellCommandController>(m_context, *m_services, *m_window, *m_views);
    m_editor = std::make_unique<EditorController>(m_context, *m_services, *m_window, *m_views, m_clipboard);
    connect(m_lifecycle.get(),
            &LifecycleController::editorResetRequested,
            m_editor.get(),
            &EditorController::resetPosition);
    m_find = std::make_unique<FindController>(m_context, *m_services, *m_window, *m_views);
    m_clipMenu = std::make_unique<ClipMenuController>(m_context, *m_services, *m_window, *m_views, *m_cells, *m_editor);
    m_preview = std::make_unique<PreviewController>(m_context, *m_services, *m_window, *m_lifecycle, m_keyboard);
    connect(m_views.get(),
            &ViewController::previewPlacementRequested,
            m_preview.get(),
            &PreviewController::placeForView);
    m_sheets = std::make_unique<SheetsController>(m_context, *m_services, *m_window, *m_views);
    m_clipRename = std::make_unique<ClipRenameController>(m_context, *m_services, *m_window);
    m_pictureImport = std::make_unique<PictureImportController>(m_context, *m_services, *m_window, *m_views);
    connect(m_clipMenu.get(),
            &ClipMenuController::renameRequested,
            m_clipRename.get(),
            &ClipRenameController::renameClip);
    connect(m_clipMenu.get(),
            &ClipMenuController::recolorRequested,
            m_clipRename.get(),
            &ClipRenameController::recolorClips);
    BackupController::Hooks backupHooks;
    backupHooks.reload = [this] { restart(); };
    backupHooks.pickFolder = [](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent,
                                                 QStringLiteral("Please select a folder."),
                                                 QString(),
                                                 QFileDialog::ShowDirsOnly);
    };
    m_backup = std::make_unique<BackupController>(m_context,
                                                  *m_services,
                                                  *m_window,
                                                  *m_services->dataFolderWriters,
                                                  backupHooks);
    m_options = std::make_unique<OptionsController>(m_context, *m_services, *m_window, *m_views, [this] { restart(); });
    connect(m_clipMenu.get(),
            &ClipMenuController::generalOptionsRequested,
            m_options.get(),
            &OptionsController::openGeneralOptions);
    connect(m_clipMenu.get(),
            &ClipMenuController::viewOptionsRequested,
            m_options.get(),
            &OptionsController::openViewOptions);
    m_menus = std::make_unique<MenuBarController>(m_context,
                                                  *m_services,
                                                  *m_window,
                                                  MenuBarController::Controllers {*m_views,
                                                                                  *m_lifecycle,
                                                                                  *m_capture,
                                                                                  *m_cells,
                                                                                  *m_clipMenu,
                                                                                  *m_backup,
                                                                                  *m_sheets,
                                                                                  *m_pictureImport,
                                                                                  *m_options,
                                                                                  *m_find});
    LogonController::Hooks logonHooks;
    logonHooks.saveOptions
        = [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); };
    logonHooks.showMainWindow = [this](bool shown) { m_window->setVisible(shown); };
    m_logon = std::make_unique<LogonController>(m_context,
                                                *m_services->logonTyping,
                                                m_services->encryption.get(),
                                                logonHooks);
    connect(m_cells.get(), &CellCommandController::logonItemsFound, m_logon.get(), &LogonController::showLogonList);
    m_lifecycle->setLogonPadTest([this](WindowId window) { return m_logon && m_logon->isLogonSetWindow(window); });
    registerDataFolderWriters();
    m_planner = std::make_unique<PlannerController>(m_context, *m_services, *m_window);
    connect(m_menus.get(), &MenuBarController::plannerStartNowRequested, m_planner.get(), &PlannerController::startNow);
    connect(m_menus.get(), &MenuBarController::formFontChanged, m_planner.get(), &PlannerController::applyFormFont);
    connect(m_lifecycle.get(),
            &LifecycleController::plannerResetRequested,
            m_planner.get(),
            &PlannerController::resetPosition);
    m_commandLine = std::make_unique<CommandLineController>(
        m_instance,
        m_context,
        *m_services,
        InstanceCommandHooks {[this] { m_lifecycle->bringToFront(); }, [this] { m_window->grid()->refresh(); }});
    connect(&m_window->watcherTimer(), &QTimer::timeout, this, [this] {
        m_views->onTick();
        m_services->watcher->tick();
    });
}

void MainController::registerDataFolderWriters()
{
    // An open edit is the user's to save or cancel; the logon windows only type, and simply close.
    DataFolderWriters::Writer editor;
    editor.name = QStringLiteral("clip editor");
    editor.release = [this] { return !m_editor->isOpen(); };
    editor.resume = [](bool) {};
    m_dataFolderWriters.push_back(m_services->dataFolderWriters->add(std::move(editor)));
    DataFolderWriters::Writer logon;
    logon.name = QStringLiteral("logon windows");
    logon.release = [this] {
        m_logon->closeLogonSet();
        m_logon->closeLogonList();
        return true;
    };
    logon.resume = [](bool) {};
    m_dataFolderWriters.push_back(m_services->dataFolderWriters->add(std::move(logon)));
}

void MainController::showNotU3()
{
    NotU3Form form(formStyleOf(m_context));
    centreOnScreenOf(&form, nullptr);
    m_context.services.platform.shell.playAlertSound();
    form.exec();
}

bool MainController::putBackCutShortRestore()
{
    PosixFileOps files;
    const QString folder = QDir::toNativeSeparators(m_context.dataFolder);
    switch (StagedCopy::putBackCutShort(files, m_context.dataFolder)) {
    case StagedCopy::CutShort::None:
        return false;
    case StagedCopy::CutShort::PutBack:
        m_context.services.messages.warning(
            QStringLiteral("A restore into %1 was cut short when the program ended. The data folder has been put "
                           "back as it was before that restore.")
                .arg(folder));
        return true;
    case StagedCopy::CutShort::NotAllPutBack:
        m_context.services.messages.warning(
            QStringLiteral("A restore into %1 was cut short when the program ended, and not all of the data folder "
                           "could be put back. What is missing is in the hidden folders beside it; the program "
                           "tries again at its next start.")
                .arg(folder));
        return true;
    }
    return false;
}

void MainController::resetSelection(bool restart)
{
    Q_UNUSED(restart);
}

void MainController::createMainWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowIcon(TrayIcon::programIcon());
    prepareForm(m_window.get(), FormStyle::Kind::MainWindow, formStyleOf(m_context));
    buildServices();
    buildControllers();
    m_views->refreshCaption();
    emit mainWindowCreated(m_window.get());
}

void MainController::loadCleanUpOptions()
{
    m_services->autoClean
        = TxtOptionsFiles(m_context.services.files, m_context.dataFolder).loadAutoClean(m_services->autoClean);
}

void MainController::loadExcludedPrograms()
{
    *m_services->exclude = ExcludeList::load(m_context.services.files, m_context.dataFolder);
    m_window->setExcludeChecked(!m_services->exclude->isEmpty());
}

void MainController::prepareTrayIcon()
{
    m_lifecycle->prepareTrayIcon();
}

void MainController::createKeyboardAids() { }

void MainController::loadSheet()
{
    m_views->loadSheet();
}

void MainController::registerClipboardFormats()
{
    m_services->formats->registerFormats();
    // Whatever is on the clipboard at start-up counts as already seen.
    m_services->formats->markClipboard();
    m_clipboard.setChangeHandler([this] { m_services->watcher->clipboardChanged(); });
}

void MainController::placePreviewContents()
{
    m_preview->placeContents();
}

void MainController::installHotKeys()
{
    // Without the low-level hook family the hot-key clips view has no menu entry.
    m_window->setViewMenuEntryVisible(ViewRecord::HotKeyView, m_context.system.platformClass == 2);
}

void MainController::addTrayIcon()
{
    m_lifecycle->addTrayIcon();
}

void MainController::minimizeMainWindow()
{
    m_window->showMinimized();
}

void MainController::showMainWindow()
{
    m_lifecycle->showMainWindow();
}

void MainController::startPlanner(int plannerStart)
{
    m_planner->start(plannerStart);
}

void MainController::showWelcome()
{
    m_lifecycle->showWelcome();
}

void MainController::suspendDrawing()
{
    m_views->suspendDrawing();
}

void MainController::resumeDrawing()
{
    m_views->resumeDrawing();
}

void MainController::updateCaption()
{
    m_views->updateCaption();
}

void MainController::setClipboardAreaVertical(bool vertical)
{
    m_views->setClipboardAreaVertical(vertical);
}

void MainController::rebuildKeyTables()
{
    m_views->rebuildKeyTables();
}

void MainController::placePasteLetters()
{
    m_views->placePasteLetters();
}

void MainController::renumberClipboardArea(bool latestFirst)
{
    m_views->renumberClipboardArea(latestFirst);
}

void MainController::placePreviewWindow()
{
    m_views->placePreviewWindow();
}

bool MainController::applyGeometry()
{
    return m_views->applyGeometry();
}

void MainController::showKeyboardMarker()
{
    m_views->showKeyboardMarker();
}

void MainController::tickViewMenu(int viewIndex)
{
    m_views->tickViewMenu(viewIndex);
}

} // namespace corvane
