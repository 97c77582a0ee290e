#include "mainwindow/MainController.h"

#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AppContext.h"
#include "foundation/Caption.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/SingleInstance.h"
#include "mainwindow/CaptureForms.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SmallForms.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/Twips.h"
#include "platform/KeyboardPort.h"
#include "platform/ShellPort.h"
#include "safety/ClipDecryption.h"
#include "safety/DialogPasswordPrompts.h"
#include "safety/EncryptionSession.h"
#include "safety/IdleLogOff.h"
#include "texttools/ClipboardCleanUp.h"
#include "texttools/DateCodes.h"
#include "texttools/TxtOptionsFiles.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace corvane {

namespace {
constexpr int ShutdownFormInset = 120; // twips inside the main window's corner and the screen's edge
}

MainController::MainController(AppContext& context,
                               SingleInstance& instance,
                               ClipboardPort& clipboard,
                               KeyboardPort& keyboard)
    : m_context(context)
    , m_instance(instance)
    , m_clipboard(clipboard)
    , m_keyboard(keyboard)
{
    connect(&m_instance, &SingleInstance::activationRequested, this, &MainController::bringToFront);
}

MainController::~MainController() = default;

StartUpResult MainController::start(const FolderEnvironment& environment)
{
    m_environment = environment;
    return runStartUp(m_context, environment, m_instance, *this, *this);
}

void MainController::restart()
{
    QTimer::singleShot(0, this, [this] {
        m_context.restartFlag = true;
        if (m_tray) {
            m_tray->remove();
        }
        m_tray.reset();
        m_clipboard.setChangeHandler(nullptr);
        m_watcher.reset();
        m_store.reset();
        if (m_window) {
            m_window->closeState().restartRunning = true;
            m_window->watcherTimer().stop();
            m_window->close();
        }
        m_window.reset();
        runStartUp(m_context, m_environment, m_instance, *this, *this);
    });
}

bool MainController::isTrayIconShown() const
{
    return m_tray && m_tray->isShown();
}

FormStyle MainController::formStyle() const
{
    return {m_context.options.listFont(), m_context.options.boldFont != 0, m_context.screenScale};
}

void MainController::switchView(int viewIndex)
{
    if (viewIndex < 0 || viewIndex >= ViewRecord::Count || !m_window) {
        return;
    }
    saveGeometryIntoView();
    m_context.options.currentView = static_cast<std::uint8_t>(viewIndex);
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    applyView(m_context, *this);
}

void MainController::refreshCaption()
{
    if (!m_window) {
        return;
    }
    m_window->setWindowTitle(mainCaption(m_context.currentView(),
                                         m_context.options.currentSheet,
                                         m_context.sheetNames,
                                         m_context.productName,
                                         m_context.services.clock.now(),
                                         QLocale()));
}

void MainController::bringToFront()
{
    if (!m_window) {
        return;
    }
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
    m_context.services.platform.windows.bringToFront(static_cast<WindowId>(m_window->winId()));
}

void MainController::exitFromViewMenu()
{
    finish();
}

void MainController::exitFromTrayMenu()
{
    if (m_tray) {
        m_tray->remove();
    }
    m_context.trayExitRequested = true;
}

void MainController::endSession()
{
    if (m_window) {
        m_window->setSessionEnding();
    }
    finish();
}

void MainController::removeSystemHooks()
{
    if (m_tray) {
        m_tray->remove();
    }
}

void MainController::finish()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    QCoreApplication::processEvents();
    removeSystemHooks();
    if (m_window) {
        m_window->watcherTimer().stop();
        saveGeometryIntoView();
    }
    emit finished();
}

void MainController::onWatcherTick()
{
    if (m_watcher) {
        m_watcher->tick();
    } else if (m_context.trayExitRequested) {
        finish();
    }
}

void MainController::createCaptureEngine()
{
    CaptureHooks hooks;
    hooks.copyKeyDown = [this] { return m_keyboard.isKeyDown('C') || m_keyboard.isKeyDown('X'); };
    hooks.showReminder = [this] { showReminder(); };
    hooks.playCaptureSound = [this] {
        m_context.services.platform.shell.playSound(m_context.applicationPath + QStringLiteral("ping.wav"));
    };
    hooks.formatTooLarge = [this](const QString& name) {
        if (m_window) {
            m_window->showNotice(QStringLiteral("The clipboard format %1 was too large to keep; the clip was taken "
                                                "without it.")
                                     .arg(name));
        }
    };
    hooks.pause = [](int milliseconds) { pauseMs(milliseconds); };
    hooks.autoClean = [this] { autoCleanClipboard(); };
    m_capture = std::make_unique<ClipCapture>(m_clipboard,
                                              *m_formats,
                                              *m_store,
                                              m_context.services.files,
                                              m_context.options,
                                              *m_exclude,
                                              m_context.profileFolder,
                                              hooks);

    m_encryption = std::make_unique<EncryptionSession>(m_context.services.files, m_context.dataFolder);
    m_passwordPrompts = std::make_unique<DialogPasswordPrompts>(*m_encryption,
                                                                m_context.services.platform.shell,
                                                                m_context.services.messages,
                                                                m_context.productName,
                                                                m_window.get());
    m_idleLogOff = std::make_unique<IdleLogOff>(m_context.options, m_context.services.platform.windows, *m_encryption);

    RestoreHooks restoreHooks;
    restoreHooks.expandDateCodes
        = [this](const QString& text) { return expandDateCodes(text, m_context.services.clock.now(), QLocale()); };
    restoreHooks.autoClean = [this] { autoCleanClipboard(); };
    restoreHooks.decrypt = [this](const QString& cipherText) -> std::optional<QString> {
        const ClipTextForUse text = ClipDecryption::openForUse((ClipRestore::EncryptedMarker + cipherText).toUtf8(),
                                                               *m_encryption,
                                                               *m_passwordPrompts,
                                                               m_context.services.messages);
        if (!text.usable()) {
            return std::nullopt;
        }
        return QString::fromUtf8(text.text);
    };
    restoreHooks.saveOptions
        = [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); };
    m_restore = std::make_unique<ClipRestore>(m_clipboard,
                                              *m_formats,
                                              m_context.services.files,
                                              m_context.options,
                                              m_context.dataFolder,
                                              m_context.profileFolder,
                                              restoreHooks);

    WatcherHost host;
    host.autoLogOff = [this] { m_idleLogOff->checkIdleLogOff(); };
    host.endProgram = [this] { finish(); };
    host.saveLayout = [this] { saveGeometryIntoView(); };
    host.refreshCaption = [this] { refreshCaption(); };
    host.reportLocked = [this](const ClipboardOwner& owner) { return reportLocked(owner); };
    m_watcher = std::make_unique<ClipboardWatcher>(m_context, m_clipboard, *m_capture, m_context.services.clock, host);
    m_clipboard.setChangeHandler([this] {
        if (m_watcher) {
            m_watcher->clipboardChanged();
        }
    });
}

void MainController::autoCleanClipboard()
{
    // Only while "strip everything but plain text" is on.
    if (m_autoClean.autoStrip != -1 || !m_formats) {
        return;
    }
    CleanUpClipboardHooks hooks;
    hooks.pause = [](int milliseconds) { pauseMs(milliseconds); };
    corvane::autoCleanClipboard(m_clipboard, m_formats->markerId(), m_autoClean, hooks);
}

void MainController::showReminder()
{
    RemindForm form(m_context.productName, formStyle(), m_window.get());
    centreOnScreenOf(&form, m_window.get());
    m_context.services.platform.shell.playAlertSound();
    switch (form.exec()) {
    case RemindForm::GoToClipboard:
        bringToFront();
        break;
    case RemindForm::TurnOffReminder:
        m_context.options.noFullReminder = 1;
        Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
        break;
    default:
        break;
    }
}

LockedChoice MainController::reportLocked(const ClipboardOwner& owner)
{
    ReporterForm form(m_context.productName, owner, formStyle(), m_window.get());
    centreOnScreenOf(&form, m_window.get());
    m_context.services.platform.shell.playAlertSound();
    form.exec();
    return form.choice();
}

void MainController::setCaptureOff(bool off)
{
    m_context.options.captureOff = off ? -1 : 0;
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    if (m_window) {
        m_window->setCaptureOffChecked(off);
    }
    if (!off && m_formats) {
        // What was copied while capturing was off is never taken.
        m_formats->markClipboard();
    }
}

void MainController::editExcludedPrograms()
{
    if (!m_exclude || !m_window) {
        return;
    }
    if (m_watcher) {
        m_watcher->stop();
    }
    ExcludeForm form(m_context.productName, m_exclude->text(), formStyle(), m_window.get());
    form.move(m_window->pos());
    if (form.exec() == QDialog::Accepted) {
        m_exclude->save(m_context.services.files, m_context.dataFolder, form.text());
    }
    m_window->setExcludeChecked(!m_exclude->isEmpty());
    if (m_watcher) {
        m_watcher->start();
    }
}

void MainController::saveGeometryIntoView()
{
    if (!m_window || m_window->isMinimized() || m_window->isMaximized() || !m_window->isVisible()) {
        return;
    }
    const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
    const QRect rect = twips.fromPixels(QRect(m_window->pos(), m_window->size()));
    m_context.view.winTop = rect.y();
    m_context.view.winLeft = rect.x();
    m_context.view.winHeight = rect.height();
    m_context.view.winWidth = rect.width();
    Settings(m_context.services.files, m_context.dataFolder)
        .saveView(m_context.currentView(), m_context.view, m_context.cellNumbers);
}

bool MainController::askShutdown()
{
    const bool wasOnTop = m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (wasOnTop) {
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        m_window->show();
    }
    ShutdownForm form(m_context.productName, formStyle(), m_window.get());
    form.adjustSize();
    const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
    const int inset = twips.toPixelsX(ShutdownFormInset);
    const QRect frame = m_window->frameGeometry();
    QPoint position(frame.right() - inset - form.width(), frame.top() + inset);
    if (QScreen* screen = m_window->screen()) {
        const QRect area = screen->geometry().adjusted(inset, inset, -inset, -inset);
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - form.width())));
        position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - form.height())));
    }
    form.move(position);
    m_context.services.platform.shell.playAlertSound();
    const bool proceed = form.exec() == QDialog::Accepted;
    if (wasOnTop) {
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_window->show();
    }
    if (proceed && m_tray) {
        m_tray->remove();
    }
    return proceed;
}

void MainController::showNotU3()
{
    NotU3Form form(formStyle());
    centreOnScreenOf(&form, nullptr);
    m_context.services.platform.shell.playAlertSound();
    form.exec();
}

void MainController::resetSelection(bool restart)
{
    Q_UNUSED(restart);
}

void MainController::createMainWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowIcon(TrayIcon::programIcon());
    prepareForm(m_window.get(), FormStyle::Kind::MainWindow, formStyle());
    connect(m_window.get(), &MainWindow::viewRequested, this, &MainController::switchView);
    connect(m_window.get(), &MainWindow::exitRequested, this, &MainController::exitFromViewMenu);
    connect(m_window.get(), &MainWindow::closeProceeding, this, &MainController::finish);
    connect(m_window.get(), &MainWindow::geometryChanged, this, &MainController::saveGeometryIntoView);
    connect(m_window.get(), &MainWindow::shutdownQuestionRequested, this, [this](bool& proceed) {
        proceed = askShutdown();
    });
    connect(&m_window->watcherTimer(), &QTimer::timeout, this, &MainController::onWatcherTick);
    connect(m_window.get(), &MainWindow::captureOffToggled, this, &MainController::setCaptureOff);
    connect(m_window.get(), &MainWindow::excludeRequested, this, &MainController::editExcludedPrograms);
    m_window->setCaptureOffChecked(m_context.options.captureOff != 0);
    CloseState& state = m_window->closeState();
    state.closeToTray = m_context.options.closeToTray == -1;
    refreshCaption();
}

void MainController::loadCleanUpOptions()
{
    m_autoClean = TxtOptionsFiles(m_context.services.files, m_context.dataFolder).loadAutoClean(m_autoClean);
}

void MainController::loadExcludedPrograms()
{
    m_exclude = std::make_unique<ExcludeList>(ExcludeList::load(m_context.services.files, m_context.dataFolder));
    m_window->setExcludeChecked(!m_exclude->isEmpty());
}

void MainController::prepareTrayIcon()
{
    m_tray = std::make_unique<TrayIcon>();
    m_tray->prepare();
    connect(m_tray.get(), &TrayIcon::activated, this, &MainController::bringToFront);
    connect(m_tray.get(), &TrayIcon::exitRequested, this, &MainController::exitFromTrayMenu);
    connect(m_tray.get(), &TrayIcon::resetCurrentViewPositionRequested, this, [this] {
        const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
        const QSize size(twips.fromPixelsX(m_window->width()), twips.fromPixelsY(m_window->height()));
        const QPoint topLeft = centredOnScreen(m_context.screen, size);
        m_window->move(twips.toPixelsX(topLeft.x()), twips.toPixelsY(topLeft.y()));
        saveGeometryIntoView();
    });
    connect(m_tray.get(), &TrayIcon::resetAllViewPositionsRequested, this, [this] {
        const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
        const QSize size(twips.fromPixelsX(m_window->width()), twips.fromPixelsY(m_window->height()));
        const QPoint topLeft = centredOnScreen(m_context.screen, size);
        m_window->move(twips.toPixelsX(topLeft.x()), twips.toPixelsY(topLeft.y()));
        Settings(m_context.services.files, m_context.dataFolder).writePositionToAllViews(topLeft, size);
        m_context.view.winTop = topLeft.y();
        m_context.view.winLeft = topLeft.x();
    });
}

void MainController::createKeyboardAids() { }

void MainController::loadSheet()
{
    if (!m_store) {
        m_store = std::make_unique<ClipStore>(m_context.services.files,
                                              m_context.dataFolder,
                                              m_context.defaultDataFolder,
                                              m_context.options);
    }
    m_store->loadSheet(m_context.options.currentSheet);
    refreshCaption();
}

void MainController::registerClipboardFormats()
{
    m_formats = std::make_unique<ClipboardFormats>(m_clipboard, editionCode(m_context.edition));
    m_formats->registerFormats();
    // Whatever is on the clipboard at start-up counts as already seen.
    m_formats->markClipboard();
    createCaptureEngine();
}

void MainController::placePreviewContents() { }

void MainController::installHotKeys()
{
    // Without the low-level hook family the hot-key clips view has no menu entry.
    m_window->setViewMenuEntryVisible(ViewRecord::HotKeyView, m_context.system.platformClass == 2);
}

void MainController::addTrayIcon()
{
    m_tray->add();
    // Where no tray exists the task bar is the only way back to a minimised window.
    const bool inTaskbar = m_context.options.showInTaskbar != 0 || !m_tray->isShown();
    m_window->setWindowFlag(Qt::Tool, !inTaskbar);
}

void MainController::minimizeMainWindow()
{
    m_window->showMinimized();
}

void MainController::showMainWindow()
{
    if (!m_window->isMinimized()) {
        m_window->show();
    }
    m_window->watcherTimer().start();
    refreshCaption();
}

void MainController::startPlanner(int plannerStart)
{
    Q_UNUSED(plannerStart);
}

void MainController::showWelcome()
{
    NewUserForm form(m_context.productName, formStyle(), m_window.get());
    centreOnScreenOf(&form, m_window.get());
    connect(&form, &NewUserForm::quickStartRequested, this, [this] {
        m_context.services.platform.shell.openPath(m_context.applicationPath + QStringLiteral("Help/2.htm"));
    });
    m_context.services.platform.shell.playAlertSound();
    form.exec();
}

void MainController::suspendDrawing()
{
    m_window->setUpdatesEnabled(false);
}

void MainController::resumeDrawing()
{
    m_window->setUpdatesEnabled(true);
}

void MainController::updateCaption()
{
    refreshCaption();
}

void MainController::setClipboardAreaVertical(bool vertical)
{
    Q_UNUSED(vertical);
}

void MainController::rebuildKeyTables() { }

void MainController::placePasteLetters() { }

void MainController::renumberClipboardArea(bool latestFirst)
{
    Q_UNUSED(latestFirst);
    if (m_store) {
        m_store->reverseClipboardArea();
    }
}

void MainController::placePreviewWindow() { }

bool MainController::applyGeometry()
{
    const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
    const QRect rect = twips.toPixels(m_context.view.windowRect());
    m_window->resize(rect.size());
    m_window->move(rect.topLeft());
    const bool onTop = m_context.view.onTop != 0;
    if (m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool visible = m_window->isVisible();
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            m_window->show();
        }
    }
    CloseState& state = m_window->closeState();
    state.closeToTray = m_context.options.closeToTray == -1;
    return true;
}

void MainController::showKeyboardMarker() { }

void MainController::tickViewMenu(int viewIndex)
{
    m_window->tickView(viewIndex);
}

} // namespace corvane
