/*
 * Gives benchmarks that cannot recover from a setup failure a way out: a fatal error or an
 * unwritable fixture aborts the process. pumpUntil spins the Qt event loop in 1 ms slices until
 * the condition holds or the deadline passes.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <cstdlib>

namespace corvane::bench {

void AbortingFatal::fatal(const QString&)
{
    std::abort();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::abort();
    }
    file.write(bytes);
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

} // namespace corvane::bench
