/*
 * Owns the two logon windows through QPointer, which turns null once its window is deleted; the
 * closed handlers also clear the pointers and store each window's last place for the next opening.
 * openLogonSet parses the clip, reports a bad set, and opens the set's address through the shell
 * unless told to skip it once, then shows a LogonSetWindow. showLogonList hides the main window
 * while the Log On list is up and, when the list closes, shows it again and brings the target
 * window forward. A log-off of the encryption session closes the set window.
 */
#include "gui/logon/LogonController.h"

#include "foundation/AppContext.h"
#include "foundation/UserMessages.h"
#include "gui/logon/LogonListWindow.h"
#include "gui/logon/LogonSetWindow.h"
#include "logon/LogonAddress.h"
#include "logon/LogonSet.h"
#include "logon/LogonTyping.h"
#include "platform/ShellPort.h"
#include "safety/EncryptionSession.h"

namespace corvane {

LogonController::LogonController(AppContext& context, LogonTyping& typing, EncryptionSession* session, Hooks hooks)
    : m_context(context)
    , m_typing(typing)
    , m_session(session)
    , m_hooks(std::move(hooks))
{
    if (m_session != nullptr) {
        // The listener id is kept so the destructor can remove this callback, which captures this.
        m_logOffListener = m_session->addLogOffListener([this] { closeLogonSet(); });
    }
}

LogonController::~LogonController()
{
    if (m_session != nullptr) {
        m_session->removeLogOffListener(m_logOffListener);
    }
    // Any window still open is deleted with the controller; data is null for a window already
    // gone, and deleting null does nothing.
    delete m_setWindow.data();
    delete m_listWindow.data();
}

void LogonController::openLogonSet(const QString& clipText)
{
    // An open set window is closed before the new text is parsed, so a bad set leaves no set
    // window open.
    closeLogonSet();
    const LogonSet set = LogonSet::parse(clipText);
    if (!set.isValid()) {
        m_context.services.messages.warning(logonSetErrorText(set));
        return;
    }
    if (!set.address.isEmpty()) {
        // skipLogonUrl is a one-shot flag: it holds back the address of this single set and is
        // then reset.
        if (m_context.skipLogonUrl) {
            m_context.skipLogonUrl = false;
        } else if (const std::optional<QUrl> url = logonWebAddress(set.address)) {
            m_context.services.platform.shell.openUrl(*url);
        } else {
            m_context.services.messages.warning(refusedAddressText(set.address));
        }
    }
    // The window opens where the previous set window was closed; m_setPosition is a default QPoint
    // until then.
    auto* window = new LogonSetWindow(m_context, m_typing, set, m_hooks.saveOptions, m_setPosition);
    m_setWindow = window;
    connect(window, &LogonSetWindow::closed, this, [this](QPoint position) {
        m_setPosition = position;
        m_setWindow = nullptr;
    });
    window->show();
    window->raise();
    window->activateWindow();
    if (set.itemsLeftOut) {
        window->setStatus(ItemsLeftOutText);
    }
}

void LogonController::closeLogonSet()
{
    if (m_setWindow) {
        m_setWindow->close();
    }
}

void LogonController::showLogonList(const QStringList& items)
{
    // An empty list opens nothing and leaves any current Log On window as it is.
    if (items.isEmpty()) {
        return;
    }
    closeLogonList();
    auto* window = new LogonListWindow(m_context, m_typing, items, m_listPosition);
    m_listWindow = window;
    // The place is recorded on every move as well as on close.
    connect(window, &LogonListWindow::moved, this, [this](QPoint position) { m_listPosition = position; });
    connect(window, &LogonListWindow::closed, this, [this](QPoint position) {
        m_listPosition = position;
        m_listWindow = nullptr;
        if (m_hooks.showMainWindow) {
            m_hooks.showMainWindow(true);
        }
        // Once the main window is back, the target window is brought to the front when one is set;
        // 0 means none.
        const WindowId target = m_context.targetWindow;
        if (target != 0) {
            m_context.services.platform.windows.bringToFront(target);
        }
    });
    if (m_hooks.showMainWindow) {
        m_hooks.showMainWindow(false);
    }
    window->show();
    window->raise();
}

void LogonController::closeLogonList()
{
    if (m_listWindow) {
        m_listWindow->close();
    }
}

bool LogonController::isLogonSetWindow(WindowId window) const
{
    // A window id of 0 never matches, and neither does any id while no set window is open.
    return m_setWindow && window != 0 && static_cast<WindowId>(m_setWindow->winId()) == window;
}

bool LogonController::raiseOpenWindow()
{
    WindowsPort& windows = m_context.services.platform.windows;
    if (m_setWindow) {
        const auto id = static_cast<WindowId>(m_setWindow->winId());
        // A set window that is already in front is passed over, so the hot key then raises the Log
        // On window if it is open, or returns false.
        if (windows.foregroundWindow() != id) {
            m_setWindow->raise();
            windows.bringToFront(id);
            return true;
        }
    }
    if (m_listWindow) {
        m_listWindow->raise();
        windows.bringToFront(static_cast<WindowId>(m_listWindow->winId()));
        return true;
    }
    return false;
}

} // namespace corvane
