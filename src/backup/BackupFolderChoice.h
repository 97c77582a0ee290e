#pragma once

#include <QString>

namespace corvane {

// Turning a chosen folder into the data-folder level that the operations work on, and what may be done
// with it.
namespace BackupFolderChoice {

// A folder picked in the browser: "Corvane_Data" is appended unless the path already ends in that level.
QString fromBrowser(const QString& path);
// A typed folder: taken as it is when it ends in the data-folder level, else the level is appended.
QString fromTyped(const QString& path);

struct Operations
{
    bool move = false;
    bool use = false;
    bool backup = false;
    bool restore = false;
};

// None for the data folder itself; backup and restore for any other; move and use only on the data
// folder's own file system.
Operations enabledFor(const QString& chosen, const QString& dataFolder);

} // namespace BackupFolderChoice

} // namespace corvane
