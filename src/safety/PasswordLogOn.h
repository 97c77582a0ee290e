#pragma once

#include <QString>

namespace corvane {

class EncryptionSession;
class ShellPort;
class UserMessages;

// What the log-on prompt does with the typed password.
class PasswordLogOn
{
public:
    static inline const QString KeyFileDamagedText
        = QStringLiteral("The file Keys.dat is damaged, so the master password cannot be checked.");
    static inline const QString NoMemoryText
        = QStringLiteral("There is not enough free memory to work out the key of the master password, so nothing "
                         "was changed.\nPlease close other programs and try again.");

    struct Outcome
    {
        bool close = false;
        bool focusBox = false;
    };

    PasswordLogOn(EncryptionSession& session, ShellPort& shell, UserMessages& messages);

    // "OK" or Enter: closes once the password is accepted, the user then logged on.
    Outcome submit(const QString& typed);
    // "Cancel" or Esc: the user is logged off.
    void cancel();

private:
    EncryptionSession& m_session;
    ShellPort& m_shell;
    UserMessages& m_messages;
};

} // namespace corvane
