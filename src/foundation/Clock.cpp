/*
 * Gives the real wall-clock time and a millisecond counter that starts at the first ticks call.
 */
#include "foundation/Clock.h"

#include <QElapsedTimer>

namespace corvane {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::int64_t SystemClock::ticks() const
{
    // The timer starts once, on the first call, so the first call returns about 0.
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

} // namespace corvane
