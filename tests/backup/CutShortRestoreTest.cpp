// A restore killed at every rename of its swap, and as its journal goes: the data folder is put back as it
// was, at the next start or by the next copy into it.
#include "BackupFixture.h"
#include "backup/FolderPaths.h"
#include "backup/StagedCopy.h"
#include "backup/SwapJournal.h"
#include "foundation/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A kill point for dying as the journal is removed, rather than at a numbered rename. 0 runs the
// whole restore.
constexpr int AtJournalRemoval = -1;

// Names that a journal of one name per line, or a careless command line, would trip over.
const QStringList HostileNames {QStringLiteral("two\nlines.dat"),
                                QStringLiteral("\n"),
                                QStringLiteral("-rf"),
                                QStringLiteral("new Group0"),
                                QStringLiteral("100%0A.dat"),
                                QString(127, QChar(0xe9)) + QLatin1Char('x')}; // 255 bytes, the longest name

// A name that is no valid text: the copy never takes it, so it must stay where it is.
const QByteArray UnreadableName = "Notes-\xff\xfe.txt";

// Each name is written at the top level and inside Group0. The seed makes data and backup content
// differ, so a restored file can be told from the original.
void addHostileNames(const QString& folder, const QByteArray& seed)
{
    for (const QString& name : HostileNames) {
        writeFile(folder + name, seed + name.toUtf8());
        writeFile(folder + QStringLiteral("Group0/") + name, seed + "clip " + name.toUtf8());
    }
}

// Checks by raw bytes, because the name cannot be held as a QString.
bool unreadableNameIn(const QString& folder)
{
    return ::access((QFile::encodeName(folder) + UnreadableName).constData(), F_OK) == 0;
}

class CutShortRestore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test depends on the helper program that runs a restore and dies at a given point.
        ASSERT_TRUE(QFileInfo(Killer).isExecutable()) << Killer.toStdString();
        // The backup has 2 sheets of 5 clips and the data has 3 of 4, so a restore changes files,
        // adds clips and removes a sheet folder.
        fillDataFolder(backup, 2, 5);
        resetData();
    }

    void resetData()
    {
        // Removes the whole parent folder, so journals and working folders left by a killed
        // restore go too.
        QDir(root.file(QStringLiteral("app"))).removeRecursively();
        fillDataFolder(data, 3, 4);
        if (hostileNames) {
            addHostileNames(data, "data ");
            const int fd = ::open((QFile::encodeName(data) + UnreadableName).constData(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
        // The tree every cut-short restore must be put back to.
        original = snapshot(data);
    }

    void useHostileNames()
    {
        // The flag is set before resetData, so each later reset adds the hostile names to the data
        // as well.
        hostileNames = true;
        addHostileNames(backup, "backup ");
        resetData();
    }

    // Runs the restore in a process of its own that dies at the rename given; its exit and what it printed.
    std::pair<QProcess::ExitStatus, QByteArray> restoreDyingAt(int killAt)
    {
        QProcess process;
        // The helper gets the data folder, the backup folder and the kill point. With 0 it is
        // expected to finish and print how many renames the swap made.
        process.start(Killer, {data, backup, QString::number(killAt)});
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus(), process.readAllStandardOutput().trimmed()};
    }

    // Built next to the tests; the path comes from the build directory.
    const QString Killer = QStringLiteral(CORVANE_BINARY_DIR "/tests/backup/restore_killer");
    TempFolder root;
    QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    QString backup = root.file(QStringLiteral("usb/Corvane_Data/"));
    FolderSnapshot original;
    PosixFileOps ops;
    bool hostileNames = false;
};

// Runs the same crash test with plain names and with hostile ones.
class CutShortRestoreOf : public CutShortRestore, public ::testing::WithParamInterface<bool>
{ };

std::string namesCase(const ::testing::TestParamInfo<bool>& hostile)
{
    return hostile.param ? "HostileNames" : "PlainNames";
}

} // namespace

TEST_P(CutShortRestoreOf, EveryCrashDuringTheSwapIsPutBack)
{
    if (GetParam()) {
        useHostileNames();
    }
    // A full run first, to count the renames of the swap and to check that the restore really
    // copies.
    const auto [status, printed] = restoreDyingAt(0);
    ASSERT_EQ(status, QProcess::NormalExit);
    const int renames = printed.toInt();
    ASSERT_GT(renames, 10) << printed.toStdString();
    EXPECT_EQ(readFile(data + QStringLiteral("Keys.dat")), readFile(backup + QStringLiteral("Keys.dat")));
    // The hostile names must arrive under their exact names, at the top level and inside Group0.
    for (const QString& name : hostileNames ? HostileNames : QStringList()) {
        EXPECT_EQ(readFile(data + name), readFile(backup + name)) << name.toStdString();
        EXPECT_EQ(readFile(data + QStringLiteral("Group0/") + name),
                  readFile(backup + QStringLiteral("Group0/") + name));
    }
    EXPECT_EQ(unreadableNameIn(data), hostileNames) << "a name the copy cannot take stays where it was";

    // Every rename from the first to the last, plus the removal of the journal.
    QList<int> killPoints {AtJournalRemoval};
    for (int rename = 1; rename <= renames; ++rename) {
        killPoints.append(rename);
    }
    for (const int killAt : killPoints) {
        SCOPED_TRACE(killAt);
        // Each kill point starts from fresh data, so one crash does not leave anything for the
        // next.
        resetData();
        ASSERT_EQ(restoreDyingAt(killAt).first, QProcess::CrashExit);
        // The crash must leave the journal behind; the put-back relies on it.
        ASSERT_TRUE(QFileInfo::exists(SwapJournal::pathFor(data)));

        EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::PutBack);

        EXPECT_TRUE(sameTree(snapshot(data), original));
        EXPECT_EQ(unreadableNameIn(data), hostileNames);
        EXPECT_EQ(namesIn(root.file(QStringLiteral("app"))), QStringList {QStringLiteral("Corvane_Data")})
            << "no journal or working folder is left beside the data folder";
        // A second put-back finds nothing to do, so the repair can be run again without harm.
        EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, CutShortRestoreOf, ::testing::Values(false, true), namesCase);

TEST_F(CutShortRestore, ABackupFolderWhoseOwnSwapWasCutShortIsNotRestoredFrom)
{
    // A backup into the backup folder dies half-way through its swap: the folder holds parts of two backups.
    const QString newer = root.file(QStringLiteral("newer/Corvane_Data/"));
    fillDataFolder(newer, 1, 2);
    QProcess process;
    // The helper restores the newer folder into the backup folder and dies at rename 7. This
    // leaves the backup folder half swapped, with its journal.
    process.start(Killer, {backup, newer, QStringLiteral("7")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit);
    const FolderSnapshot halfSwapped = snapshot(backup);

    OperationServices services;
    ScriptedQuestions& questions = services.questions;
    // The data folder is also the default folder here, and the sheet is 0.
    BackupOperations operations(services.ops, services.files, questions, services.runner, {data, data, 0});
    EXPECT_FALSE(operations.restore(backup).done());
    ASSERT_EQ(questions.warnings.size(), 1);
    EXPECT_TRUE(questions.warnings.first().startsWith(QStringLiteral("A backup into %1 was cut short").arg(backup)))
        << questions.warnings.first().toStdString();
    EXPECT_TRUE(services.runner.messages.isEmpty());
    EXPECT_TRUE(sameTree(snapshot(data), original));
    // A restore only reads from its source, so the half-swapped state stays for the next backup to
    // put back.
    EXPECT_TRUE(sameTree(snapshot(backup), halfSwapped)) << "the source of a restore is never written to";

    // A new backup into it puts the cut-short one back first; then it is a whole backup again.
    ASSERT_TRUE(operations.backup(backup).done()) << questions.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(operations.restore(backup).done());
}

TEST_F(CutShortRestore, TheNextRestorePutsBackTheOneCutShortThenRestores)
{
    // The crash at rename 5 leaves a journal. The next full restore has to put that back first and
    // then restore on top of it.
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
    // A journal whose last line has no newline counts as cut short while being written. The test
    // expects it to be removed and the data left as it is.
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
    // The staging entry is a link to an unrelated folder. withoutSlash makes the link itself, not
    // a path inside it.
    ASSERT_TRUE(QFile::link(FolderPaths::withoutSlash(precious), app + QStringLiteral(".Corvane_Data.staging-link")));
    QDir().mkpath(app + QStringLiteral(".Corvane_Data.old-aaaa"));
    // This journal is whole, with each line ending in a newline. It names the link as staging and
    // an empty folder as holding.
    writeFile(SwapJournal::pathFor(data),
              "corvane swap journal 1\nstaging " + app.toUtf8() + ".Corvane_Data.staging-link/\nholding " + app.toUtf8()
                  + ".Corvane_Data.old-aaaa/\n");

    EXPECT_EQ(StagedCopy::putBackCutShort(ops, data), StagedCopy::CutShort::PutBack);
    // The put-back removed the link without deleting what it points at.
    EXPECT_EQ(readFile(precious + QStringLiteral("keep.txt")), QByteArray("not ours"));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral(".Corvane_Data.old-aaaa")));
    EXPECT_TRUE(sameTree(snapshot(data), original));
}
