/*
 * Picks, creates and checks the data folder at start-up. chooseDefault builds the edition's
 * default path level by level. Each level goes through makeFolder, which proves it can write in
 * the parent and in the new folder with a throwaway file, and ends the program through endProgram
 * when either test fails. applyRedirection then lets a Data.dir file in the default folder point
 * elsewhere, falling back with a warning when the target is not a folder.
 */
#include "foundation/DataFolder.h"

#include "foundation/AnsiText.h"
#include "foundation/DataFiles.h"
#include "foundation/FatalExit.h"
#include "foundation/PrivateFiles.h"
#include "foundation/UserMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace corvane {

namespace {

// Drops trailing slashes but keeps a lone root: "/data//" becomes "/data", and "/" stays "/".
QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// ORs the folder bits into what the path already has instead of replacing them, so a shared parent
// can only gain bits, never lose them.
void setNormalAttributes(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | PrivateFiles::FolderPermissions);
}

} // namespace

DataFolderSetup::DataFolderSetup(DataFiles& files, FatalExit& fatal, UserMessages& messages, QString productName)
    : m_files(files)
    , m_fatal(fatal)
    , m_messages(messages)
    , m_productName(std::move(productName))
{ }

QString DataFolderSetup::permissionText(const QString& folder) const
{
    return QStringLiteral("To use %1, you must have permission to use the folder %2\n\n%1 cannot continue!")
        .arg(m_productName, folder);
}

QString DataFolderSetup::inaccessibleText(const QString& folder)
{
    return QStringLiteral("The data folder %1 is not accessible !\n\n"
                          "Either it has been erased or your user permission has been rescinded.\n\n"
                          "Hollin will now start, using the default data folder.")
        .arg(folder);
}

bool DataFolderSetup::canWriteIn(const QString& folder) const
{
    // A name of its own each time, so a user's file in the folder is never replaced or removed.
    QTemporaryFile file(withSlash(folder) + QStringLiteral("Testit-XXXXXX.txt"));
    // Any open failure, such as a missing folder or no permission, counts as not writable; the
    // file removes itself when it goes out of scope.
    if (!file.open()) {
        return false;
    }
    return file.write("x", 1) == 1 && file.flush();
}

void DataFolderSetup::makeFolder(const QString& path)
{
    const QString folder = withoutSlash(path);
    QString parent = QFileInfo(folder).path();
    // The parent is tested before anything is created, so the message names the folder the user
    // must fix; endProgram does not return, so the next line runs only when the test passed.
    if (!canWriteIn(parent)) {
        endProgram(m_fatal, permissionText(parent));
    }
    makePrivateFolder(folder);
    if (!canWriteIn(folder)) {
        endProgram(m_fatal, permissionText(folder));
    }
    setNormalAttributes(parent);
    // The program's own folders are the user's alone, also one made before they were kept private.
    QFile::setPermissions(folder, PrivateFiles::FolderPermissions);
}

void DataFolderSetup::makeFolderQuiet(const QString& path)
{
    makePrivateFolder(path);
    setNormalAttributes(withoutSlash(path));
}

QString DataFolderSetup::chooseDefault(Edition edition, const FolderEnvironment& environment)
{
    QString folder;
    switch (edition) {
    case Edition::Portable:
        folder = withSlash(environment.applicationPath);
        break;
    case Edition::U3:
        // Without the launcher's variable, nothing is created and the caller gets an empty path.
        if (environment.u3DocumentPath.isEmpty()) {
            return {};
        }
        folder = withSlash(environment.u3DocumentPath);
        break;
    case Edition::HardDisk:
        // With dataHome empty and home /home/u this gives /home/u/.local/share/ before the fixed
        // subfolders are appended.
        folder = withSlash(environment.dataHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share")
                                                          : environment.dataHome);
        // The desktop's data folder may not exist yet on a new account.
        makeFolderQuiet(folder);
        folder += QStringLiteral("Hollin Software/");
        makeFolder(folder);
        break;
    }
    folder += QStringLiteral("Corvane_Data/");
    makeFolder(folder);
    return folder;
}

QString DataFolderSetup::applyRedirection(const QString& defaultFolder)
{
    // Checked first, so a default folder that cannot be written ends the program here with the
    // permission message.
    makeFolder(defaultFolder);
    const QString dataDir = defaultFolder + DataFolderNames::DataDir;
    const QByteArray content = m_files.read(dataDir);
    // An absent Data.dir and an empty one both mean no redirection.
    if (content.isEmpty()) {
        return defaultFolder;
    }
    const QString redirected = withSlash(decodeAnsi(content));
    if (QFileInfo(redirected).isDir()) {
        return redirected;
    }
    m_messages.warning(inaccessibleText(redirected));
    // Removing the stale pointer stops the same warning from appearing on the next start.
    m_files.remove(dataDir);
    return defaultFolder;
}

} // namespace corvane
