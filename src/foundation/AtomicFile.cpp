/*
 * Writes a whole file by way of a uniquely named temporary beside the target, which is then
 * renamed over it. Every failure step closes and removes the temporary and reports the errno text
 * through error. The Durable mode also waits for the data to reach the disk before renaming.
 */
#include "foundation/AtomicFile.h"

#include "foundation/PrivateFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, WriteSync sync)
{
    const QByteArray target = QFile::encodeName(path);
    // mkostemp replaces the six X characters with a unique name. The temporary sits in the
    // target's own folder, so the rename stays within one file system.
    QByteArray temporary = target + ".XXXXXX";
    auto fail = [&](int code) {
        if (error) {
            *error = QString::fromLocal8Bit(std::strerror(code));
        }
        return false;
    };
    // The temporary file is created 0600 and renamed over the target, so a replaced file is private too,
    // whatever mode the file it replaces had.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail(errno);
    }
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(code);
    };
    // The mode is set explicitly on the open descriptor, so the result does not depend on the
    // umask.
    if (::fchmod(fd, PrivateFiles::FileMode) != 0) {
        return abandon(errno);
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        // A write interrupted by a signal is retried with the same offset.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that returns zero would loop forever, so it is reported as ENOSPC.
        if (n <= 0) {
            return abandon(n < 0 ? errno : ENOSPC);
        }
        written += n;
    }
    if (sync == WriteSync::Durable && ::fdatasync(fd) != 0) {
        return abandon(errno);
    }
    // errno is taken before unlink can change it. If either close or rename fails, the target is
    // left as it was.
    if (::close(fd) != 0 || std::rename(temporary.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(code);
    }
    return true;
}

} // namespace corvane
