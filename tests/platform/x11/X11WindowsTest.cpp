/*
 * Checks X11Windows::terminateProgramOf against real windows in a live X session. Each Peer starts
 * a Python Tk program under X11Session's environment, waits for its window by exact title, and
 * uses xprop to read, set or remove the window's properties, so a test can make the window name
 * any machine or process id. The tests expect SIGTERM to reach the program only when its window
 * names this host and a process other than the test's own, as read at the moment of the call. A
 * missing property, a window id of 0 and a window that has gone must all be refused.
 */
#include "platform/x11/X11Windows.h"

#include "X11Session.h"

#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Another program's window: a small Tk program that names its machine (WM_CLIENT_MACHINE) as told and its
// process (_NET_WM_PID) as Tk does.
class Peer
{
public:
    Peer(const QString& title, const QString& machine)
        : m_title(title)
    {
        // The X11Session environment lets the Tk program reach the session the tests inspect.
        m_process.setProcessEnvironment(X11Session::current()->environment());
        // The title comes in as argv[1] and the machine as argv[2]; an empty machine skips
        // wm_client.
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import sys, tkinter\n"
                                        "root = tkinter.Tk()\n"
                                        "root.title(sys.argv[1])\n"
                                        "if sys.argv[2]:\n"
                                        "    root.wm_client(sys.argv[2])\n"
                                        "root.mainloop()\n"),
                         title,
                         machine});
        m_process.waitForStarted();
        // The ^ and $ anchor the title so one peer's window cannot match another peer whose title
        // merely contains it.
        m_window = X11Session::current()->waitForWindow(QLatin1Char('^') + title + QLatin1Char('$'));
    }
    ~Peer()
    {
        // Kills the program only if it still runs, waiting up to 5000 ms so no process outlives
        // the test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The id is kept as text; toULongLong gives 0 when the text is not a number, which is what the
    // tests' ASSERT_NE catches.
    WindowId window() const { return m_window.toULongLong(); }
    qint64 processId() const { return m_process.processId(); }
    QString property(const QString& name) const
    {
        return X11Session::current()->run(QStringLiteral("xprop"), {QStringLiteral("-id"), m_window, name});
    }
    void setProcessProperty(qint64 pid) const
    {
        // Format 32c stores the process id as a 32-bit cardinal, so the window names the given
        // process.
        X11Session::current()->run(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"),
                                    m_window,
                                    QStringLiteral("-f"),
                                    QStringLiteral("_NET_WM_PID"),
                                    QStringLiteral("32c"),
                                    QStringLiteral("-set"),
                                    QStringLiteral("_NET_WM_PID"),
                                    QString::number(pid)});
    }
    void removeProperty(const QString& name) const
    {
        X11Session::current()->run(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), m_window, QStringLiteral("-remove"), name});
    }
    // True when the program ended by SIGTERM within the time.
    bool endedByTerm(int timeoutMs = 5000)
    {
        // Both a crash exit and an exit code equal to SIGTERM are required, so a normal exit or
        // another signal fails this.
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::CrashExit
            && m_process.exitCode() == SIGTERM;
    }
    // Still running means not finished within 300 ms.
    bool running() { return !m_process.waitForFinished(300); }

private:
    QString m_title;
    QProcess m_process;
    QString m_window;
};

class TerminateProgram : public ::testing::Test
{
protected:
    // The callback given to X11Windows answers false for every window id.
    X11Windows windows {[](WindowId) { return false; }};
    // The machine name the peers claim when they should count as local.
    const QString host = QSysInfo::machineHostName();
};

} // namespace

TEST_F(TerminateProgram, AProgramOfThisMachineIsAskedToEnd)
{
    Peer peer(QStringLiteral("corvane-peer-local"), host);
    ASSERT_NE(peer.window(), 0u);
    // The test first makes sure the window names the peer's own process.
    ASSERT_TRUE(peer.property(QStringLiteral("_NET_WM_PID")).endsWith(QString::number(peer.processId())));
    EXPECT_TRUE(windows.terminateProgramOf(peer.window()));
    EXPECT_TRUE(peer.endedByTerm());
}

TEST_F(TerminateProgram, AWindowNamingAnotherMachineIsRefused)
{
    Peer peer(QStringLiteral("corvane-peer-remote"), QStringLiteral("another-host.example"));
    ASSERT_NE(peer.window(), 0u);
    // The test first makes sure the foreign machine name really is on the window.
    ASSERT_TRUE(peer.property(QStringLiteral("WM_CLIENT_MACHINE")).contains(QStringLiteral("another-host.example")));
    EXPECT_FALSE(windows.terminateProgramOf(peer.window()));
    EXPECT_TRUE(peer.running());
}

TEST_F(TerminateProgram, AWindowThatDoesNotSayItsMachineOrProcessIsRefused)
{
    Peer unnamed(QStringLiteral("corvane-peer-unnamed"), QString());
    ASSERT_NE(unnamed.window(), 0u);
    // The property is removed outright, so the window names no machine at all.
    unnamed.removeProperty(QStringLiteral("WM_CLIENT_MACHINE"));
    EXPECT_FALSE(windows.terminateProgramOf(unnamed.window()));
    EXPECT_TRUE(unnamed.running());

    Peer noProcess(QStringLiteral("corvane-peer-nopid"), host);
    ASSERT_NE(noProcess.window(), 0u);
    noProcess.removeProperty(QStringLiteral("_NET_WM_PID"));
    EXPECT_FALSE(windows.terminateProgramOf(noProcess.window()));
    EXPECT_TRUE(noProcess.running());

    // Window id 0 is refused as well.
    EXPECT_FALSE(windows.terminateProgramOf(0));
}

TEST_F(TerminateProgram, ThisProgramIsNeverEnded)
{
    Peer peer(QStringLiteral("corvane-peer-self"), host);
    ASSERT_NE(peer.window(), 0u);
    // The window now names the test's own process, which terminateProgramOf must never end.
    peer.setProcessProperty(::getpid());
    EXPECT_FALSE(windows.terminateProgramOf(peer.window()));
    EXPECT_TRUE(peer.running());
}

TEST_F(TerminateProgram, TheProcessIsTheOneTheWindowNamesAtTheMomentOfTheCall)
{
    // The window first named a bystander, then its own program: only the program is ended.
    QProcess bystander;
    // A process that runs long enough to be seen still alive after the call.
    bystander.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(bystander.waitForStarted());
    Peer peer(QStringLiteral("corvane-peer-moved"), host);
    ASSERT_NE(peer.window(), 0u);
    // The window names the bystander first, then its own program, so only the later value may be
    // used.
    peer.setProcessProperty(bystander.processId());
    peer.setProcessProperty(peer.processId());
    EXPECT_TRUE(windows.terminateProgramOf(peer.window()));
    EXPECT_TRUE(peer.endedByTerm());
    // The bystander must still run 300 ms later; it is then killed so it does not outlive the
    // test.
    EXPECT_FALSE(bystander.waitForFinished(300));
    bystander.kill();
    bystander.waitForFinished();
}

TEST_F(TerminateProgram, AVanishedWindowIsRefused)
{
    WindowId gone = 0;
    {
        // Leaving this scope kills the peer, so its window goes away.
        Peer peer(QStringLiteral("corvane-peer-gone"), host);
        gone = peer.window();
    }
    ASSERT_NE(gone, 0u);
    // Gives the window time to disappear before the call.
    QThread::msleep(200);
    EXPECT_FALSE(windows.terminateProgramOf(gone));
}
