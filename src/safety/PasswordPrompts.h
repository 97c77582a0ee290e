#pragma once

namespace corvane {

// The two password dialogs, as the logic that needs a key sees them. Each returns true when the user
// ends up logged on.
class PasswordPrompts
{
public:
    virtual ~PasswordPrompts() = default;
    // The log-on prompt for the master password that is set.
    virtual bool askToLogOn() = 0;
    // The prompt that sets the first master password.
    virtual bool askForNewMasterPassword() = 0;
};

} // namespace corvane
