// A data folder that is a link to another disk, or a drive mounted there: a restore works on the folder itself,
// and a failed step is named for what it was.
#include "BackupFixture.h"
#include "backup/BackupOperations.h"
#include "foundation/DataFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr qint64 DiskBytes = 32 * 1024 * 1024;

class DataFolderOnAnotherDisk : public ::testing::Test, protected OperationServices
{
protected:
    void SetUp() override { fillDataFolder(backupFolder, 2, 3); }

    // Restores All Data into the data folder at path and checks that it holds the backup, with no working
    // folder or journal left inside it or beside it.
    void expectRestoreInto(const QString& path, const QString& realFolder)
    {
        BackupOperations operations(ops, files, questions, runner, {path, path, 0});
        const OperationOutcome outcome = operations.restore(backupFolder);
        ASSERT_TRUE(outcome.done()) << outcome.message.toStdString()
                                    << questions.warnings.join(QLatin1Char('\n')).toStdString();
        FolderSnapshot restored = snapshot(realFolder);
        restored.remove(QStringLiteral("Backup.fdr"));
        EXPECT_TRUE(sameTree(restored, snapshot(backupFolder)));
        EXPECT_EQ(namesIn(QFileInfo(QDir::cleanPath(realFolder)).path()), QStringList {QStringLiteral("Corvane_Data")});
    }

    TempFolder root;
    QString backupFolder = root.file(QStringLiteral("usb/Corvane_Data/"));
};

} // namespace

TEST_F(DataFolderOnAnotherDisk, ALinkToAnotherDisk)
{
    SmallFileSystem disk(root.file(QStringLiteral("disk")), DiskBytes);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no right to mount a file system here";
    }
    const QString real = root.file(QStringLiteral("disk/Corvane_Data/"));
    fillDataFolder(real, 3, 4);
    QDir().mkpath(root.file(QStringLiteral("app")));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(real), root.file(QStringLiteral("app/Corvane_Data"))));
    expectRestoreInto(root.file(QStringLiteral("app/Corvane_Data/")), real);
    EXPECT_EQ(namesIn(root.file(QStringLiteral("app"))), QStringList {QStringLiteral("Corvane_Data")});
}

TEST_F(DataFolderOnAnotherDisk, ADriveMountedAsTheDataFolder)
{
    const QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    SmallFileSystem disk(data, DiskBytes);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no right to mount a file system here";
    }
    fillDataFolder(data, 3, 4);
    expectRestoreInto(data, data);

    // And the other way: a backup onto a drive mounted as the backup folder.
    BackupOperations operations(ops, files, questions, runner, {data, data, 0});
    SmallFileSystem stick(root.file(QStringLiteral("stick/Corvane_Data")), DiskBytes);
    ASSERT_TRUE(stick.mounted());
    const OperationOutcome outcome = operations.backup(root.file(QStringLiteral("stick/Corvane_Data/")));
    ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    EXPECT_EQ(readFile(root.file(QStringLiteral("stick/Corvane_Data/Keys.dat"))),
              readFile(data + QStringLiteral("Keys.dat")));
    EXPECT_EQ(namesIn(root.file(QStringLiteral("stick"))), QStringList {QStringLiteral("Corvane_Data")});
}

TEST_F(DataFolderOnAnotherDisk, AFailedRenameIsNamedForItsStep)
{
    const QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    fillDataFolder(data, 3, 4);
    const FolderSnapshot before = snapshot(data);
    const struct
    {
        int rename;
        const char* says;
    } cases[] = {
        {0, "could not be moved aside into"}, // the first entry's old version goes aside
        {1, "The verified copy of"}, // then its copy comes in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        FaultyFileOps failing;
        failing.failRenameAt = c.rename;
        BackupOperations operations(failing, files, questions, runner, {data, data, 0});
        const OperationOutcome outcome = operations.restore(backupFolder);
        EXPECT_EQ(outcome.status, OperationOutcome::Status::Failed);
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.says))) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("Invalid cross-device link")));
        EXPECT_TRUE(sameTree(snapshot(data), before));
        EXPECT_EQ(namesIn(root.file(QStringLiteral("app"))), QStringList {QStringLiteral("Corvane_Data")});
    }
}
