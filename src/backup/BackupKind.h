#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// What a backup or restore covers, as the "Backup What?" question offers it.
enum class BackupKind {
    AllData = 0,
    ThisSheet = 1,
    YearPlanner = 2,
    HotKeyAndMacro = 3,
};

// The folders of the data folder that a kind covers; sheet is the sheet of the current view.
QStringList backupFolders(BackupKind kind, int sheet);

// How the target's copy of a kind's folder is replaced when the source has no such folder: the folders of
// one sheet and of the planner stay (empty); the others go.
bool keepsEmptyFolder(BackupKind kind);

namespace BackupFileNames {
inline const QString FullDone = QStringLiteral("FullDone.chk");
inline const QString BackupFolder = QStringLiteral("Backup.fdr");
} // namespace BackupFileNames

} // namespace corvane
