#pragma once

#include "gui/logon/LogonListWindow.h"
#include "gui/logon/LogonSetWindow.h"
#include "platform/WindowsPort.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace corvane {

struct AppContext;
class EncryptionSession;

// The two logon windows: the logon set window that the use of a logon set opens, and the " Log On" window
// of a clip's apostrophe lines after "Net". Each has at most one instance and keeps its place for the run.
class LogonController : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> saveOptions;
        // The main window steps aside while the Log On window is open.
        std::function<void(bool shown)> showMainWindow;
    };

    static inline const QString ItemsLeftOutText
        = QStringLiteral("This logon set has more than 20 items; only the first 20 are shown.");

    // session: the logon set window closes when it logs off; none leaves it open.
    LogonController(AppContext& context, LogonTyping& typing, EncryptionSession* session, Hooks hooks);
    ~LogonController() override;

    // The text of a logon set, deciphered, beginning "-Begin Logon Clip-": a badly formatted one is
    // reported; a good one opens its web site, when that is an http or https address, and the window.
    void openLogonSet(const QString& clipText);
    void closeLogonSet();
    // The apostrophe lines of a clip whose address "Net" opened; an earlier Log On window is replaced.
    void showLogonList(const QStringList& items);
    void closeLogonList();

    bool isLogonSetOpen() const { return !m_setWindow.isNull(); }
    bool isLogonListOpen() const { return !m_listWindow.isNull(); }
    bool isLogonSetWindow(WindowId window) const;
    // The hot key: brings the logon set window forward when it is open and not in front, else the Log On
    // window when that is open; false when neither was.
    bool raiseOpenWindow();

    LogonSetWindow* logonSetWindow() const { return m_setWindow.data(); }
    LogonListWindow* logonListWindow() const { return m_listWindow.data(); }

private:
    AppContext& m_context;
    LogonTyping& m_typing;
    EncryptionSession* m_session;
    Hooks m_hooks;
    int m_logOffListener = 0;
    QPointer<LogonSetWindow> m_setWindow;
    QPointer<LogonListWindow> m_listWindow;
    QPoint m_setPosition;
    QPoint m_listPosition;
};

} // namespace corvane
