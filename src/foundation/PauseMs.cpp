/*
 * Offers two waits. pauseMs runs a local event loop, so events are handled during the wait.
 * pauseMsBusy sleeps in 1 ms steps and handles no events.
 */
#include "foundation/PauseMs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace corvane {

void pauseMs(int milliseconds)
{
    if (milliseconds <= 0) {
        return;
    }
    // Without an application object there is no event loop to run, so the wait blocks instead.
    if (QCoreApplication::instance() == nullptr) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void pauseMsBusy(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QThread::msleep(1);
    }
}

} // namespace corvane
