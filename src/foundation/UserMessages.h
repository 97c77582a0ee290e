#pragma once

#include <QString>

namespace corvane {

// Modal message boxes of the core logic. The window layer shows them; tests record them.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    // A warning box with an OK button, the alert sound first.
    virtual void warning(const QString& text) = 0;
};

} // namespace corvane
