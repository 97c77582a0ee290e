#pragma once

#include "safety/PasswordPrompts.h"

#include <QString>

class QWidget;

namespace corvane {

class EncryptionSession;
class ShellPort;
class UserMessages;

// The password prompts as modal dialogs over the main window.
class DialogPasswordPrompts : public PasswordPrompts
{
public:
    DialogPasswordPrompts(EncryptionSession& session,
                          ShellPort& shell,
                          UserMessages& messages,
                          QString productName,
                          QWidget* mainWindow);

    bool askToLogOn() override;
    // The log-on prompt saying, above its box, why the password is asked.
    bool askToLogOnBecause(const QString& reason);
    bool askForNewMasterPassword() override;

private:
    EncryptionSession& m_session;
    ShellPort& m_shell;
    UserMessages& m_messages;
    QString m_productName;
    QWidget* m_mainWindow;
};

} // namespace corvane
