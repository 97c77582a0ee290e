#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvane::test {

// A private X server (Xvfb) with a window manager (openbox) for one test, and helpers to drive it from
// outside the way a user's other programs do.
class X11Session
{
public:
    explicit X11Session(int dpi = 96);
    ~X11Session();

    bool isRunning() const { return m_running; }
    const QString& display() const { return m_display; }
    // The environment for programs started on this display.
    QProcessEnvironment environment() const;

    // Runs a command to its end and returns its standard output, trimmed.
    QString run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;
    // Window ids whose name matches the regular expression.
    QStringList findWindows(const QString& namePattern) const;
    // Waits until a window whose name matches appears; empty when none did in time.
    QString waitForWindow(const QString& namePattern, int timeoutMs = 10000) const;
    QString activeWindow() const;

private:
    QString m_display;
    QTemporaryDir m_runtime;
    QProcess m_xvfb;
    QProcess m_windowManager;
    bool m_running = false;
};

// The real program, copied into a folder of its own so its portable data folder is private to the test.
class ProgramUnderTest
{
public:
    explicit ProgramUnderTest(const X11Session& session);
    ~ProgramUnderTest();

    QString applicationFolder() const { return m_folder.path() + QLatin1Char('/'); }
    QString dataFolder() const { return applicationFolder() + QStringLiteral("Corvane_Data/"); }
    // Writes options that mark the first start as done, so no welcome form opens.
    void skipWelcome();

    // Starts one more instance of the program.
    QProcess* start();
    // Waits for an instance to end and gives its exit code, or -1 when it did not end in time.
    static int waitForExit(QProcess* process, int timeoutMs = 10000);

private:
    const X11Session& m_session;
    QTemporaryDir m_folder;
    QString m_executable;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace corvane::test
