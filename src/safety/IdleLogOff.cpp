/*
 * Logs the session off once the computer's idle time exceeds the minutes stored in encryptOption;
 * zero or less means never.
 */
#include "safety/IdleLogOff.h"

#include "foundation/OptionsRecord.h"
#include "platform/WindowsPort.h"
#include "safety/EncryptionSession.h"

namespace corvane {

IdleLogOff::IdleLogOff(const OptionsRecord& options, WindowsPort& windows, EncryptionSession& session)
    : m_options(options)
    , m_windows(windows)
    , m_session(session)
{ }

void IdleLogOff::checkIdleLogOff()
{
    const int minutes = m_options.encryptOption;
    if (minutes <= 0 || !m_session.isLoggedOn()) {
        return;
    }
    // The idle time must be strictly longer: with 3 minutes, 180001 ms of idle time logs off and
    // 180000 ms does not.
    if (m_windows.idleMilliseconds() > minutes * MillisecondsPerMinute) {
        m_session.logOff();
    }
}

} // namespace corvane
