/*
 * Checks how a chosen backup folder becomes a path and which operations it allows, how a folder's
 * access is probed without touching the user's files, and how one path is judged to lie within
 * another. The cases that matter build real links in a temporary folder, so a path and its alias
 * have to be compared after they are resolved.
 */
#include "backup/FolderPaths.h"

#include "BackupFixture.h"
#include "backup/BackupFolderChoice.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

TEST(BackupFolderChoiceTest, TheDataFolderLevelIsAppendedOnce)
{
    struct Case
    {
        const char* chosen;
        const char* fromBrowser;
        const char* fromTyped;
    };
    // The Corvane_Data level is added unless the last level already is it: "/media/usb" and
    // "/media/usb/" both end in "/Corvane_Data/", and "corvane_data" is kept whatever its case.
    // "MyCorvane_Data" still gets the level added, because only a whole level counts. A folder the
    // browser returned as "Pelro_Data" is kept, while the same path typed in gets the level added.
    const Case cases[] = {
        {"/media/usb", "/media/usb/Corvane_Data/", "/media/usb/Corvane_Data/"},
        {"/media/usb/", "/media/usb/Corvane_Data/", "/media/usb/Corvane_Data/"},
        {"/media/usb/corvane_data", "/media/usb/corvane_data/", "/media/usb/corvane_data/"},
        {"/media/usb/Pelro_Data", "/media/usb/Pelro_Data/", "/media/usb/Pelro_Data/Corvane_Data/"},
        {"/media/usb/MyCorvane_Data",
         "/media/usb/MyCorvane_Data/Corvane_Data/",
         "/media/usb/MyCorvane_Data/Corvane_Data/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupFolderChoice::fromBrowser(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.fromBrowser))
            << c.chosen;
        EXPECT_EQ(BackupFolderChoice::fromTyped(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.fromTyped))
            << c.chosen;
    }
}

TEST(BackupFolderChoiceTest, OperationsFollowTheChosenFolder)
{
    TempFolder root;
    const QString data = root.file(QStringLiteral("Corvane_Data/"));
    QDir().mkpath(data);
    ASSERT_TRUE(QFile::link(QDir::cleanPath(data), root.file(QStringLiteral("alias"))));

    // The data folder itself, or a link that resolves to it, enables no operation at all.
    const auto none = BackupFolderChoice::enabledFor(data, data);
    EXPECT_FALSE(none.backup || none.restore || none.move || none.use);
    const auto alias = BackupFolderChoice::enabledFor(root.file(QStringLiteral("alias/")), data);
    EXPECT_FALSE(alias.backup || alias.restore || alias.move || alias.use) << "the data folder by another name";

    // A folder under /proc enables backup and restore but neither move nor use.
    const auto elsewhere = BackupFolderChoice::enabledFor(QStringLiteral("/proc/Corvane_Data/"), data);
    EXPECT_TRUE(elsewhere.backup && elsewhere.restore);
    EXPECT_FALSE(elsewhere.move || elsewhere.use) << "another file system";
}

TEST(FolderAccessTest, TheWriteTestNeverReplacesAUsersFile)
{
    TempFolder root;
    PosixFileOps ops;
    const QString folder = root.file(QStringLiteral("a/b/Corvane_Data/"));
    // The folder's parents a/b do not exist yet, and the probe still answers 'F' and leaves
    // nothing behind in the folder.
    EXPECT_EQ(FolderPaths::testFolderAccess(ops, folder), QLatin1Char('F'));
    EXPECT_EQ(namesIn(folder), QStringList()) << "the test file is gone again";

    writeFile(folder + QStringLiteral("Test.txt"), "the user's own notes");
    EXPECT_EQ(FolderPaths::testFolderAccess(ops, folder), QLatin1Char('F'));
    EXPECT_EQ(readFile(folder + QStringLiteral("Test.txt")), QByteArray("the user's own notes"));
    EXPECT_EQ(namesIn(folder), QStringList {QStringLiteral("Test.txt")});

    // A path naming an existing file answers 'W'. A missing file, or a path under /proc, answers
    // 'X'.
    EXPECT_EQ(FolderPaths::testFolderAccess(ops, folder + QStringLiteral("Test.txt")), QLatin1Char('W'));
    EXPECT_EQ(FolderPaths::testFolderAccess(ops, folder + QStringLiteral("missing.txt")), QLatin1Char('X'));
    EXPECT_EQ(FolderPaths::testFolderAccess(ops, QStringLiteral("/proc/no/such/")), QLatin1Char('X'));
}

TEST(FolderPathsTest, NestingIsJudgedOnResolvedPaths)
{
    TempFolder root;
    const QString data = root.file(QStringLiteral("data"));
    QDir().mkpath(data);
    ASSERT_TRUE(QFile::link(data, root.file(QStringLiteral("alias"))));
    // The alias is resolved first, so a path under it lies within data, and data lies within the
    // alias. "database" only shares a prefix and "DATA" differs in case, so neither counts. ".."
    // and "." steps are cleaned away before judging.
    EXPECT_TRUE(FolderPaths::within(root.file(QStringLiteral("alias/Group1/x")), data));
    EXPECT_TRUE(FolderPaths::within(data, root.file(QStringLiteral("alias"))));
    EXPECT_FALSE(FolderPaths::within(root.file(QStringLiteral("database")), data)) << "a name that only starts alike";
    EXPECT_FALSE(FolderPaths::within(root.file(QStringLiteral("DATA")), data));
    EXPECT_TRUE(FolderPaths::within(root.file(QStringLiteral("data/../data/./Clips")), data));
}
