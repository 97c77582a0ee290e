// A copy that fails at its first, a middle or its last file leaves both folders byte for byte as they were.

#include "BackupFixture.h"
#include "backup/BackupOperations.h"
#include "foundation/DataFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Every combination of the three enums is one parametrised case: 3 operations × 4 faults × 3
// positions = 36.
enum class Operation { Backup, Restore, Move };
enum class Fault { UnreadableFile, FullPort, FullDisk, CorruptCopy };
enum class Position { First, Middle, Last };

struct FaultCase
{
    Operation operation;
    Fault fault;
    Position position;
};

// The name joins the three enum names, e.g. Restore, FullDisk, Middle gives RestoreFullDiskMiddle;
// each array must follow its enum's order.
std::string caseName(const ::testing::TestParamInfo<FaultCase>& info)
{
    static const char* operations[] = {"Backup", "Restore", "Move"};
    static const char* faults[] = {"UnreadableFile", "FullPort", "FullDisk", "CorruptCopy"};
    static const char* positions[] = {"First", "Middle", "Last"};
    return std::string(operations[int(info.param.operation)]) + faults[int(info.param.fault)]
        + positions[int(info.param.position)];
}

// Counts only regular files: snapshot keys ending in "/" are folders and those ending in "@" are
// symbolic links.
int countFiles(const QString& folder)
{
    int files = 0;
    const FolderSnapshot entries = snapshot(folder);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!it.key().endsWith(QLatin1Char('/')) && !it.key().endsWith(QLatin1Char('@'))) {
            ++files;
        }
    }
    return files;
}

class BackupFault : public ::testing::TestWithParam<FaultCase>, protected OperationServices
{
protected:
    TempFolder root;
};

TEST_P(BackupFault, LeavesBothFoldersAsTheyWere)
{
    const FaultCase c = GetParam();
    const bool onDisk = c.fault == Fault::FullDisk;
    // The folder the copy goes into lies on the small file system when the disk is to fill up.
    const QString mount = root.file(QStringLiteral("small"));
    std::optional<SmallFileSystem> small;
    if (onDisk) {
        // An 8 MiB tmpfs; without the right to mount, the whole case is skipped.
        small.emplace(mount, 8 * 1024 * 1024);
        if (!small->mounted()) {
            GTEST_SKIP() << "no right to mount a small file system here";
        }
    }
    const QString defaultFolder = root.file(QStringLiteral("app/Corvane_Data/"));
    // Only a restore copies into the data folder; backup and move copy out of it into the other
    // folder.
    const bool targetIsData = c.operation == Operation::Restore;
    const QString targetBase = onDisk ? mount + QLatin1Char('/') : root.file(QStringLiteral("elsewhere/"));
    // For a full-disk restore the data folder itself lies on the small file system; in every other
    // case it is the default folder, and for backup and move the other folder lies under the
    // target base.
    const QString data = targetIsData && onDisk ? targetBase + QStringLiteral("Corvane_Data/") : defaultFolder;
    const QString other = targetIsData ? root.file(QStringLiteral("backup/Corvane_Data/"))
                                       : targetBase + QStringLiteral("Corvane_Data/");
    fillDataFolder(data, 3, 4);
    // The other folder holds an older copy, which must survive a failed backup or move untouched.
    fillDataFolder(other, 2, 2);
    // The empty FullDone.chk in the other folder is the file a restore does not copy, which the
    // count below relies on.
    writeFile(other + QStringLiteral("FullDone.chk"), {});
    // The default folder exists in every case, so its parent can be snapshotted even when the data
    // lives on the small mount.
    QDir().mkpath(defaultFolder);

    const QString source = targetIsData ? other : data;
    const QString target = targetIsData ? data : other;
    // Worked count: the data folder filled with 3 sheets of 4 clips holds 67 files, so a backup
    // makes 67 copies; the other folder holds 43 files plus the mark, so a restore makes 44 − 1 =
    // 43.
    const int copies = countFiles(source) - (targetIsData ? 1 : 0); // a restore leaves the mark behind
    // The index of the failing copy: for a backup First is 0, Middle 67 / 2 = 33 and Last 66.
    const int at = c.position == Position::First ? 0 : c.position == Position::Middle ? copies / 2 : copies - 1;
    // The prefix limits the unreadable-file fault to reads under the source folder.
    ops.sourcePrefix = source;
    ops.faultAt = at;
    if (c.fault == Fault::UnreadableFile) {
        ops.fault = FaultyFileOps::Fault::UnreadableSource;
    } else if (c.fault == Fault::FullPort) {
        ops.fault = FaultyFileOps::Fault::FullTarget;
    } else if (c.fault == Fault::CorruptCopy) {
        ops.fault = FaultyFileOps::Fault::CorruptCopy;
    } else {
        // A full disk injects no fault into the file operations: the small file system is filled
        // just before the copy at that index is created, so the real device fails the write.
        ops.beforeCopy = [&](int index) {
            if (index == at) {
                small->fillUp();
            }
        };
    }

    const FolderSnapshot sourceBefore = snapshot(source);
    const FolderSnapshot targetBefore = snapshot(target);
    // The parent of the default folder is compared too, so files written beside the data folder
    // are caught.
    const FolderSnapshot defaultBefore = snapshot(root.file(QStringLiteral("app")));
    // Names next to the target are taken before the operation, to find a working folder left
    // behind afterwards.
    const QStringList besideTarget = namesIn(QFileInfo(QDir::cleanPath(target)).path());

    BackupOperations operations(ops, files, questions, runner, {data, defaultFolder, 1});
    OperationOutcome outcome;
    switch (c.operation) {
    case Operation::Backup:
        outcome = operations.backup(other);
        break;
    case Operation::Restore:
        outcome = operations.restore(other);
        break;
    case Operation::Move:
        outcome = operations.move(other);
        break;
    }

    if (onDisk) {
        // The filler lies beside the target folder on the mount and was not there when its names
        // were listed, so it must go before that listing is compared.
        QFile::remove(mount + QStringLiteral("/filler"));
    }
    EXPECT_EQ(outcome.status, OperationOutcome::Status::Failed);
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("Complete"))) << outcome.message.toStdString();
    // Both FullPort and FullDisk expect the out-of-space text: FailingWriteFile returns it, and a
    // full real device reports it as its system error.
    const QString reason = c.fault == Fault::UnreadableFile ? QStringLiteral("cannot be read")
        : c.fault == Fault::CorruptCopy                     ? QStringLiteral("does not match the original")
                                                            : QStringLiteral("No space left on device");
    EXPECT_TRUE(outcome.message.contains(reason)) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("Nothing was changed."))) << outcome.message.toStdString();
    // A failed operation must not ask the program to reload its data.
    EXPECT_FALSE(outcome.reload);
    EXPECT_TRUE(sameTree(snapshot(source), sourceBefore));
    EXPECT_TRUE(sameTree(snapshot(target), targetBefore));
    EXPECT_TRUE(sameTree(snapshot(root.file(QStringLiteral("app"))), defaultBefore))
        << "Data.dir or Backup.fdr written";
    EXPECT_EQ(namesIn(QFileInfo(QDir::cleanPath(target)).path()), besideTarget) << "a working folder was left";
}

// Builds the 36 cases in enum order, which caseName's arrays also follow.
std::vector<FaultCase> allCases()
{
    std::vector<FaultCase> cases;
    for (Operation operation : {Operation::Backup, Operation::Restore, Operation::Move}) {
        for (Fault fault : {Fault::UnreadableFile, Fault::FullPort, Fault::FullDisk, Fault::CorruptCopy}) {
            for (Position position : {Position::First, Position::Middle, Position::Last}) {
                cases.push_back({operation, fault, position});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, BackupFault, ::testing::ValuesIn(allCases()), caseName);

} // namespace
