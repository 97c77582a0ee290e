/*
 * Tests DataFolderSetup's choice of the data folder for each edition, its redirection through a
 * Data.dir file, and how DataFiles reports failures. The fixture wires both to a ThrowingFatal, so
 * fatal errors arrive as FatalError exceptions, and to RecordingMessages, which keeps warnings for
 * checking. Each test works inside a fresh TempFolder.
 */
#include "foundation/DataFolder.h"

#include "TestSupport.h"
#include "foundation/DataFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class DataFolderChoice : public ::testing::Test
{
protected:
    TempFolder root;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    // The last argument is the program name used in the permission message.
    DataFolderSetup setup {files, fatal, messages, QStringLiteral("Corvane Portable")};
};

} // namespace

TEST_F(DataFolderChoice, EditionsChooseTheirFolders)
{
    FolderEnvironment environment;
    environment.applicationPath = root.file(QStringLiteral("app/"));
    environment.dataHome = root.file(QStringLiteral("xdg"));
    environment.u3DocumentPath = root.file(QStringLiteral("u3"));
    QDir().mkpath(environment.applicationPath);
    QDir().mkpath(environment.u3DocumentPath);

    // A file of the user's that happens to bear the name of the old write test stays as it was.
    writeFile(root.file(QStringLiteral("app/Testit.txt")), "the user's notes");
    // The portable edition puts its data folder beside the program; choosing it makes the folder
    // but leaves the user's same-named file as it was and no other file behind.
    EXPECT_EQ(setup.chooseDefault(Edition::Portable, environment), root.file(QStringLiteral("app/Corvane_Data/")));
    EXPECT_EQ(readFile(root.file(QStringLiteral("app/Testit.txt"))), QByteArray("the user's notes"));
    EXPECT_EQ(QDir(root.file(QStringLiteral("app"))).entryList(QDir::Files),
              QStringList {QStringLiteral("Testit.txt")});
    // The hard-disk edition uses a fixed subfolder path under dataHome.
    EXPECT_EQ(setup.chooseDefault(Edition::HardDisk, environment),
              root.file(QStringLiteral("xdg/Hollin Software/Corvane_Data/")));
    EXPECT_EQ(setup.chooseDefault(Edition::U3, environment), root.file(QStringLiteral("u3/Corvane_Data/")));
    for (const QString& made : {QStringLiteral("app/Corvane_Data"),
                                QStringLiteral("xdg/Hollin Software/Corvane_Data"),
                                QStringLiteral("u3/Corvane_Data")}) {
        EXPECT_TRUE(QFileInfo(root.file(made)).isDir()) << made.toStdString();
        // Each chosen folder exists and is left empty.
        EXPECT_TRUE(QDir(root.file(made)).entryList(QDir::Files).isEmpty());
    }

    environment.u3DocumentPath.clear();
    // With no document path, the U3 edition has no default and gets an empty string.
    EXPECT_TRUE(setup.chooseDefault(Edition::U3, environment).isEmpty());
}

TEST_F(DataFolderChoice, UnwritableFolderEndsWithThePermissionMessage)
{
    // A file where the folder should be cannot be written in, even by root.
    writeFile(root.file(QStringLiteral("Corvane_Data")), "x");
    try {
        // makeFolder cannot make a folder where a file stands, so it ends through the fatal
        // handler with a message that names the folder without its trailing slash.
        setup.makeFolder(root.file(QStringLiteral("Corvane_Data/")));
        FAIL() << "makeFolder returned";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message,
                  QStringLiteral("To use Corvane Portable, you must have permission to use the folder %1\n\n"
                                 "Corvane Portable cannot continue!")
                      .arg(root.file(QStringLiteral("Corvane_Data"))));
    }
}

TEST_F(DataFolderChoice, RedirectionToAVanishedFolderWarnsOnceAndFallsBack)
{
    const QString defaultFolder = root.file(QStringLiteral("Default/"));
    QDir().mkpath(defaultFolder);
    const QString gone = root.file(QStringLiteral("Moved/"));
    // Data.dir in the default folder names the folder to use instead.
    writeFile(defaultFolder + QStringLiteral("Data.dir"), gone.toUtf8());

    // The named folder is missing, so the default is returned, one warning is given and Data.dir
    // is deleted; the second call finds no redirection and stays silent.
    EXPECT_EQ(setup.applyRedirection(defaultFolder), defaultFolder);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings.first(),
              QStringLiteral("The data folder %1 is not accessible !\n\n"
                             "Either it has been erased or your user permission has been rescinded.\n\n"
                             "Hollin will now start, using the default data folder.")
                  .arg(gone));
    EXPECT_FALSE(QFileInfo::exists(defaultFolder + QStringLiteral("Data.dir")));

    EXPECT_EQ(setup.applyRedirection(defaultFolder), defaultFolder);
    EXPECT_EQ(messages.warnings.size(), 1);
}

TEST_F(DataFolderChoice, RedirectionToAnExistingFolderIsUsed)
{
    const QString defaultFolder = root.file(QStringLiteral("Default/"));
    const QString moved = root.file(QStringLiteral("Moved/"));
    QDir().mkpath(defaultFolder);
    QDir().mkpath(moved);
    writeFile(defaultFolder + QStringLiteral("Data.dir"), moved.toUtf8());
    EXPECT_EQ(setup.applyRedirection(defaultFolder), moved);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(DataFolderChoice, DataFilesReportFailuresAsSpecified)
{
    // A folder cannot be deleted as a file: in batch mode that is reported and flagged.
    const QString folder = root.file(QStringLiteral("Busy"));
    QDir().mkpath(folder + QStringLiteral("/inner"));
    files.setBatchMode(true);
    // In batch mode a failed remove returns false, sets batchFailed and warns instead of ending
    // the program.
    EXPECT_FALSE(files.remove(folder));
    EXPECT_TRUE(files.batchFailed());
    EXPECT_EQ(messages.warnings.value(0), QStringLiteral(" File Delete Failed  "));

    files.setBatchMode(false);
    try {
        // Outside batch mode the same failure is fatal.
        files.remove(folder);
        FAIL() << "remove returned";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message, DataFiles::deleteFailureText());
    }

    // A vanished data folder (a removed drive) ends the program without a message.
    files.setDataFolder(root.file(QStringLiteral("Removed/")));
    try {
        // A read once the data folder is gone ends with an empty message.
        files.read(root.file(QStringLiteral("Removed/ClipHollin.def")));
        FAIL() << "read returned";
    } catch (const FatalError& error) {
        EXPECT_TRUE(error.message.isEmpty());
    }
}

TEST_F(DataFolderChoice, WritesReplaceWholeFilesAndPatchesWriteInPlace)
{
    const QString file = root.file(QStringLiteral("Views.dat"));
    files.write(file, "abcdef");
    // patch overwrites two bytes at offset 2 in place, so abcdef becomes abXYef.
    files.patch(file, 2, "XY");
    EXPECT_EQ(readFile(file), QByteArray("abXYef"));
    files.write(file, "z");
    EXPECT_EQ(readFile(file), QByteArray("z"));
    // Whole-file writes leave no extra file in the folder.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files).size(), 1);
}
