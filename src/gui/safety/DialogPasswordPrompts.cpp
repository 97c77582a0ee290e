#include "gui/safety/DialogPasswordPrompts.h"

#include "gui/safety/GetPassword.h"
#include "gui/safety/MainPasswordForm.h"
#include "platform/ShellPort.h"
#include "safety/EncryptedClipCensus.h"
#include "safety/EncryptionSession.h"

#include <QMessageBox>

namespace corvane {

DialogPasswordPrompts::DialogPasswordPrompts(EncryptionSession& session,
                                             DataFiles& files,
                                             ShellPort& shell,
                                             UserMessages& messages,
                                             QString productName,
                                             QWidget* mainWindow)
    : m_session(session)
    , m_files(files)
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
    const EncryptedClipCensus census(m_session.dataFolder(), EncryptedClipCensus::storedTextReader(m_files));
    MainPasswordForm* shown = nullptr;
    MasterPasswordEntry entry(m_session, m_shell, m_messages, census, [this, &shown](const QString& text) {
        m_shell.playAlertSound();
        QMessageBox question(QMessageBox::Warning, m_productName, text, QMessageBox::Yes | QMessageBox::No, shown);
        question.setTextFormat(Qt::PlainText);
        question.setDefaultButton(QMessageBox::No);
        return question.exec() == QMessageBox::Yes;
    });
    MainPasswordForm form(entry, m_productName, m_mainWindow);
    shown = &form;
    return form.exec() == QDialog::Accepted && m_session.isLoggedOn();
}

} // namespace corvane
