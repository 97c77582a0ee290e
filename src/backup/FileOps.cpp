/*
 * Implements FileOps through POSIX calls on Qt paths encoded by QFile::encodeName. Failing calls
 * turn errno into text through strerror, either into the caller's optional error string or into
 * the open file's own error(). Open files are wrapped in PosixReadFile and PosixWriteFile, which
 * own their descriptor and close it when destroyed. The read, pread and write calls, and the opens
 * for reading and creating, are repeated when a signal interrupts them.
 */
#include "backup/FileOps.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace corvane {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void setError(QString* error, int code)
{
    if (error) {
        *error = systemError(code);
    }
}

// Retries a call that a signal interrupted.
template <typename Call>
auto retrying(Call call)
{
    auto result = call();
    // Only a negative result with errno EINTR repeats the call; any other failure returns at once
    // and leaves errno for the caller.
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

// Fills buffer from offset as far as the file goes.
std::int64_t readFrom(int fd, char* buffer, std::int64_t size, std::int64_t offset, QString& error)
{
    std::int64_t total = 0;
    while (total < size) {
        const ssize_t got = retrying(
            [&] { return ::pread(fd, buffer + total, static_cast<size_t>(size - total), off_t(offset + total)); });
        if (got < 0) {
            error = systemError(errno);
            return -1;
        }
        // Zero means end of file. For example, asking 300 bytes at offset 900 of a 1000-byte file
        // gets 100; the next pread at 1000 gives 0, and 100 is returned.
        if (got == 0) {
            break;
        }
        total += got;
    }
    return total;
}

class PosixReadFile : public ReadFile
{
public:
    explicit PosixReadFile(int fd)
        : m_fd(fd)
    { }
    ~PosixReadFile() override { ::close(m_fd); }

    std::int64_t read(char* buffer, std::int64_t size) override
    {
        // This is one read call, which may return fewer bytes than asked; only 0 marks the end.
        const ssize_t got = retrying([&] { return ::read(m_fd, buffer, static_cast<size_t>(size)); });
        if (got < 0) {
            m_error = systemError(errno);
        }
        return got;
    }
    std::int64_t readAt(char* buffer, std::int64_t size, std::int64_t offset) override
    {
        return readFrom(m_fd, buffer, size, offset, m_error);
    }
    QString error() const override { return m_error; }

private:
    int m_fd;
    QString m_error;
};

class PosixWriteFile : public WriteFile
{
public:
    explicit PosixWriteFile(int fd)
        : m_fd(fd)
    { }
    ~PosixWriteFile() override
    {
        // finish sets m_fd to -1, so a finished file is not closed again here.
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    bool write(const char* data, std::int64_t size) override
    {
        // write may take only part of the buffer, so data and size move past whatever was taken
        // until nothing is left.
        while (size > 0) {
            const ssize_t done = retrying([&] { return ::write(m_fd, data, static_cast<size_t>(size)); });
            if (done < 0) {
                m_error = systemError(errno);
                return false;
            }
            data += done;
            size -= done;
        }
        return true;
    }

    std::int64_t readBack(char* buffer, std::int64_t size, std::int64_t offset) override
    {
        // createNew opens with O_RDWR, so the same descriptor can read back what was written.
        return readFrom(m_fd, buffer, size, offset, m_error);
    }

    std::int64_t size() override
    {
        struct stat info
        { };
        // fstat asks through the open descriptor, so the size is that of this file whatever its
        // name now leads to.
        if (::fstat(m_fd, &info) != 0) {
            m_error = systemError(errno);
            return -1;
        }
        return info.st_size;
    }

    bool finish() override
    {
        // m_fd is cleared before close so that the destructor never closes it again, even when
        // close fails; close can report write errors the file system held back.
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            m_error = systemError(errno);
            return false;
        }
        return true;
    }
    QString error() const override { return m_error; }

private:
    int m_fd;
    QString m_error;
};

} // namespace

EntryStatus PosixFileOps::status(const QString& path)
{
    struct stat info
    { };
    // lstat reports a symbolic link as Other instead of following it; any failure, not only a
    // missing name, gives Missing with size 0.
    if (::lstat(native(path).constData(), &info) != 0) {
        return {};
    }
    EntryStatus status;
    status.size = info.st_size;
    if (S_ISREG(info.st_mode)) {
        status.type = EntryStatus::Type::File;
    } else if (S_ISDIR(info.st_mode)) {
        status.type = EntryStatus::Type::Folder;
    } else {
        status.type = EntryStatus::Type::Other;
    }
    return status;
}

QStringList PosixFileOps::list(const QString& folder, bool* ok, QString* error)
{
    QStringList names;
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir) {
        setError(error, errno);
        *ok = false;
        return names;
    }
    // readdir returns null both at the end and on an error; errno is zeroed before each call so
    // that only a real error leaves it set.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String("..")) {
            names.append(name);
        }
        errno = 0;
    }
    // errno is saved before closedir, which may change it.
    const int readError = errno;
    ::closedir(dir);
    *ok = readError == 0;
    if (readError != 0) {
        setError(error, readError);
    }
    return names;
}

std::unique_ptr<ReadFile> PosixFileOps::openRead(const QString& path, QString* error)
{
    // O_NOFOLLOW makes opening a symbolic link fail instead of reading its target.
    const int fd = retrying([&] { return ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); });
    if (fd < 0) {
        setError(error, errno);
        return nullptr;
    }
    return std::make_unique<PosixReadFile>(fd);
}

std::unique_ptr<WriteFile> PosixFileOps::createNew(const QString& path, QString* error)
{
    const int fd = retrying(
        [&] { return ::open(native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600); });
    if (fd < 0) {
        setError(error, errno);
        return nullptr;
    }
    // The umask may have taken more away than it should, never less: the file is the user's alone.
    ::fchmod(fd, 0600);
    return std::make_unique<PosixWriteFile>(fd);
}

bool PosixFileOps::makeFolder(const QString& path, QString* error)
{
    // mkdir's mode is narrowed by the umask; the chmod after it sets exactly 0700, and its result
    // is not checked.
    if (::mkdir(native(path).constData(), 0700) != 0) {
        setError(error, errno);
        return false;
    }
    ::chmod(native(path).constData(), 0700);
    return true;
}

bool PosixFileOps::rename(const QString& from, const QString& to, QString* error)
{
    // RENAME_NOREPLACE: a name that appeared meanwhile is never replaced.
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL here is taken as the flag being unsupported; any other error, EEXIST included, is
    // returned as it is.
    if (errno != EINVAL) {
        setError(error, errno);
        return false;
    }
    // A file system without that flag: the name is checked first instead.
    struct stat info
    { };
    // Any entry at the target, even a dangling link, counts as taken and gives EEXIST.
    if (::lstat(target.constData(), &info) == 0) {
        setError(error, EEXIST);
        return false;
    }
    if (::rename(source.constData(), target.constData()) != 0) {
        setError(error, errno);
        return false;
    }
    return true;
}

bool PosixFileOps::removeFile(const QString& path, QString* error)
{
    if (::unlink(native(path).constData()) != 0) {
        setError(error, errno);
        return false;
    }
    return true;
}

bool PosixFileOps::removeFolder(const QString& path, QString* error)
{
    if (::rmdir(native(path).constData()) != 0) {
        setError(error, errno);
        return false;
    }
    return true;
}

bool PosixFileOps::syncFileSystem(const QString& path, QString* error)
{
    // syncfs needs a descriptor on the file system, and a folder opened read-only is enough.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errno);
        return false;
    }
    // syncfs flushes the whole file system that holds path, not only this folder.
    const bool synced = ::syncfs(fd) == 0;
    if (!synced) {
        setError(error, errno);
    }
    ::close(fd);
    return synced;
}

std::optional<FreeSpace> PosixFileOps::freeSpace(const QString& path)
{
    struct statvfs info
    { };
    // An f_frsize of zero is treated as no answer, because both the byte count and the cluster
    // size rest on it.
    if (::statvfs(native(path).constData(), &info) != 0 || info.f_frsize == 0) {
        return std::nullopt;
    }
    // f_bavail counts the blocks an unprivileged user may take. For example, 1000 such blocks of
    // 4096 bytes give 4096000 free bytes.
    return FreeSpace {std::uint64_t(info.f_bavail) * info.f_frsize, info.f_frsize};
}

} // namespace corvane
