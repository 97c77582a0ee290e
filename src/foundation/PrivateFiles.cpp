#include "foundation/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

bool makePrivateFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (folder.isEmpty()) {
        return false;
    }
    if (QFileInfo(folder).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !makePrivateFolder(parent)) {
        return false;
    }
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), PrivateFiles::FolderMode) != 0) {
        // Another process may have made it meanwhile.
        return errno == EEXIST && QFileInfo(folder).isDir();
    }
    // The umask may have taken bits from the mode, never added any; set it exactly.
    ::chmod(name.constData(), PrivateFiles::FolderMode);
    return true;
}

int openPrivateFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, PrivateFiles::FileMode);
    if (fd >= 0) {
        ::fchmod(fd, PrivateFiles::FileMode);
    }
    return fd;
}

bool makeFilePrivate(const QString& path)
{
    return ::chmod(QFile::encodeName(path).constData(), PrivateFiles::FileMode) == 0;
}

} // namespace corvane
