/*
 * Checks X11Shell's sound playing and its desktop autostart entries. The SoundPlayer fixture
 * writes a shell script named paplay into a temporary bin folder; the script appends its first
 * argument to played.log, so tests aim PATH at that folder (or away from it) and count log lines
 * to learn how often, and with which file, a sound was played. The AutostartFolder fixture points
 * XDG_CONFIG_HOME at a temporary folder, so entries land in its autostart subfolder. Each fixture
 * saves the variable it changes when built and puts it back when destroyed.
 */
#include "platform/x11/X11Shell.h"

#include "TestSupport.h"
#include "WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A sound player on a PATH of the test's choosing: it writes each file it is asked to play into a log.
class SoundPlayer : public ::testing::Test
{
protected:
    // PATH is saved before any test changes it, so the destructor can put it back.
    SoundPlayer()
        : m_savedPath(qgetenv("PATH"))
    {
        // The bin folder is made first so the script has a folder to go in.
        QDir().mkpath(folder.file(QStringLiteral("bin")));
        const QString player = folder.file(QStringLiteral("bin/paplay"));
        // One line per play: the script appends "$1" and a newline to the log, whose path sits
        // inside single quotes.
        writeFile(player, "#!/bin/sh\necho \"$1\" >> '" + log.toUtf8() + "'\n");
        // The owner's execute bit lets the script run as a program found through PATH.
        QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script never reads the sound, so a few bytes are enough for a file that exists.
        writeFile(sound, "RIFF");
    }
    ~SoundPlayer() override { qputenv("PATH", m_savedPath); }

    static void setPath(const QByteArray& path) { qputenv("PATH", path); }

    // Counts newlines, one per play; before the first play there is no log, which counts as 0.
    int played() const { return QFile::exists(log) ? static_cast<int>(readFile(log).count('\n')) : 0; }
    bool waitUntilPlayed(int times) const
    {
        // Plays happen in the background, so this polls played() until the count is reached or the
        // 10000 timeout runs out.
        return waitUntil([&] { return played() >= times; }, 10000);
    }

    TempFolder folder;
    // Declared after folder, so folder is already built when these paths are taken from it.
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
    // With PATH now pointing nowhere, this play can only succeed if the player found for the first
    // capture is reused.
    shell.playSound(sound);
    EXPECT_TRUE(waitUntilPlayed(2));
}

TEST_F(SoundPlayer, TheCaptureNeverWaitsForTheSearchOrThePlayer)
{
    // A PATH whose search takes a while: thousands of folders before the player's.
    QByteArray path;
    // Builds "/nx/0:/nx/1:…:/nx/9999:" so a search must pass 10000 missing folders before reaching
    // bin.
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
    // Only one play is required; the test bounds the calls' time, not how many sounds are heard.
    EXPECT_TRUE(waitUntilPlayed(1));
}

TEST_F(SoundPlayer, AMissingPlayerOrSoundIsNoError)
{
    // A shell with no player on PATH is built, asked to play and destroyed without failing.
    setPath("/nonexistent");
    {
        X11Shell shell;
        shell.playSound(sound);
    }
    setPath(folder.file(QStringLiteral("bin")).toUtf8());
    {
        X11Shell shell;
        // The exact comparison of the log below means this missing file must never reach the
        // player.
        shell.playSound(folder.file(QStringLiteral("missing.wav")));
    }
    X11Shell shell;
    shell.playSound(sound);
    EXPECT_TRUE(waitUntilPlayed(1));
    EXPECT_EQ(readFile(log), sound.toUtf8() + '\n');
}

namespace {

// The autostart folder of a private configuration home.
class AutostartFolder : public ::testing::Test
{
protected:
    // Members, shell included, are built before this body runs, so the variable changes after
    // X11Shell's constructor.
    AutostartFolder()
        : m_saved(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    }
    ~AutostartFolder() override { qputenv("XDG_CONFIG_HOME", m_saved); }

    // The entry the tests expect for the name "Corvane".
    QString entry() const { return folder.file(QStringLiteral("autostart/Corvane.desktop")); }

    TempFolder folder;
    X11Shell shell;

private:
    QByteArray m_saved;
};

} // namespace

TEST_F(AutostartFolder, TheEntryStartsTheProgramAndGoesAgain)
{
    ASSERT_FALSE(shell.isAutostart(QStringLiteral("Corvane")));
    ASSERT_TRUE(shell.setAutostart(true, QStringLiteral("Corvane"), QStringLiteral("/opt/corvane/corvane")));
    EXPECT_TRUE(shell.isAutostart(QStringLiteral("Corvane")));
    const QByteArray text = readFile(entry());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/opt/corvane/corvane\"\n"));
    // Switching autostart off takes an empty program path.
    ASSERT_TRUE(shell.setAutostart(false, QStringLiteral("Corvane"), QString()));
    EXPECT_FALSE(QFile::exists(entry()));
    // Removing an entry that is not there is no failure.
    EXPECT_TRUE(shell.setAutostart(false, QStringLiteral("Corvane"), QString()));
}

TEST_F(AutostartFolder, APathIsQuotedSoTheDesktopRunsExactlyIt)
{
    // Each case pairs a program path with the Exec line expected in the entry.
    const struct
    {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/home/a b/corvane", "Exec=\"/home/a b/corvane\"\n"},
        {"/home/$HOME/`x`/corvane", "Exec=\"/home/\\\\$HOME/\\\\`x\\\\`/corvane\"\n"},
        {"/home/say \"hi\"/corvane", "Exec=\"/home/say \\\\\"hi\\\\\"/corvane\"\n"},
        {"/home/back\\slash/corvane", "Exec=\"/home/back\\\\\\\\slash/corvane\"\n"},
        {"/home/100%/corvane", "Exec=\"/home/100%%/corvane\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Every case rewrites the same entry, so each check reads only that case's text.
        ASSERT_TRUE(shell.setAutostart(true, QStringLiteral("Corvane"), QString::fromUtf8(c.path)));
        EXPECT_TRUE(readFile(entry()).contains(c.exec)) << readFile(entry()).toStdString();
    }
}

TEST_F(AutostartFolder, ALineBreakInThePathWritesNoEntry)
{
    // A line break would let the path begin a line of its own, so setAutostart must refuse and
    // write nothing.
    EXPECT_FALSE(shell.setAutostart(true, QStringLiteral("Corvane"), QStringLiteral("/tmp/x\nExec=/bin/evil")));
    EXPECT_FALSE(QFile::exists(entry()));
}

TEST_F(AutostartFolder, AFolderThatCannotBeMadeIsAFailure)
{
    // A plain file named autostart keeps the folder from being made.
    writeFile(folder.file(QStringLiteral("autostart")), "not a folder");
    EXPECT_FALSE(shell.setAutostart(true, QStringLiteral("Corvane"), QStringLiteral("/opt/corvane/corvane")));
    EXPECT_FALSE(shell.isAutostart(QStringLiteral("Corvane")));
}
