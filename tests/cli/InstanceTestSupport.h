#pragma once

#include "WaitUntil.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Running the instance's side of the socket in the test's event loop while clients work on other threads
// or in other processes.
namespace corvane::test {

inline constexpr uid_t Nobody = 65534;

// Runs the event loop until the work on the other thread is done.
template <typename T>
inline T serveUntil(std::future<T>& work, int timeoutMs = 10000)
{
    waitUntil([&] { return work.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, timeoutMs);
    return work.get();
}

// Runs the work in a child process, whose exit status is what it returns.
inline pid_t runInChild(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        _exit(work());
    }
    return child;
}

inline pid_t runAsNobody(const std::function<int()>& work)
{
    return runInChild([&work] { return setgid(Nobody) == 0 && setuid(Nobody) == 0 ? work() : 90; });
}

// Serves until the child has ended; its exit status, or -1.
inline int waitServing(pid_t child, int timeoutMs = 10000)
{
    int status = 0;
    QDeadlineTimer deadline(timeoutMs);
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    if (ended != child) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int connectUnix(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace corvane::test
