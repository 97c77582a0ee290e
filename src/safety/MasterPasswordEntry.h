#pragma once

#include <QString>

namespace corvane {

class EncryptionSession;
class ShellPort;
class UserMessages;

// What "Continue" of the master password prompt does with the two entries.
class MasterPasswordEntry
{
public:
    enum class Box { Unchanged, First, Second };

    struct Outcome
    {
        bool clearBoxes = false;
        Box focus = Box::Unchanged;
        bool close = false;
        bool set = false; // the password is set and the user logged on
    };

    static inline const QString AlreadySetText
        = QStringLiteral("A master password has already been set, so this one was not.\nPlease log on with the "
                         "master password.");

    MasterPasswordEntry(EncryptionSession& session, ShellPort& shell, UserMessages& messages);

    // On success Keys.dat is written and the user is logged on. When a master password is set already, the
    // prompt closes having set nothing.
    Outcome submit(const QString& firstTyped, const QString& secondTyped);

private:
    EncryptionSession& m_session;
    ShellPort& m_shell;
    UserMessages& m_messages;
};

} // namespace corvane
