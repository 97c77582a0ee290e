#pragma once

#include "foundation/Edition.h"

#include <QString>

namespace corvane {

class DataFiles;
class FatalExit;
class UserMessages;

// Where the data lives, as the environment tells it.
struct FolderEnvironment
{
    QString applicationPath; // folder of the executable, ending in "/"
    QString dataHome; // $XDG_DATA_HOME, else ~/.local/share; empty when neither is known
    QString u3DocumentPath; // the U3 launcher's variable
    QString resourcePath {}; // folder of the help pages and sounds, ending in "/"; empty: the executable's
};

// Names of the data folder that several parts of the program share.
namespace DataFolderNames {
inline const QString DataDir = QStringLiteral("Data.dir");
inline const QString TempFolder = QStringLiteral("TempFolder");
inline const QString TempFrom = QStringLiteral("Tempfrom");
inline const QString TempTo = QStringLiteral("TempTo");
} // namespace DataFolderNames

// Chooses, creates and checks the data folder.
class DataFolderSetup
{
public:
    DataFolderSetup(DataFiles& files, FatalExit& fatal, UserMessages& messages, QString productName);

    // Creates path (ending in "/") and proves that the program can write in it and in its parent;
    // ends the program when it cannot. The folder is private (mode 0700) afterwards, also when it existed.
    void makeFolder(const QString& path);
    // Creates the folder, ignoring any error; folders it creates are private (mode 0700).
    static void makeFolderQuiet(const QString& path);

    // The default data folder of the edition, each level created. Empty for U3 without its launcher.
    QString chooseDefault(Edition edition, const FolderEnvironment& environment);
    // The active folder: the default unless Data.dir redirects to a folder that exists.
    QString applyRedirection(const QString& defaultFolder);

    static QString inaccessibleText(const QString& folder);
    QString permissionText(const QString& folder) const;

private:
    bool canWriteIn(const QString& folder) const;

    DataFiles& m_files;
    FatalExit& m_fatal;
    UserMessages& m_messages;
    QString m_productName;
};

} // namespace corvane
