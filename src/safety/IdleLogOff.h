#pragma once

namespace corvane {

class EncryptionSession;
class WindowsPort;
struct OptionsRecord;

// Forgets the key when the computer has been idle for the chosen minutes. The watcher calls
// checkIdleLogOff() once per tick; it is cheap when nothing is to be done.
class IdleLogOff
{
public:
    static constexpr long long MillisecondsPerMinute = 60000;

    IdleLogOff(const OptionsRecord& options, WindowsPort& windows, EncryptionSession& session);

    void checkIdleLogOff();

private:
    const OptionsRecord& m_options;
    WindowsPort& m_windows;
    EncryptionSession& m_session;
};

} // namespace corvane
