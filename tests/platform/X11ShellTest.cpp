#include "platform/x11/X11Shell.h"

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A sound player on a PATH of the test's choosing: it writes each file it is asked to play into a log.
class SoundPlayer : public ::testing::Test
{
protected:
    SoundPlayer()
        : m_savedPath(qgetenv("PATH"))
    {
        QDir().mkpath(folder.file(QStringLiteral("bin")));
        const QString player = folder.file(QStringLiteral("bin/paplay"));
        writeFile(player, "#!/bin/sh\necho \"$1\" >> '" + log.toUtf8() + "'\n");
        QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(sound, "RIFF");
    }
    ~SoundPlayer() override { qputenv("PATH", m_savedPath); }

    static void setPath(const QByteArray& path) { qputenv("PATH", path); }

    int played() const { return QFile::exists(log) ? static_cast<int>(readFile(log).count('\n')) : 0; }
    bool waitUntilPlayed(int times) const
    {
        const QDeadlineTimer deadline(10000);
        while (played() < times && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        return played() >= times;
    }

    TempFolder folder;
    const QString log = folder.file(QStringLiteral("played.log"));
    const QString sound = folder.file(QStringLiteral("ping.wav"));

private:
    QByteArray m_savedPath;
};

} // namespace

TEST_F(SoundPlayer, ThePlayerIsLookedForOnce)
{
    setPath(folder.file(QStringLiteral("bin")).toUtf8());
    X11Shell shell;
    shell.playSound(sound);
    ASSERT_TRUE(waitUntilPlayed(1));
    EXPECT_EQ(readFile(log), sound.toUtf8() + '\n');

    // The PATH is not searched again for the next capture.
    setPath("/nonexistent");
    shell.playSound(sound);
    EXPECT_TRUE(waitUntilPlayed(2));
}

TEST_F(SoundPlayer, TheCaptureNeverWaitsForTheSearchOrThePlayer)
{
    // A PATH whose search takes a while: thousands of folders before the player's.
    QByteArray path;
    for (int i = 0; i < 10000; ++i) {
        path += "/nx/" + QByteArray::number(i) + ':';
    }
    setPath(path + folder.file(QStringLiteral("bin")).toUtf8());
    X11Shell shell;
    QElapsedTimer timer;
    timer.start();
    for (int capture = 0; capture < 20; ++capture) {
        shell.playSound(sound);
    }
    // Each search alone takes longer than this whole burst may.
    EXPECT_LT(timer.elapsed(), 50);
    EXPECT_TRUE(waitUntilPlayed(1));
}

TEST_F(SoundPlayer, AMissingPlayerOrSoundIsNoError)
{
    setPath("/nonexistent");
    {
        X11Shell shell;
        shell.playSound(sound);
    }
    setPath(folder.file(QStringLiteral("bin")).toUtf8());
    {
        X11Shell shell;
        shell.playSound(folder.file(QStringLiteral("missing.wav")));
    }
    X11Shell shell;
    shell.playSound(sound);
    EXPECT_TRUE(waitUntilPlayed(1));
    EXPECT_EQ(readFile(log), sound.toUtf8() + '\n');
}
