#pragma once

#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "platform/fake/FakeShell.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordPrompts.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace corvane::test {

// A data folder with its own session under the fast key-derivation limits.
class SafetyFolder : public ::testing::Test
{
protected:
    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    FakeShell shell;
    EncryptionSession session {files, folder.path(), KdfLimits::minimum()};
};

// Limits whose key derivation needs 128 MiB, more than a MemoryShortage leaves.
inline KdfLimits costlyLimits()
{
    return {KdfLimits::minimum().opsLimit, 128U << 20U};
}

// While it lives, this process may map only a little more memory than it has now, so that a large allocation
// fails as on a machine short of memory.
class MemoryShortage
{
public:
    MemoryShortage()
    {
        getrlimit(RLIMIT_AS, &m_saved);
        rlimit capped = m_saved;
        capped.rlim_cur = std::min(m_saved.rlim_cur, mappedNow() + Headroom);
        setrlimit(RLIMIT_AS, &capped);
    }
    ~MemoryShortage() { setrlimit(RLIMIT_AS, &m_saved); }
    MemoryShortage(const MemoryShortage&) = delete;
    MemoryShortage& operator=(const MemoryShortage&) = delete;

private:
    static constexpr rlim_t Headroom = 32U << 20U;

    static rlim_t mappedNow()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        statm.open(QIODevice::ReadOnly);
        const rlim_t pages = statm.readAll().split(' ').value(0).toULongLong();
        return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    }

    rlimit m_saved {};
};

// Prompts that answer as a test scripts them, counting how often each was asked.
class ScriptedPrompts : public PasswordPrompts
{
public:
    bool askToLogOn() override
    {
        ++logOnAsked;
        return logOn ? logOn() : false;
    }
    bool askForNewMasterPassword() override
    {
        ++newPasswordAsked;
        return newPassword ? newPassword() : false;
    }

    std::function<bool()> logOn;
    std::function<bool()> newPassword;
    int logOnAsked = 0;
    int newPasswordAsked = 0;
};

} // namespace corvane::test
