/*
 * Normalises a chosen backup folder to its Corvane_Data level and decides which operations apply
 * to it.
 */
#include "backup/BackupFolderChoice.h"

#include "backup/FolderPaths.h"

namespace corvane::BackupFolderChoice {

namespace {

const QString Level = QStringLiteral("Corvane_Data");

// The comparison ignores case and any trailing slash: "/mnt/usb/corvane_data/" matches, "/mnt/usb"
// does not.
bool endsWithLevel(const QString& path, bool acceptOldName)
{
    const QString upper = FolderPaths::withoutSlash(path).toUpper();
    return upper.endsWith(QStringLiteral("/CORVANE_DATA"))
        || (acceptOldName && upper.endsWith(QStringLiteral("/PELRO_DATA")));
}

} // namespace

QString fromBrowser(const QString& path)
{
    if (endsWithLevel(path, true)) {
        return FolderPaths::withSlash(path);
    }
    // Example: "/mnt/usb" becomes "/mnt/usb/Corvane_Data/".
    return FolderPaths::withSlash(path) + Level + QLatin1Char('/');
}

QString fromTyped(const QString& path)
{
    // Typed text is trimmed first, and only the current level name counts as already present.
    const QString trimmed = path.trimmed();
    if (endsWithLevel(trimmed, false)) {
        return FolderPaths::withSlash(trimmed);
    }
    return FolderPaths::withSlash(trimmed) + Level + QLatin1Char('/');
}

Operations enabledFor(const QString& chosen, const QString& dataFolder)
{
    Operations operations;
    // An empty choice also gets no operations.
    if (chosen.isEmpty() || FolderPaths::same(chosen, dataFolder)) {
        return operations;
    }
    operations.backup = true;
    operations.restore = true;
    operations.move = operations.use = FolderPaths::sameFileSystem(chosen, dataFolder);
    return operations;
}

} // namespace corvane::BackupFolderChoice
