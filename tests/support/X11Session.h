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
    // Makes the window the active one, as a user's click on it does, and waits until the window manager says
    // so; false when it did not in time.
    bool activate(const QString& window, int timeoutMs = 8000) const;
    // What xclip, as another program, reads from the clipboard under the target. The caller's event loop runs
    // meanwhile, so a clipboard this process owns is served.
    QByteArray readClipboard(const QString& target) const;

    // The session the test program runs on, for tests that drive it from outside.
    static const X11Session* current() { return s_current; }
    static void setCurrent(const X11Session* session) { s_current = session; }

private:
    QString m_display;
    QTemporaryDir m_runtime;
    QProcess m_xvfb;
    QProcess m_windowManager;
    bool m_running = false;
    static inline const X11Session* s_current = nullptr;
};

} // namespace corvane::test
