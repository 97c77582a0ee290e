#pragma once

#include <QString>

#include <cstdlib>

namespace corvane {

// Ends the program after a data file or folder failed: shows the message (none when empty), removes the
// tray icon, the keyboard hook and the wheel handler, and exits. Never returns.
class FatalExit
{
public:
    virtual ~FatalExit() = default;
    [[noreturn]] virtual void fatal(const QString& message) = 0;
};

// Calls the fatal path; the abort only guards against a handler that breaks its promise.
[[noreturn]] inline void endProgram(FatalExit& fatal, const QString& message)
{
    fatal.fatal(message);
    std::abort();
}

} // namespace corvane
