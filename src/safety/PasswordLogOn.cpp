/*
 * Checks a typed master password through EncryptionSession::logOn and maps the verdict to whether
 * the log-on prompt closes or refocuses its box; cancel logs the session off.
 */
#include "safety/PasswordLogOn.h"

#include "foundation/UserMessages.h"
#include "platform/ShellPort.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordRules.h"

namespace corvane {

PasswordLogOn::PasswordLogOn(EncryptionSession& session, ShellPort& shell, UserMessages& messages)
    : m_session(session)
    , m_shell(shell)
    , m_messages(messages)
{ }

PasswordLogOn::Outcome PasswordLogOn::submit(const QString& typed)
{
    const QString password = PasswordRules::trimmed(typed);
    // A trimmed password shorter than MinLength never reaches logOn. For example, " a " trims to
    // one character and is handled like a wrong password, with only the alert sound.
    if (password.size() >= PasswordRules::MinLength) {
        switch (m_session.logOn(password)) {
        case EncryptionSession::Check::Accepted:
            return {true, false};
        case EncryptionSession::Check::Damaged:
            m_messages.warning(KeyFileDamagedText);
            return {false, true};
        case EncryptionSession::Check::NoMemory:
            m_messages.warning(NoMemoryText);
            return {false, true};
        case EncryptionSession::Check::Wrong:
            break;
        }
    }
    m_shell.playAlertSound();
    return {false, true};
}

void PasswordLogOn::cancel()
{
    m_session.logOff();
}

} // namespace corvane
