/*
 * Runs the real program on a private X display in three start-up situations: a second start while
 * the first instance sits minimised, a plain file standing where the data folder belongs, and an
 * ordinary terminate. Each test builds its own X11Session and ProgramUnderTest, so displays and
 * data folders are not shared between tests. Windows are found by caption through the session and
 * driven with xdotool. Results come from ProgramUnderTest::waitForExit, where -1 means the program
 * did not end normally in time.
 */
#include "ProgramUnderTest.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane::test;

namespace {
const QString MainCaptionPattern = QStringLiteral("^View 1  -   Sheet 1   -   Corvane Portable");
}

TEST(StartUpE2E, SecondInstanceExitsAndBringsTheFirstToTheFront)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();

    QProcess* first = program.start();
    const QString window = session.waitForWindow(MainCaptionPattern);
    ASSERT_FALSE(window.isEmpty());
    // The first window must lose the front here, so that its later return can only come from the
    // second start.
    session.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});
    // The window manager updates the active window on its own time; a loaded machine needs patience.
    auto waitForActive = [&](bool wanted) {
        // At most 200 polls of 50 ms, so about ten seconds before giving up.
        for (int i = 0; i < 200 && (session.activeWindow() == window) != wanted; ++i) {
            QThread::msleep(50);
        }
        return (session.activeWindow() == window) == wanted;
    };
    ASSERT_TRUE(waitForActive(false));

    QProcess* second = program.start();
    // The second instance gets 20 seconds to find the first, hand over and end.
    EXPECT_EQ(ProgramUnderTest::waitForExit(second, 20000), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    // Only the first instance's window exists, and it is in front again.
    EXPECT_TRUE(waitForActive(true));
    EXPECT_EQ(session.findWindows(QStringLiteral("Corvane")).size(), 1);
}

TEST(StartUpE2E, UnwritableDataFolderEndsWithTheMessage)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    // A file where the data folder belongs cannot be written in, even by root.
    QFile blocker(program.dataFolder().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QProcess* process = program.start();
    const QString box = session.waitForWindow(QStringLiteral("^Corvane Portable$"));
    ASSERT_FALSE(box.isEmpty());
    // The message box comes before any main window, so no caption starting with View may exist
    // yet.
    EXPECT_TRUE(session.findWindows(QStringLiteral("^View ")).isEmpty());
    session.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    session.run(QStringLiteral("xdotool"),
                {QStringLiteral("key"), QStringLiteral("--window"), box, QStringLiteral("Return")});
    // Once the message is answered the program ends with exit code 1.
    EXPECT_EQ(ProgramUnderTest::waitForExit(process), 1);
}

TEST(StartUpE2E, TerminateEndsWithoutAQuestion)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    QProcess* process = program.start();
    ASSERT_FALSE(session.waitForWindow(MainCaptionPattern).isEmpty());
    // terminate() sends SIGTERM; a normal exit with code 0 within five seconds shows no question
    // held it open.
    process->terminate();
    EXPECT_EQ(ProgramUnderTest::waitForExit(process, 5000), 0);
}
