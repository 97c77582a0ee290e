/*
 * Warns with the message unless it is empty, runs the clean-up if one was set, then ends the
 * process with a failure status.
 */
#include "gui/shell/AppFatalExit.h"

#include "foundation/UserMessages.h"

#include <cstdlib>

namespace corvane {

AppFatalExit::AppFatalExit(UserMessages& messages)
    : m_messages(messages)
{ }

void AppFatalExit::fatal(const QString& message)
{
    if (!message.isEmpty()) {
        m_messages.warning(message);
    }
    if (m_cleanUp) {
        m_cleanUp();
    }
    std::exit(EXIT_FAILURE);
}

} // namespace corvane
