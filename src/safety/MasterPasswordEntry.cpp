#include "safety/MasterPasswordEntry.h"

#include "foundation/UserMessages.h"
#include "platform/ShellPort.h"
#include "safety/EncryptedClipCensus.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordLogOn.h"
#include "safety/PasswordRules.h"

namespace corvane {

QString MasterPasswordEntry::lockedOutQuestion(int encryptedClips)
{
    const QString clips = encryptedClips == 1 ? QStringLiteral("1 encrypted clip")
                                              : QStringLiteral("%1 encrypted clips").arg(encryptedClips);
    return QStringLiteral("This data folder holds %1, but not the Keys.dat file with the key they were encrypted "
                          "with. A new master password makes a new key, which will not open them, even if it is "
                          "the same password as before.\n\nTo keep them, cancel and put the Keys.dat file of a "
                          "backup back into the data folder.\n\nSet a new master password anyway?")
        .arg(clips);
}

MasterPasswordEntry::MasterPasswordEntry(EncryptionSession& session,
                                         ShellPort& shell,
                                         UserMessages& messages,
                                         const EncryptedClipCensus& census,
                                         Question confirm)
    : m_session(session)
    , m_shell(shell)
    , m_messages(messages)
    , m_census(census)
    , m_confirm(std::move(confirm))
{ }

MasterPasswordEntry::Outcome MasterPasswordEntry::submit(const QString& firstTyped, const QString& secondTyped)
{
    const QString first = PasswordRules::trimmed(firstTyped);
    const QString second = PasswordRules::trimmed(secondTyped);
    if (first.isEmpty()) {
        m_shell.playAlertSound();
        return {false, Box::First, false};
    }
    if (second.isEmpty()) {
        m_shell.playAlertSound();
        return {false, Box::Second, false};
    }
    const PasswordRules::Problem problem = PasswordRules::check(first, second);
    if (problem != PasswordRules::Problem::None) {
        m_messages.warning(PasswordRules::message(problem));
        return {true, Box::First, false};
    }
    if (!m_session.hasMasterPassword()) {
        const int lockedOut = m_census.countEncrypted(m_census.candidateFiles(), [] {});
        if (lockedOut > 0 && !(m_confirm && m_confirm(lockedOutQuestion(lockedOut)))) {
            return {true, Box::Unchanged, true, false};
        }
    }
    switch (m_session.setMasterPassword(first)) {
    case EncryptionSession::Change::Done:
        return {true, Box::Unchanged, true, true};
    case EncryptionSession::Change::Refused:
        m_messages.warning(AlreadySetText);
        return {true, Box::Unchanged, true, false};
    case EncryptionSession::Change::NoMemory:
        break;
    }
    m_messages.warning(PasswordLogOn::NoMemoryText);
    return {true, Box::First, false, false};
}

} // namespace corvane
