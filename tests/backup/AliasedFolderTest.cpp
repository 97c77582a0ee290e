// The data folder reached by another path (a link, a bind mount, another spelling on a FAT stick) is the data
// folder: nothing is backed up, restored or moved onto itself, and no file is lost.
#include "BackupFixture.h"
#include "backup/BackupFolderChoice.h"
#include "backup/BackupOperations.h"
#include "backup/FolderPaths.h"
#include "foundation/DataFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Each test gets a fresh temporary root and the service doubles of OperationServices (ops, files,
// questions, runner) from which BackupOperations is built.
class AliasedDataFolder : public ::testing::Test, protected OperationServices
{
protected:
    // Every operation between the data folder and its alias, or a folder inside the alias, is refused.
    void expectEveryOperationRefused(const QString& data, const QString& alias)
    {
        // Real files in the data folder make any copy or move that slipped through show up in the
        // snapshot comparison at the end.
        fillDataFolder(data, 2, 3);
        const FolderSnapshot before = snapshot(data);
        // ASSERT stops the helper when the alias is not seen as the data folder, since every later
        // check rests on that.
        ASSERT_TRUE(FolderPaths::same(alias, data));
        // A folder under the alias counts as inside the data folder even though it does not exist
        // yet.
        EXPECT_TRUE(FolderPaths::within(alias + QStringLiteral("Clips/Corvane_Data/"), data));

        // The folder-choice dialog must offer none of its four actions for the alias.
        const BackupFolderChoice::Operations enabled = BackupFolderChoice::enabledFor(alias, data);
        EXPECT_FALSE(enabled.backup || enabled.restore || enabled.move || enabled.use);

        BackupOperations operations(ops, files, questions, runner, {data, data, 1});
        EXPECT_FALSE(operations.move(alias).done());
        EXPECT_FALSE(operations.move(alias + QStringLiteral("Group0/Corvane_Data/")).done());
        EXPECT_FALSE(operations.backup(alias).done());
        EXPECT_FALSE(operations.restore(alias).done());
        EXPECT_FALSE(operations.useFolder(alias).done());
        // The five refusals must leave exactly four warnings; on a wrong count all the warning
        // texts are printed.
        EXPECT_EQ(questions.warnings.size(), 4) << questions.warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(runner.messages.isEmpty()) << "nothing was copied";
        // The comparison covers file bytes, folders and link targets, so even an empty folder
        // created by a refused call fails it.
        EXPECT_TRUE(sameTree(snapshot(data), before));
    }

    TempFolder root;
};

} // namespace

TEST_F(AliasedDataFolder, ASymbolicLink)
{
    const QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    QDir().mkpath(data);
    QDir().mkpath(root.file(QStringLiteral("link")));
    // cleanPath drops the trailing slash so the link points at the folder itself; alias and data
    // share the last name and differ only in the path above it.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(data), root.file(QStringLiteral("link/Corvane_Data"))));
    expectEveryOperationRefused(data, root.file(QStringLiteral("link/Corvane_Data/")));
}

TEST_F(AliasedDataFolder, ABindMount)
{
    const QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    QDir().mkpath(data);
    // A bind mount needs a mount namespace of the test's own; when none can be had, the case is
    // skipped rather than failed.
    const BindMount bind(data, root.file(QStringLiteral("mirror/Corvane_Data")));
    if (!bind.failure().isEmpty()) {
        GTEST_SKIP() << bind.failure().toStdString();
    }
    expectEveryOperationRefused(data, root.file(QStringLiteral("mirror/Corvane_Data/")));
}

TEST_F(AliasedDataFolder, AnotherSpellingOnAFatStick)
{
    const QString stick = root.file(QStringLiteral("stick"));
    // FAT names ignore case, so the upper-case spelling below reaches the same folder on the
    // mounted image.
    const FatStick fat(root.file(QStringLiteral("stick.img")), stick);
    if (!fat.failure().isEmpty()) {
        GTEST_SKIP() << fat.failure().toStdString();
    }
    const QString data = stick + QStringLiteral("/Corvane_Data/");
    QDir().mkpath(data);
    expectEveryOperationRefused(data, stick + QStringLiteral("/CORVANE_DATA/"));
}

TEST_F(AliasedDataFolder, ANameThatOnlyStartsAlikeIsAnotherFolder)
{
    const QString data = root.file(QStringLiteral("app/Corvane_Data/"));
    QDir().mkpath(data);
    // Corvane_Data2 starts with the whole name Corvane_Data, so a plain text prefix test would put
    // it inside the data folder.
    const QString other = root.file(QStringLiteral("app/Corvane_Data2/"));
    QDir().mkpath(other);
    EXPECT_FALSE(FolderPaths::same(other, data));
    EXPECT_FALSE(FolderPaths::within(other, data));
    EXPECT_FALSE(FolderPaths::within(other + QStringLiteral("new/"), data));
    EXPECT_FALSE(FolderPaths::within(data, other));
    // within judges folders that do not exist yet by their spelling under the parent.
    EXPECT_TRUE(FolderPaths::within(data + QStringLiteral("not/made/yet/"), data));
    EXPECT_TRUE(FolderPaths::within(data + QStringLiteral("not/made/yet/"), data + QStringLiteral("not/")));
    // The relation runs one way: a parent is not within its own child.
    EXPECT_FALSE(FolderPaths::within(data + QStringLiteral("not/made/"), data + QStringLiteral("not/made/yet/")));
    // A ".." step is resolved and a missing trailing slash is ignored before comparing.
    EXPECT_TRUE(FolderPaths::same(data + QStringLiteral("x/../not/"), data + QStringLiteral("not")));
}
