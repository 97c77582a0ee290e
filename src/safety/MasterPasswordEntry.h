#pragma once

#include <QString>

#include <functional>

namespace corvane {

class EncryptedClipCensus;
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

    // Asks a yes-or-no question; true for yes.
    using Question = std::function<bool(const QString& text)>;

    // The question asked before a new key is made over encrypted clips that a lost Keys.dat held the key of.
    static QString lockedOutQuestion(int encryptedClips);

    // census finds the encrypted clips of the session's data folder; confirm asks the user.
    MasterPasswordEntry(EncryptionSession& session,
                        ShellPort& shell,
                        UserMessages& messages,
                        const EncryptedClipCensus& census,
                        Question confirm);

    // On success Keys.dat is written and the user is logged on. When a master password is set already, the
    // prompt closes having set nothing. When the data folder holds encrypted clips, which the new key will
    // not open, the user is asked first and may cancel: the prompt then closes having set nothing.
    Outcome submit(const QString& firstTyped, const QString& secondTyped);

private:
    EncryptionSession& m_session;
    ShellPort& m_shell;
    UserMessages& m_messages;
    const EncryptedClipCensus& m_census;
    Question m_confirm;
};

} // namespace corvane
