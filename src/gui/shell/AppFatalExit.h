#pragma once

#include "foundation/FatalExit.h"

#include <functional>

namespace corvane {

class UserMessages;

// The program's fatal path: the message box, then the clean-up (tray icon, key hooks), then the end.
class AppFatalExit : public FatalExit
{
public:
    explicit AppFatalExit(UserMessages& messages);

    void setCleanUp(std::function<void()> cleanUp) { m_cleanUp = std::move(cleanUp); }
    [[noreturn]] void fatal(const QString& message) override;

private:
    UserMessages& m_messages;
    std::function<void()> m_cleanUp;
};

} // namespace corvane
