#include "X11Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <stdexcept>

namespace corvane::test {

namespace {

QString freeDisplay()
{
    for (int number = 200; number < 400; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
    return {};
}

} // namespace

X11Session::X11Session(int dpi)
{
    // Parallel test processes race for display numbers; Xvfb refuses a taken one, so try a few.
    for (int attempt = 0; attempt < 10 && !m_running; ++attempt) {
        m_display = freeDisplay();
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {m_display,
                      QStringLiteral("-screen"),
                      QStringLiteral("0"),
                      QStringLiteral("1920x1080x24"),
                      QStringLiteral("-dpi"),
                      QString::number(dpi),
                      QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted(5000)) {
            continue;
        }
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && m_xvfb.state() == QProcess::Running) {
            if (QProcess::execute(
                    QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("DISPLAY=%1 xdpyinfo >/dev/null 2>&1").arg(m_display)})
                == 0) {
                m_running = true;
                break;
            }
            QThread::msleep(50);
        }
        if (!m_running) {
            m_xvfb.kill();
            m_xvfb.waitForFinished();
        }
    }
    if (!m_running) {
        return;
    }
    QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.start(QStringLiteral("openbox"), {});
    m_windowManager.waitForStarted(5000);
    // openbox is ready when it has claimed the screen.
    QDeadlineTimer deadline(5000);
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
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString X11Session::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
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
        QThread::msleep(50);
    }
    return {};
}

QString X11Session::activeWindow() const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
}

} // namespace corvane::test
