#pragma once

#include "safety/PasswordPrompts.h"

#include <QString>

class QWidget;

namespace corvane {

class DataFiles;
class EncryptionSession;
class ShellPort;
class UserMessages;

// The password prompts as modal dialogs over the main window.
class DialogPasswordPrompts : public PasswordPrompts
{
public:
    // files reads the clip files, to count the encrypted clips that a new key would not open.
    DialogPasswordPrompts(EncryptionSession& session,
                          DataFiles& files,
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
    DataFiles& m_files;
    ShellPort& m_shell;
    UserMessages& m_messages;
    QString m_productName;
    QWidget* m_mainWindow;
};

} // namespace corvane
