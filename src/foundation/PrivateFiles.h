#pragma once

#include <QFileDevice>
#include <QString>

namespace corvane {

// The data folder holds clipboard history, and clipboard history holds passwords and tokens: every file the
// program creates there is readable by the user alone (0600) and every folder 0700, whatever the umask.
// Data files are created only through these helpers, the atomic writer and DataFiles.
namespace PrivateFiles {
constexpr QFileDevice::Permissions FilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr unsigned FileMode = 0600;
constexpr unsigned FolderMode = 0700;
} // namespace PrivateFiles

// Creates the folder and every missing folder above it, each one it creates mode 0700. Folders that already
// exist keep their mode. True when the folder exists afterwards.
bool makePrivateFolder(const QString& path);

// Opens a file for reading and writing, creating it mode 0600 when absent, and makes an existing one 0600.
// Returns the file descriptor, or -1 with errno set.
int openPrivateFile(const QString& path);

// Makes an existing file of ours 0600 (a file the program wrote before it kept its files private).
bool makeFilePrivate(const QString& path);

} // namespace corvane
