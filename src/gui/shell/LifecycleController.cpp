#include "gui/shell/LifecycleController.h"

#include "capture/ClipboardWatcher.h"
#include "capture/HotKeyHook.h"
#include "capture/KeySender.h"
#include "capture/WindowActivation.h"
#include "foundation/AppContext.h"
#include "foundation/Twips.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/KeepOnTopPause.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SmallForms.h"
#include "gui/shell/TrayIcon.h"
#include "gui/shell/ViewLayout.h"
#include "gui/shell/WindowModalDialogs.h"
#include "platform/ShellPort.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace corvane {

namespace {
constexpr int ShutdownFormInset = 120; // twips inside the main window's corner and the screen's edge
// What works when the X11 display is XWayland's.
const QString XWaylandNote = QStringLiteral(
    "You are in a Wayland session, so Corvane runs through XWayland. It shares the clipboard with Wayland "
    "programs only through XWayland's bridge: their copies are captured, and clips can be pasted there by hand. "
    "The activation key, hot keys, macros and pasting by keys reach X11 programs only.");
} // namespace

LifecycleController::LifecycleController(AppContext& context, Engines engines, MainWindow& window, ViewLayout& views)
    : m_context(context)
    , m_engines(engines)
    , m_window(window)
    , m_views(views)
    , m_tray(std::make_unique<TrayIcon>())
{
    connect(&m_window, &MainWindow::closeProceeding, this, &LifecycleController::finish);
    connect(&m_window, &MainWindow::shutdownQuestionRequested, this, [this](bool& proceed) {
        proceed = askShutdown();
    });
    m_window.closeState().closeToTray = m_context.options.closeToTray == -1;
    qApp->installEventFilter(new WindowModalDialogs(this));

    WindowActivation::MainWindow main;
    main.id = [this] { return static_cast<WindowId>(m_window.winId()); };
    main.isMinimized = [this] { return m_window.isMinimized(); };
    main.minimize = [this] { m_window.showMinimized(); };
    main.restore = [this] { m_window.showNormal(); };
    // Lifted above the others without a change of its Keep On Top: the window manager stacks an activated
    // window on top, and the view's own Keep On Top is the window's flag.
    main.setTopmost = [this](bool topmost) {
        if (topmost) {
            m_window.raise();
        }
    };
    main.isOpenLogonPad = [this](WindowId candidate) { return m_isLogonPad && m_isLogonPad(candidate); };
    main.trayClickWindow = [this] { return m_trayClickWindow; };
    m_activation = std::make_unique<WindowActivation>(m_context, m_engines.keySender, std::move(main));
}

LifecycleController::~LifecycleController() = default;

void LifecycleController::prepareTrayIcon()
{
    m_tray->prepare();
    connect(m_tray.get(), &TrayIcon::activated, this, &LifecycleController::onTrayClick);
    connect(m_tray.get(), &TrayIcon::exitRequested, this, &LifecycleController::exitFromTrayMenu);
    connect(m_tray.get(), &TrayIcon::resetCurrentViewPositionRequested, this, [this] {
        m_views.resetViewPosition(false);
    });
    connect(m_tray.get(), &TrayIcon::resetAllViewPositionsRequested, this, [this] { m_views.resetViewPosition(true); });
    connect(m_tray.get(), &TrayIcon::resetEditorPositionRequested, this, &LifecycleController::editorResetRequested);
    connect(m_tray.get(), &TrayIcon::resetPlannerPositionRequested, this, &LifecycleController::plannerResetRequested);
    connect(m_tray.get(), &TrayIcon::menuAboutToShow, m_window.grid(), &CellGrid::clearJumpEntry);
    connect(m_tray.get(), &TrayIcon::viewRequested, this, [this](int view) {
        m_window.showNormal();
        m_window.show();
        m_views.switchView(view);
    });
}

void LifecycleController::addTrayIcon()
{
    m_tray->add();
    // Where no tray exists the task bar is the only way back to a minimised window.
    const bool inTaskbar = m_context.options.showInTaskbar != 0 || !m_tray->isShown();
    m_window.setWindowFlag(Qt::Tool, !inTaskbar);
}

bool LifecycleController::isTrayIconShown() const
{
    return m_tray->isShown();
}

void LifecycleController::showMainWindow()
{
    if (!m_window.isMinimized()) {
        m_window.show();
    }
    m_window.watcherTimer().start();
    m_views.refreshCaption();
}

void LifecycleController::showWelcome()
{
    NewUserForm form(m_context.productName,
                     formStyleOf(m_context),
                     &m_window,
                     m_context.system.xwayland ? XWaylandNote : QString());
    centreOnScreenOf(&form, &m_window);
    connect(&form, &NewUserForm::quickStartRequested, this, [this] {
        m_context.services.platform.shell.openPath(m_context.resourcePath + QStringLiteral("Help/2.htm"));
    });
    m_context.services.platform.shell.playAlertSound();
    form.exec();
}

void LifecycleController::bringToFront()
{
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    m_context.services.platform.windows.bringToFront(static_cast<WindowId>(m_window.winId()));
}

void LifecycleController::activateFromHotKey()
{
    m_activation->activate();
}

void LifecycleController::onTrayClick()
{
    // The click is acted on once the tray host has finished with it, else the window manager may keep
    // the front where it was.
    constexpr int hookTimerMs = 100;
    // A question or dialog waiting for an answer comes forward, and nothing else happens.
    if (QPointer<QWidget> dialog = QApplication::activeModalWidget()) {
        QTimer::singleShot(hookTimerMs, this, [this, dialog] {
            if (dialog) {
                dialog->raise();
                m_context.services.platform.windows.bringToFront(static_cast<WindowId>(dialog->winId()));
            }
        });
        return;
    }
    // The window in front now (the panel) is never the target, and a click while the main window was in
    // front sends it away as the activation key does.
    m_trayClickWindow = m_context.services.platform.windows.foregroundWindow();
    m_engines.watcher.setTrayClickWindow(m_trayClickWindow);
    QTimer::singleShot(hookTimerMs, this, &LifecycleController::activateFromHotKey);
}

void LifecycleController::exitFromViewMenu()
{
    if (!refuseUnsavedEdit()) {
        finish();
    }
}

void LifecycleController::exitFromTrayMenu()
{
    if (refuseUnsavedEdit()) {
        return;
    }
    m_tray->remove();
    m_context.trayExitRequested = true;
}

bool LifecycleController::refuseUnsavedEdit()
{
    // Every way out keeps the close box's rule: an unsaved clip edit is saved or cancelled first.
    if (!m_window.closeState().editorHasUnsavedEdit) {
        return false;
    }
    emit m_window.unsavedEditRefused();
    return true;
}

void LifecycleController::endSession()
{
    m_window.setSessionEnding();
    finish();
}

void LifecycleController::removeSystemHooks()
{
    m_tray->remove();
    if (m_engines.hotKeys) {
        m_engines.hotKeys->remove();
    }
}

void LifecycleController::finish()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    QCoreApplication::processEvents();
    removeSystemHooks();
    m_window.watcherTimer().stop();
    m_views.keepTypedNames();
    m_views.saveGeometryIntoView();
    emit finished();
}

bool LifecycleController::askShutdown()
{
    std::optional<KeepOnTopPause> onTopPause(std::in_place, m_window);
    ShutdownForm form(m_context.productName, formStyleOf(m_context), &m_window);
    form.adjustSize();
    const Twips twips = Twips::of(m_context.metrics);
    const int inset = twips.toPixelsX(ShutdownFormInset);
    const QRect frame = m_window.frameGeometry();
    QPoint position(frame.right() - inset - form.width(), frame.top() + inset);
    if (QScreen* screen = m_window.screen()) {
        const QRect area = screen->geometry().adjusted(inset, inset, -inset, -inset);
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - form.width())));
        position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - form.height())));
    }
    form.move(position);
    m_context.services.platform.shell.playAlertSound();
    const bool proceed = form.exec() == QDialog::Accepted;
    onTopPause.reset();
    if (proceed) {
        m_tray->remove();
    }
    return proceed;
}

} // namespace corvane
