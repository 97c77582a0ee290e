/*
 * Runs each password prompt as a modal dialog over the main window, building a fresh logic object
 * over the shared session, shell and messages for each call. A prompt succeeds only when its
 * dialog was accepted and the session is logged on afterwards. askToLogOn is the log-on prompt
 * with an empty reason, so it shows no reason line.
 */
#include "gui/safety/DialogPasswordPrompts.h"

#include "gui/safety/GetPassword.h"
#include "gui/safety/MainPasswordForm.h"
#include "safety/EncryptionSession.h"

namespace corvane {

DialogPasswordPrompts::DialogPasswordPrompts(EncryptionSession& session,
                                             ShellPort& shell,
                                             UserMessages& messages,
                                             QString productName,
                                             QWidget* mainWindow)
    : m_session(session)
    , m_shell(shell)
    , m_messages(messages)
    , m_productName(std::move(productName))
    , m_mainWindow(mainWindow)
{ }

bool DialogPasswordPrompts::askToLogOn()
{
    return askToLogOnBecause({});
}

bool DialogPasswordPrompts::askToLogOnBecause(const QString& reason)
{
    PasswordLogOn logOn(m_session, m_shell, m_messages);
    GetPassword form(logOn, m_mainWindow, reason);
    return form.exec() == QDialog::Accepted && m_session.isLoggedOn();
}

bool DialogPasswordPrompts::askForNewMasterPassword()
{
    MasterPasswordEntry entry(m_session, m_shell, m_messages);
    MainPasswordForm form(entry, m_productName, m_mainWindow);
    return form.exec() == QDialog::Accepted && m_session.isLoggedOn();
}

} // namespace corvane
