/*
 * Turns the two entries of the new-master-password prompt into an Outcome that the dialog acts on.
 * Both entries are trimmed, and a blank one only sounds the alert. The shared PasswordRules check
 * warns about the first problem it finds. Only a pair that passes reaches
 * EncryptionSession::setMasterPassword, and its result decides whether the prompt closes and
 * whether the user ends up logged on.
 */
#include "safety/MasterPasswordEntry.h"

#include "foundation/UserMessages.h"
#include "platform/ShellPort.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordLogOn.h"
#include "safety/PasswordRules.h"

namespace corvane {

MasterPasswordEntry::MasterPasswordEntry(EncryptionSession& session, ShellPort& shell, UserMessages& messages)
    : m_session(session)
    , m_shell(shell)
    , m_messages(messages)
{ }

MasterPasswordEntry::Outcome MasterPasswordEntry::submit(const QString& firstTyped, const QString& secondTyped)
{
    const QString first = PasswordRules::trimmed(firstTyped);
    const QString second = PasswordRules::trimmed(secondTyped);
    // A box that is empty after trimming keeps what was typed and only gets the alert and the
    // focus. For example, "   " counts as empty.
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
    switch (m_session.setMasterPassword(first)) {
    case EncryptionSession::Change::Done:
        return {true, Box::Unchanged, true, true};
    case EncryptionSession::Change::Refused:
        m_messages.warning(AlreadySetText);
        return {true, Box::Unchanged, true, false};
    // NoMemory leaves the switch to share the warning below. The boxes are cleared and the prompt
    // stays open, so the user can try again.
    case EncryptionSession::Change::NoMemory:
        break;
    }
    m_messages.warning(PasswordLogOn::NoMemoryText);
    return {true, Box::First, false, false};
}

} // namespace corvane
