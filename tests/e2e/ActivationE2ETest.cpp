#include "ProgramUnderTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane::test;

namespace {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

void setOption(const QString& file, int offset, std::int16_t value)
{
    QFile options(file);
    ASSERT_TRUE(options.open(QIODevice::ReadWrite));
    ASSERT_TRUE(options.seek(offset));
    options.write(reinterpret_cast<const char*>(&value), 2);
}

} // namespace

TEST(ActivationE2E, TheActivationKeyBringsTheWindowUpSendsItAwayAndBringsItBack)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    const QString options = program.dataFolder() + QStringLiteral("ClipHollin.def");
    setOption(options, 23, 75); // HotKeyCode: the letter K
    setOption(options, 202, 3); // HotKeyModifier: Ctrl + Alt

    program.start();
    const QString mainWindow = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(mainWindow.isEmpty());

    QTemporaryDir folder;
    QProcess target;
    target.setProcessEnvironment(session.environment());
    target.start(QStringLiteral("python3"),
                 {QStringLiteral(ACTIVATION_TARGET),
                  folder.filePath(QStringLiteral("text")),
                  QStringLiteral("Working program")});
    const QString working = session.waitForWindow(QStringLiteral("^Working program$"));
    ASSERT_FALSE(working.isEmpty());
    ASSERT_TRUE(session.activate(working));

    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+k")});
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == mainWindow; }));

    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+k")});
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() != mainWindow; }));

    // Sent away, it is minimised; the key restores it and brings it forward again.
    EXPECT_TRUE(waitUntil([&] {
        return session.run(QStringLiteral("xprop"), {QStringLiteral("-id"), mainWindow, QStringLiteral("WM_STATE")})
            .contains(QStringLiteral("Iconic"));
    }));
    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+k")});
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == mainWindow; }));

    target.terminate();
    target.waitForFinished(3000);
}
