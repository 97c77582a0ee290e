/*
 * Starts Xvfb, reads back the display number it chose, then starts openbox on that display and
 * waits until it has claimed the screen. environment() carries the display and a private runtime
 * folder to every program run through run(), readClipboard() and the other helpers. Those helpers
 * are wrappers around xdotool, xprop and xclip that return the tools' trimmed output. When no
 * display number comes back, isRunning() stays false and no window manager is started.
 */
#include "X11Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <stdexcept>

namespace corvane::test {

X11Session::X11Session(int dpi)
{
    // Xvfb picks a free display itself and writes its number once it accepts clients, so parallel tests
    // never share a display.
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"),
                  QStringLiteral("1"),
                  QStringLiteral("-screen"),
                  QStringLiteral("0"),
                  QStringLiteral("1920x1080x24"),
                  QStringLiteral("-dpi"),
                  QString::number(dpi),
                  QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QDeadlineTimer deadline(10000);
    QByteArray output;
    // Reads until the first line ends, the 10-second limit passes, or Xvfb exits, whichever comes
    // first.
    while (!output.contains('\n') && !deadline.hasExpired() && m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.waitForReadyRead(100);
        output += m_xvfb.readAllStandardOutput();
    }
    bool numbered = false;
    // An output of "99\n" trims to 99 and gives the display ":99". Empty or non-numeric output
    // leaves numbered false.
    const int number = output.trimmed().toInt(&numbered);
    if (numbered) {
        m_display = QStringLiteral(":%1").arg(number);
        m_running = true;
    }
    if (!m_running) {
        return;
    }
    // The XDG base directory rules expect the runtime folder to be owned by the user with mode
    // 0700.
    QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.start(QStringLiteral("openbox"), {});
    m_windowManager.waitForStarted(5000);
    // openbox is ready when it has claimed the screen.
    QDeadlineTimer ready(5000);
    // xprop prints a line containing "window id" only once a window manager has set
    // _NET_SUPPORTING_WM_CHECK on the root window; stderr is discarded so that only that line is
    // searched.
    while (!deadline.hasExpired()
           && run(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")})
                   .indexOf(QStringLiteral("window id"))
               < 0) {
        QThread::msleep(50);
    }
}

X11Session::~X11Session()
{
    // The window manager is stopped before the X server it runs on; each process is terminated and
    // then killed if it has not ended within 3 seconds.
    for (QProcess* process : {&m_windowManager, &m_xvfb}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }
}

QProcessEnvironment X11Session::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // Programs on this display use the xcb platform, not the offscreen one the test binary
    // defaults to.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString X11Session::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    // On timeout the command is killed, and whatever it wrote up to then is still returned.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList X11Session::findWindows(const QString& namePattern) const
{
    const QString output
        = run(QStringLiteral("xdotool"),
              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern});
    // Empty output gives an empty list, not a list holding one empty id.
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString X11Session::waitForWindow(const QString& namePattern, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QStringList windows = findWindows(namePattern);
        if (!windows.isEmpty()) {
            return windows.first();
        }
        // Each search is a separate xdotool run, so polling every 50 ms keeps the load down.
        QThread::msleep(50);
    }
    return {};
}

QByteArray X11Session::readClipboard(const QString& target) const
{
    QProcess xclip;
    xclip.setProcessEnvironment(environment());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"),
                 QStringLiteral("clipboard"),
                 QStringLiteral("-o"),
                 QStringLiteral("-t"),
                 target});
    QDeadlineTimer deadline(5000);
    while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Runs in 10 ms slices up to 5 seconds; on timeout, whatever xclip wrote so far is
        // returned.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        xclip.waitForFinished(5);
    }
    return xclip.readAllStandardOutput();
}

QString X11Session::activeWindow() const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
}

bool X11Session::activate(const QString& window, int timeoutMs) const
{
    // Asked again each second while it is not in front: a busy window manager, or a window that came up
    // meanwhile and took the front, can leave one request without effect, as a user's click would be.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Each activation request may itself take up to a second.
        run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window}, 1000);
        QDeadlineTimer retry(1000);
        while (!retry.hasExpired()) {
            if (activeWindow() == window) {
                return true;
            }
            QThread::msleep(50);
        }
    }
    // One last check after the deadline, for a window that came to the front during the final
    // wait.
    return activeWindow() == window;
}

} // namespace corvane::test
