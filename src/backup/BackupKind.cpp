/*
 * Maps each backup kind to the Group folders and other folders it copies, and says whether an
 * absent source folder leaves an empty one behind.
 */
#include "backup/BackupKind.h"

namespace corvane {

QStringList backupFolders(BackupKind kind, int sheet)
{
    const auto group = [](int n) { return QStringLiteral("Group%1").arg(n); };
    switch (kind) {
    case BackupKind::AllData: {
        QStringList folders;
        // AllData lists Group0 to Group21, then Clips and Groups 97 to 99, making 26 folders in
        // all.
        for (int n = 0; n <= 21; ++n) {
            folders.append(group(n));
        }
        folders << QStringLiteral("Clips") << group(97) << group(98) << group(99);
        return folders;
    }
    case BackupKind::ThisSheet:
        return {group(sheet)};
    case BackupKind::YearPlanner:
        return {group(97)};
    case BackupKind::HotKeyAndMacro:
        return {group(20), group(21)};
    }
    return {};
}

bool keepsEmptyFolder(BackupKind kind)
{
    return kind == BackupKind::ThisSheet || kind == BackupKind::YearPlanner;
}

} // namespace corvane
