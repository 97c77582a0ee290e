#pragma once

#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "platform/fake/FakeShell.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordPrompts.h"

#include <functional>
#include <gtest/gtest.h>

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
