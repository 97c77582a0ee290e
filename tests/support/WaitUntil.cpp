#include "WaitUntil.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QTimer>

namespace corvane::test {

namespace {

constexpr int LookAgainMs = 20;

} // namespace

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Ends a wait for events when none come, so that the condition is looked at again.
    QTimer lookAgain;
    lookAgain.start(LookAgainMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace corvane::test
