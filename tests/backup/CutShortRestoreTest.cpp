// A restore killed at every rename of its swap, and as its journal goes: the data folder is put back as it
// was, at the next start or by the next copy into it.
#include "BackupFixture.h"
#include "backup/FolderPaths.h"
#include "backup/StagedCopy.h"
#include "backup/SwapJournal.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr int AtJournalRemoval = -1;

class CutShortRestore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(Killer).isExecutable()) << Killer.toStdString();
        fillDataFolder(backup, 2, 5);
        resetData();
    }

    void resetData()
    {
        QDir(root.file(QStringLiteral("app"))).removeRecursively();
        fillDataFolder(data, 3, 4);
        original = snapshot(data);
    }

    // Runs the restore in a process of its own that dies at the rename given; its exit and what it printed.
    std::pair<QProcess::ExitStatus, QByteArray> restoreDyingAt(int killAt)
    {
        QProcess process;
        process.start(Killer, {data, backup, QString::number(killAt)});
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus(), process.readAllStandardOutput().trimmed()};
    }

    const QString Killer = QStringLiteral(CORVANE_BINARY_DIR "/tests/backup/restore_killer");
    TempFolder root;
    QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    QString backup = root.file(QStringLiteral("usb/Corvane_Data/"));
    FolderSnapshot original;
    PosixFileOps ops;
};

} // namespace

TEST_F(CutShortRestore, EveryCrashDuringTheSwapIsPutBack)
{
    const auto [status, printed] = restoreDyingAt(0);
    ASSERT_EQ(status, QProcess::NormalExit);
    const int renames = printed.toInt();
    ASSERT_GT(renames, 10) << printed.toStdString();
    EXPECT_EQ(readFile(data + QStringLiteral("Keys.dat")), readFile(backup + QStringLiteral("Keys.dat")));

    QList<int> killPoints {AtJournalRemoval};
    for (int rename = 1; rename <= renames; ++rename) {
        killPoints.append(rename);
    }
    for (const int killAt : killPoints) {
        SCOPED_TRACE(killAt);
        resetData();
        ASSERT_EQ(restoreDyingAt(killAt).first, QProcess::CrashExit);
        ASSERT_TRUE(QFileInfo::exists(SwapJournal::pathFor(data)));

        EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::PutBack);

        EXPECT_TRUE(sameTree(snapshot(data), original));
        EXPECT_EQ(namesIn(root.file(QStringLiteral("app"))), QStringList {QStringLiteral("Corvane_Data")})
            << "no journal or working folder is left beside the data folder";
        EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::None);
    }
}

TEST_F(CutShortRestore, TheNextRestorePutsBackTheOneCutShortThenRestores)
{
    ASSERT_EQ(restoreDyingAt(5).first, QProcess::CrashExit);
    const auto [status, printed] = restoreDyingAt(0);
    ASSERT_EQ(status, QProcess::NormalExit) << printed.toStdString();
    EXPECT_EQ(readFile(data + QStringLiteral("Keys.dat")), readFile(backup + QStringLiteral("Keys.dat")));
    EXPECT_EQ(readFile(data + QStringLiteral("Group0/Group.4")), readFile(backup + QStringLiteral("Group0/Group.4")));
    EXPECT_EQ(namesIn(root.file(QStringLiteral("app"))), QStringList {QStringLiteral("Corvane_Data")});
}

TEST_F(CutShortRestore, AJournalCutShortWhileWrittenMeansNoRenameWasMade)
{
    const QString journal = SwapJournal::pathFor(data);
    writeFile(journal, "corvane swap journal 1\nstaging /tmp/x");
    EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::None);
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_TRUE(sameTree(snapshot(data), original));
}

TEST_F(CutShortRestore, AWorkingFolderThatIsALinkIsNotFollowed)
{
    const QString app = root.file(QStringLiteral("app/"));
    const QString precious = root.file(QStringLiteral("precious/"));
    QDir().mkpath(precious);
    writeFile(precious + QStringLiteral("keep.txt"), "not ours");
    ASSERT_TRUE(QFile::link(FolderPaths::withoutSlash(precious), app + QStringLiteral(".Corvane_Data.staging-link")));
    QDir().mkpath(app + QStringLiteral(".Corvane_Data.old-aaaa"));
    writeFile(SwapJournal::pathFor(data),
              "corvane swap journal 1\nstaging " + app.toUtf8() + ".Corvane_Data.staging-link/\nholding " + app.toUtf8()
                  + ".Corvane_Data.old-aaaa/\n");

    EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::PutBack);
    EXPECT_EQ(readFile(precious + QStringLiteral("keep.txt")), QByteArray("not ours"));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral(".Corvane_Data.old-aaaa")));
    EXPECT_TRUE(sameTree(snapshot(data), original));
}
