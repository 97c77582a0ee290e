/*
 * Tests that drive BackupOperations through backup, restore, move and useFolder on real temporary
 * folders and compare whole trees before and after. The fixture mixes in OperationServices, so
 * each test reaches the fault-injecting file operations, the scripted answers and the in-line copy
 * runner as members, and sets them before it builds an operation. Every test starts from a filled
 * data folder that is also the default folder, so no redirection file exists until a test makes
 * one. The last test checks DataFolderWriters on its own: the order in which writers are released
 * and resumed when one refuses.
 */
#include "backup/BackupOperations.h"

#include "BackupFixture.h"
#include "backup/DataFolderWriters.h"
#include "foundation/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The OperationServices base gives each test its own ops, questions and runner. A test changes
// their fields, such as fault, kind or overwrite, before calling operations().
class BackupOperationsTest : public ::testing::Test, protected OperationServices
{
protected:
    void SetUp() override
    {
        // Three sheets of four clips. Later tests rely on Group0 to Group2 existing and on Group1
        // holding a Thumb.3.
        fillDataFolder(data, 3, 4);
        // The data folder and the default folder are the same path, so this only makes sure the
        // folder exists. Tests that want a redirection change the data folder themselves.
        QDir().mkpath(defaultFolder);
    }

    // Builds a new operation on each call, so whatever the questions and ops hold at that moment
    // is used. The sheet argument picks the folder that BackupKind::ThisSheet works on: with 1,
    // the tests expect only Group1 to be touched.
    BackupOperations operations(int sheet = 1)
    {
        return BackupOperations(ops, files, questions, runner, {data, defaultFolder, sheet});
    }

    // Takes the snapshot by value, so the caller's snapshot is left unchanged.
    FolderSnapshot withoutFile(FolderSnapshot entries, const QString& name)
    {
        entries.remove(name);
        return entries;
    }

    // root must be declared before the paths below, because members are initialised in declaration
    // order and they are built from it. data copies defaultFolder for the same reason.
    TempFolder root;
    // The trailing slash matters: tests join entry names straight onto these paths.
    QString defaultFolder = root.file(QStringLiteral("app/Corvane_Data/"));
    QString data = defaultFolder;
    QString backupFolder = root.file(QStringLiteral("usb/Corvane_Data/"));
};

TEST_F(BackupOperationsTest, AllDataRoundTripRestoresEveryFileIdentically)
{
    const FolderSnapshot original = snapshot(data);
    const OperationOutcome backedUp = operations().backup(backupFolder);
    ASSERT_TRUE(backedUp.done()) << backedUp.message.toStdString();
    EXPECT_EQ(backedUp.message, QStringLiteral("Backup Complete !"));
    EXPECT_TRUE(questions.asked.isEmpty()) << "a first backup asks nothing";
    // An empty FullDone.chk in the backup marks a whole backup.
    EXPECT_EQ(readFile(backupFolder + QStringLiteral("FullDone.chk")), QByteArray());
    // Backup.fdr records where the last backup went, as a cleaned path, which drops the trailing
    // slash.
    EXPECT_EQ(readFile(data + QStringLiteral("Backup.fdr")), QDir::cleanPath(backupFolder).toUtf8());

    // Everything the data folder held is in the backup, and only that and the mark.
    const FolderSnapshot afterBackup = snapshot(data);
    // Both marks are taken out, so the two trees must match entry for entry.
    EXPECT_TRUE(sameTree(withoutFile(snapshot(backupFolder), QStringLiteral("FullDone.chk")),
                         withoutFile(afterBackup, QStringLiteral("Backup.fdr"))));

    // The data is lost; the backup brings every file back.
    QDir(data).removeRecursively();
    // An empty data folder counts as no data, so the restore asks only what to restore and not
    // whether to overwrite.
    QDir().mkpath(data);
    const OperationOutcome restored = operations().restore(backupFolder);
    ASSERT_TRUE(restored.done()) << restored.message.toStdString();
    EXPECT_EQ(restored.message, QStringLiteral("Restore Complete !"));
    EXPECT_TRUE(restored.reload);
    EXPECT_TRUE(restored.dropKeys) << "the restored Keys.dat may hold other keys";
    EXPECT_TRUE(restored.reopenPlanner);
    EXPECT_EQ(questions.asked, QStringList {QStringLiteral("Restore What?")})
        << "an empty data folder is not asked about";
    EXPECT_TRUE(sameTree(withoutFile(snapshot(data), QStringLiteral("Backup.fdr")), original));
    EXPECT_EQ(readFile(data + QStringLiteral("Backup.fdr")), QDir::cleanPath(backupFolder).toUtf8());
    // The data folder is the default folder here, so a restore must not leave a redirection in it.
    EXPECT_FALSE(QFileInfo::exists(defaultFolder + QStringLiteral("Data.dir")));
}

TEST_F(BackupOperationsTest, SecondBackupAsksWhatAndReplacesOnlyThatSheet)
{
    // The first backup fills the folder, so the next one finds data there and asks before it
    // overwrites.
    ASSERT_TRUE(operations().backup(backupFolder).done());
    // The data changes: sheet 1 and sheet 2 and a setting.
    writeFile(data + QStringLiteral("Group1/Group.0"), "new sheet one clip");
    QFile::remove(data + QStringLiteral("Group1/Thumb.3"));
    writeFile(data + QStringLiteral("Group2/Group.0"), "new sheet two clip");
    writeFile(data + QStringLiteral("ClipHollin.def"), "new options");
    // Taken after the data changed but before the sheet backup, so it still holds the old Group1
    // and Group2.
    const FolderSnapshot before = snapshot(backupFolder);

    questions.kind = BackupKind::ThisSheet;
    const OperationOutcome outcome = operations(1).backup(backupFolder);
    ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    EXPECT_EQ(questions.asked.first(), QStringLiteral("Backup What?"));
    // The kind question comes first and the overwrite question last.
    EXPECT_TRUE(questions.asked.last().startsWith(QStringLiteral("The backup folder already contains data files !")));

    // Sheet 1 and the settings file carry their new content. The Group2 change does not, and the
    // Backup.fdr that the first backup wrote into the data folder now appears in the backup too.
    FolderSnapshot expected = before;
    expected[QStringLiteral("Group1/Group.0")] = "new sheet one clip";
    expected.remove(QStringLiteral("Group1/Thumb.3"));
    expected[QStringLiteral("ClipHollin.def")] = "new options";
    expected[QStringLiteral("Backup.fdr")] = readFile(data + QStringLiteral("Backup.fdr"));
    EXPECT_TRUE(sameTree(snapshot(backupFolder), expected)) << "sheet two and the mark stay as they were";
}

TEST_F(BackupOperationsTest, SheetRestoreLeavesTheSettingsAlone)
{
    ASSERT_TRUE(operations().backup(backupFolder).done());
    writeFile(data + QStringLiteral("Group1/Group.0"), "changed clip");
    writeFile(data + QStringLiteral("Group1/Group.77"), "clip made after the backup");
    writeFile(data + QStringLiteral("ClipHollin.def"), "options of today");
    writeFile(data + QStringLiteral("Group2/Group.0"), "changed other sheet");
    // The expected tree is today's data with only Group1 taken back to the backup's state. That is
    // why Group.77, which is not in the backup, is removed from it.
    FolderSnapshot expected = snapshot(data);
    expected[QStringLiteral("Group1/Group.0")] = readFile(backupFolder + QStringLiteral("Group1/Group.0"));
    expected.remove(QStringLiteral("Group1/Group.77"));

    questions.kind = BackupKind::ThisSheet;
    const OperationOutcome outcome = operations(1).restore(backupFolder);
    ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    EXPECT_FALSE(outcome.dropKeys);
    EXPECT_FALSE(outcome.reopenPlanner);
    // Backup.fdr is read only after the restore, because the restore rewrites it.
    expected[QStringLiteral("Backup.fdr")] = readFile(data + QStringLiteral("Backup.fdr"));
    EXPECT_TRUE(sameTree(snapshot(data), expected));
}

TEST_F(BackupOperationsTest, HotKeyAndPlannerKindsTouchOnlyTheirFolders)
{
    ASSERT_TRUE(operations().backup(backupFolder).done());
    // The whole hot-key folder goes, so the restore has to recreate it from the backup.
    QDir(data + QStringLiteral("Group21")).removeRecursively();
    writeFile(data + QStringLiteral("Group97/YP2026.dat"), "planner of today");
    writeFile(data + QStringLiteral("Group0/Group.0"), "sheet of today");
    const FolderSnapshot before = snapshot(data);

    questions.kind = BackupKind::HotKeyAndMacro;
    ASSERT_TRUE(operations().restore(backupFolder).done());
    FolderSnapshot afterHotKeys = snapshot(data);
    EXPECT_EQ(afterHotKeys.value(QStringLiteral("Group21/Macros.dat")),
              readFile(backupFolder + QStringLiteral("Group21/Macros.dat")));

    questions.kind = BackupKind::YearPlanner;
    const OperationOutcome planner = operations().restore(backupFolder);
    ASSERT_TRUE(planner.done());
    EXPECT_TRUE(planner.reopenPlanner);
    const FolderSnapshot after = snapshot(data);
    EXPECT_EQ(after.value(QStringLiteral("Group97/YP2026.dat")),
              readFile(backupFolder + QStringLiteral("Group97/YP2026.dat")));
    // A planner restore leaves sheet folders and settings as they are today.
    EXPECT_EQ(after.value(QStringLiteral("Group0/Group.0")), QByteArray("sheet of today"));
    EXPECT_EQ(after.value(QStringLiteral("ClipHollin.def")), before.value(QStringLiteral("ClipHollin.def")));
}

TEST_F(BackupOperationsTest, MoveCarriesEverythingAndLeavesUnknownItemsWithAWord)
{
    // A folder the program does not know: a move must leave it behind and name it in its message.
    QDir().mkpath(data + QStringLiteral("My notes"));
    writeFile(data + QStringLiteral("My notes/todo.txt"), "mine");
    const FolderSnapshot original = snapshot(data);
    const QString target = root.file(QStringLiteral("home/Corvane_Data/"));

    const OperationOutcome outcome = operations().move(target);
    ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Move Complete !")));
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("My notes"))) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.reload);
    EXPECT_EQ(outcome.dataFolder, target);
    EXPECT_EQ(readFile(defaultFolder + QStringLiteral("Data.dir")), target.toUtf8());

    FolderSnapshot moved = original;
    // Snapshot keys for folders end in a slash, so the folder and its file are two entries to
    // drop.
    moved.remove(QStringLiteral("My notes/"));
    moved.remove(QStringLiteral("My notes/todo.txt"));
    EXPECT_TRUE(sameTree(snapshot(target), moved));
    // The old folder keeps only what is not the program's, and the redirection.
    EXPECT_TRUE(sameTree(snapshot(data),
                         {{QStringLiteral("Data.dir"), target.toUtf8()},
                          {QStringLiteral("My notes/"), {}},
                          {QStringLiteral("My notes/todo.txt"), "mine"}}));

    // Moving back to the default folder removes the redirection.
    BackupOperations back(ops, files, questions, runner, {target, defaultFolder, 1});
    const OperationOutcome returned = back.move(defaultFolder);
    ASSERT_TRUE(returned.done()) << returned.message.toStdString();
    EXPECT_TRUE(questions.asked.isEmpty()) << "the redirection alone is no data to ask about";
    EXPECT_FALSE(QFileInfo::exists(defaultFolder + QStringLiteral("Data.dir")));
    // The original tree includes My notes, which never left the default folder, so the default
    // folder ends up whole again.
    EXPECT_TRUE(sameTree(snapshot(defaultFolder), original));
}

TEST_F(BackupOperationsTest, TheOriginalFolderKeepsItsRedirectionThroughABackupAndARestore)
{
    // The data lives on a stick; the default folder holds the redirection to it and an older copy of the data.
    const QString stick = root.file(QStringLiteral("stick/Corvane_Data/"));
    fillDataFolder(stick, 2, 2);
    // Writes the redirection directly, without running a move, so the stick becomes the data
    // folder while the default folder keeps its own older copy.
    BackupOperations::rewriteDataDir(files, defaultFolder, stick);
    const QByteArray redirection = readFile(defaultFolder + QStringLiteral("Data.dir"));
    ASSERT_EQ(redirection, stick.toUtf8());
    BackupOperations operations(ops, files, questions, runner, {stick, defaultFolder, 1});

    // The backup target is the default folder, which holds the redirection and older data. Its
    // data is replaced, but Data.dir must survive or the next start would lose the stick.
    const OperationOutcome backedUp = operations.backup(defaultFolder);
    ASSERT_TRUE(backedUp.done()) << backedUp.message.toStdString();
    EXPECT_EQ(readFile(defaultFolder + QStringLiteral("Data.dir")), redirection) << "the next start finds the stick";
    // Expected: exactly the stick's files, minus its Backup.fdr, plus the kept redirection and the
    // whole-backup mark.
    FolderSnapshot expected = withoutFile(snapshot(stick), QStringLiteral("Backup.fdr"));
    expected.insert(QStringLiteral("Data.dir"), redirection);
    expected.insert(QStringLiteral("FullDone.chk"), {});
    EXPECT_TRUE(sameTree(snapshot(defaultFolder), expected));

    // The backup in the default folder brings no redirection into the data folder it is restored into.
    const OperationOutcome restored = operations.restore(defaultFolder);
    ASSERT_TRUE(restored.done()) << restored.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stick + QStringLiteral("Data.dir")));
    EXPECT_EQ(readFile(defaultFolder + QStringLiteral("Data.dir")), redirection);
}

TEST_F(BackupOperationsTest, UseFolderSwitchesWithoutCopying)
{
    const QString other = root.file(QStringLiteral("other/Corvane_Data/"));
    fillDataFolder(other, 1, 1);
    const FolderSnapshot dataBefore = snapshot(data);
    const FolderSnapshot otherBefore = snapshot(other);
    // useFolder copies nothing. It only writes the redirection into the default folder, which is
    // the data folder here.
    const OperationOutcome outcome = operations().useFolder(other);
    ASSERT_TRUE(outcome.done());
    EXPECT_TRUE(outcome.reload);
    EXPECT_EQ(readFile(defaultFolder + QStringLiteral("Data.dir")), other.toUtf8());
    FolderSnapshot expected = dataBefore;
    expected.insert(QStringLiteral("Data.dir"), other.toUtf8());
    EXPECT_TRUE(sameTree(snapshot(data), expected));
    EXPECT_TRUE(sameTree(snapshot(other), otherBefore));
}

TEST_F(BackupOperationsTest, CancelledQuestionsChangeNothing)
{
    ASSERT_TRUE(operations().backup(backupFolder).done());
    writeFile(data + QStringLiteral("Group0/Group.0"), "changed");
    const FolderSnapshot dataBefore = snapshot(data);
    const FolderSnapshot backupBefore = snapshot(backupFolder);

    // No kind chosen cancels both a backup and a restore.
    questions.kind = std::nullopt;
    EXPECT_EQ(operations().backup(backupFolder).status, OperationOutcome::Status::Cancelled);
    EXPECT_EQ(operations().restore(backupFolder).status, OperationOutcome::Status::Cancelled);
    questions.kind = BackupKind::AllData;
    // Refusing to overwrite cancels each operation whose target already holds data. The backup
    // folder does, from the first backup.
    questions.overwrite = false;
    EXPECT_EQ(operations().backup(backupFolder).status, OperationOutcome::Status::Cancelled);
    EXPECT_EQ(operations().restore(backupFolder).status, OperationOutcome::Status::Cancelled);
    EXPECT_EQ(operations().move(backupFolder).status, OperationOutcome::Status::Cancelled);
    // The one message comes from the first backup. None of the five cancelled calls reached the
    // runner.
    EXPECT_TRUE(runner.messages.size() == 1) << "no copy after a cancel";
    EXPECT_TRUE(sameTree(snapshot(data), dataBefore));
    EXPECT_TRUE(sameTree(snapshot(backupFolder), backupBefore));
}

TEST_F(BackupOperationsTest, StopLeavesTheOldDataUntouched)
{
    ASSERT_TRUE(operations().backup(backupFolder).done());
    writeFile(data + QStringLiteral("Group0/Group.0"), "changed");
    const FolderSnapshot dataBefore = snapshot(data);
    const FolderSnapshot backupBefore = snapshot(backupFolder);
    int copies = 0;
    // runner.progress is set only while the runner's job runs, so the hook can press Stop from
    // inside the copy. The fifth file triggers it.
    ops.beforeCopy = [&](int) {
        if (++copies == 5) {
            runner.progress->stopRequested = true;
        }
    };
    const OperationOutcome outcome = operations().backup(backupFolder);
    EXPECT_EQ(outcome.status, OperationOutcome::Status::Cancelled);
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("Complete")));
    EXPECT_TRUE(sameTree(snapshot(data), dataBefore));
    EXPECT_TRUE(sameTree(snapshot(backupFolder), backupBefore));
    // No staging or holding folder is left next to the backup folder after the stop.
    EXPECT_EQ(namesIn(root.file(QStringLiteral("usb"))), QStringList {QStringLiteral("Corvane_Data")});
}

TEST_F(BackupOperationsTest, ALargeFileChangedOnItsWayIsCaught)
{
    // The picture clip is larger than what the copy keeps in memory: it is compared chunk by chunk.
    ops.fault = FaultyFileOps::Fault::CorruptCopy;
    ops.faultName = QStringLiteral("Clip3.img");
    const FolderSnapshot before = snapshot(data);
    const OperationOutcome outcome = operations().backup(backupFolder);
    EXPECT_EQ(outcome.status, OperationOutcome::Status::Failed);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("Clips/Clip3.img does not match the original.")))
        << outcome.message.toStdString();
    EXPECT_TRUE(sameTree(snapshot(data), before));
    EXPECT_EQ(namesIn(root.file(QStringLiteral("usb"))), QStringList {QStringLiteral("Corvane_Data")});
    // The backup folder exists but is empty: the failed copy leaves nothing in it.
    EXPECT_EQ(namesIn(backupFolder), QStringList()) << "the new folder stays empty";
}

TEST_F(BackupOperationsTest, FolderWithoutWriteAccessIsRefused)
{
    const QString locked = root.file(QStringLiteral("locked"));
    std::optional<SmallFileSystem> readOnly;
    // Permissions do not hold back a process whose effective user id is 0, so that case uses a
    // read-only mount of 1 MiB instead.
    if (::geteuid() == 0) {
        // Permissions do not stop the superuser; a read-only file system does.
        readOnly.emplace(locked, 1024 * 1024, true);
        if (!readOnly->mounted()) {
            GTEST_SKIP() << "running as root without the right to mount";
        }
    } else {
        QDir().mkpath(locked);
        // Read and search without write, so the folder can be listed but nothing can be created in
        // it.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    const FolderSnapshot dataBefore = snapshot(data);
    const QString target = locked + QStringLiteral("/Corvane_Data/");
    EXPECT_FALSE(operations().backup(target).done());
    EXPECT_FALSE(operations().move(target).done());
    EXPECT_FALSE(operations().useFolder(target).done());
    // One identical warning each for backup, move and useFolder.
    EXPECT_EQ(questions.warnings, QStringList(3, QStringLiteral("You do not have write access to this folder.")));
    EXPECT_TRUE(sameTree(snapshot(data), dataBefore));
    EXPECT_FALSE(QFileInfo::exists(defaultFolder + QStringLiteral("Data.dir")));
    // Gives write access back so the temporary folder can be removed afterwards.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(BackupOperationsTest, UnexpectedItemsInASheetFolderStopBeforeAnythingChanges)
{
    ASSERT_TRUE(operations().backup(backupFolder).done());
    const FolderSnapshot backupBefore = snapshot(backupFolder);
    // A link and a folder where only clip files belong: in the data folder, then in the backup.
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(data + QStringLiteral("Group2/Group.9")).constData()), 0);
    const FolderSnapshot dataBefore = snapshot(data);
    EXPECT_FALSE(operations().backup(backupFolder).done());
    EXPECT_FALSE(operations().move(root.file(QStringLiteral("new/Corvane_Data/"))).done());
    ASSERT_EQ(questions.warnings.size(), 2);
    EXPECT_TRUE(questions.warnings.first().contains(QStringLiteral("\"Group.9\", which is not a data file")));
    EXPECT_TRUE(sameTree(snapshot(data), dataBefore));
    EXPECT_TRUE(sameTree(snapshot(backupFolder), backupBefore));
    // The move must not have started filling its target.
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("new/Corvane_Data/Group0"))));

    // A name that is not valid text cannot be copied under its own name: refused, not half copied.
    QFile::remove(data + QStringLiteral("Group2/Group.9"));
    // The name is built from raw bytes, because a QString cannot hold it. The open uses O_EXCL so
    // the test fails if the file already exists.
    const QByteArray rawName = QFile::encodeName(data) + "Group2/\xff\xfe.dat";
    const int fd = ::open(rawName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_FALSE(operations().backup(backupFolder).done());
    EXPECT_TRUE(questions.warnings.last().contains(QStringLiteral("which is not a data file")))
        << questions.warnings.last().toStdString();
    EXPECT_TRUE(sameTree(snapshot(backupFolder), backupBefore));
    ::unlink(rawName.constData());

    // A folder inside a sheet folder of the backup makes the restore refuse, and the warning names
    // it.
    QDir().mkpath(backupFolder + QStringLiteral("Group0/pictures"));
    QFile::remove(data + QStringLiteral("Group2/Group.9"));
    EXPECT_FALSE(operations().restore(backupFolder).done());
    EXPECT_TRUE(questions.warnings.last().contains(QStringLiteral("\"pictures\"")));
}

TEST_F(BackupOperationsTest, ATopLevelNameThatIsNotValidTextIsRefusedNotLeftBehind)
{
    ASSERT_TRUE(operations().backup(backupFolder).done());
    // Raw bytes are used so the name stays exactly as it is on disk. Both lambdas reach the file
    // only through these bytes.
    const QByteArray rawName = "Notes \xff\xfe.txt";
    const auto makeRaw = [&](const QString& folder) {
        const int fd = ::open((QFile::encodeName(folder) + rawName).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "mine", 4), 4);
        ::close(fd);
    };
    const auto holdsRaw
        = [&](const QString& folder) { return ::access((QFile::encodeName(folder) + rawName).constData(), F_OK) == 0; };
    makeRaw(data);
    const FolderSnapshot dataBefore = snapshot(data);
    const FolderSnapshot backupBefore = snapshot(backupFolder);
    const QString newFolder = root.file(QStringLiteral("new/Corvane_Data/"));
    // Both the backup and the move refuse; the warnings are checked below.
    EXPECT_FALSE(operations().backup(backupFolder).done());
    EXPECT_FALSE(operations().move(newFolder).done());
    ASSERT_EQ(questions.warnings.size(), 2);
    for (const QString& warning : questions.warnings) {
        EXPECT_TRUE(warning.contains(QStringLiteral("whose name is not valid text"))) << warning.toStdString();
    }
    // The refused operations must not have removed or moved the file with the raw name.
    EXPECT_TRUE(holdsRaw(data));
    EXPECT_TRUE(sameTree(snapshot(data), dataBefore));
    EXPECT_TRUE(sameTree(snapshot(backupFolder), backupBefore));
    EXPECT_FALSE(QFileInfo::exists(defaultFolder + QStringLiteral("Data.dir")));

    // In a backup, it is not restored without a word; in the data folder, a restore leaves it where it is.
    makeRaw(backupFolder);
    EXPECT_FALSE(operations().restore(backupFolder).done());
    EXPECT_TRUE(questions.warnings.last().contains(QStringLiteral("whose name is not valid text")));
    EXPECT_TRUE(sameTree(snapshot(data), dataBefore));
    ::unlink((QFile::encodeName(backupFolder) + rawName).constData());
    // Once the backup no longer holds it, the restore succeeds. The file in the data folder, which
    // the copy cannot take, stays.
    EXPECT_TRUE(operations().restore(backupFolder).done());
    EXPECT_TRUE(holdsRaw(data));
}

TEST_F(BackupOperationsTest, NestedFoldersAreRefused)
{
    const QString link = root.file(QStringLiteral("link"));
    // The link points at the data folder without its trailing slash, so the link path names the
    // data folder itself.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(data), link));
    const FolderSnapshot before = snapshot(data);
    EXPECT_FALSE(operations().backup(data + QStringLiteral("Group3/Corvane_Data/")).done());
    EXPECT_FALSE(operations().backup(link + QStringLiteral("/")).done()) << "the data folder under another name";
    EXPECT_FALSE(operations().move(link + QStringLiteral("/Clips/Corvane_Data/")).done());
    // The temporary root contains the data folder, so restoring from it would nest the folders.
    EXPECT_FALSE(operations().restore(root.path()).done()) << "a folder that holds the data folder";
    // One warning for each of the four refusals.
    EXPECT_EQ(questions.warnings.size(), 4);
    EXPECT_TRUE(sameTree(snapshot(data), before));
}

TEST_F(BackupOperationsTest, NotEnoughSpaceIsSaidBeforeAnyCopy)
{
    // A 64 KiB tmpfs, smaller than the filled data folder.
    SmallFileSystem small(root.file(QStringLiteral("small")), 64 * 1024);
    if (!small.mounted()) {
        GTEST_SKIP() << "no right to mount a small file system here";
    }
    EXPECT_FALSE(operations().backup(root.file(QStringLiteral("small/Corvane_Data/"))).done());
    EXPECT_FALSE(operations().move(root.file(QStringLiteral("small/Corvane_Data/"))).done());
    EXPECT_EQ(questions.warnings,
              (QStringList {QStringLiteral("Insufficient disk space for backup."),
                            QStringLiteral("Insufficient disk space for move.")}));
    // The space check comes before any copy, so the runner is never called.
    EXPECT_TRUE(runner.messages.isEmpty());
    // The snapshot of a folder that was never created is empty, which shows nothing was written.
    EXPECT_TRUE(sameTree(snapshot(root.file(QStringLiteral("small/Corvane_Data"))), FolderSnapshot()));
}

TEST_F(BackupOperationsTest, UnknownFreeSpaceAsksFirst)
{
    // With free space unknown, the operation asks, and a no cancels it.
    ops.unknownFreeSpace = true;
    questions.goOnWithoutSpace = false;
    EXPECT_EQ(operations().backup(backupFolder).status, OperationOutcome::Status::Cancelled);
    EXPECT_EQ(questions.asked, QStringList {QStringLiteral("unknown space")});
    questions.goOnWithoutSpace = true;
    EXPECT_TRUE(operations().backup(backupFolder).done());
}

TEST_F(BackupOperationsTest, RestoreFromAnEmptyFolderSaysSo)
{
    // A backup folder that holds only an empty sheet folder counts as empty.
    QDir().mkpath(backupFolder + QStringLiteral("Group0"));
    const FolderSnapshot before = snapshot(data);
    EXPECT_FALSE(operations().restore(backupFolder).done());
    EXPECT_EQ(questions.warnings, QStringList {QStringLiteral("The selected folder is empty.")});
    EXPECT_TRUE(sameTree(snapshot(data), before));
}

TEST(DataFolderWritersTest, ARefusalResumesThoseAlreadyReleased)
{
    DataFolderWriters writers;
    QStringList calls;
    // add returns a handle that keeps the writer registered. Each writer gives a name, a release
    // that returns whether it let go, and a resume told whether the data was replaced.
    auto editor = writers.add({QStringLiteral("editor"),
                               [&] {
                                   calls << "release editor";
                                   return true;
                               },
                               [&](bool replaced) { calls << QStringLiteral("resume editor %1").arg(replaced); }});
    auto planner = writers.add({QStringLiteral("planner"),
                                [&] {
                                    calls << "release planner";
                                    return false;
                                },
                                [&](bool) { calls << "resume planner"; }});
    QString refusedBy;
    EXPECT_FALSE(writers.releaseAll(&refusedBy));
    EXPECT_EQ(refusedBy, QStringLiteral("planner"));
    // Writers are released in the order they were added. When the planner refuses, only the
    // editor, already released, is resumed, with false. The refusing writer is not resumed.
    EXPECT_EQ(calls, (QStringList {"release editor", "release planner", "resume editor 0"}));

    // Resetting the handle takes the planner out, so the next release and resume reach only the
    // editor.
    planner = {};
    calls.clear();
    EXPECT_TRUE(writers.releaseAll());
    writers.resumeAll(true);
    EXPECT_EQ(calls, (QStringList {"release editor", "resume editor 1"}));
}

} // namespace
