#include "backup/FolderPaths.h"

#include "backup/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::FolderPaths {

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString withoutSlash(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    return trimmed;
}

QString deepestExisting(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(current).isDir()) {
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            break;
        }
        current = parent;
    }
    return current;
}

QString resolved(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString existing = deepestExisting(absolute);
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString rest = absolute.mid(existing.size());
    return withoutSlash(QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest));
}

bool same(const QString& a, const QString& b)
{
    return resolved(a) == resolved(b);
}

bool within(const QString& inner, const QString& outer)
{
    const QString in = resolved(inner);
    const QString out = resolved(outer);
    return in == out || in.startsWith(withSlash(out));
}

bool sameFileSystem(const QString& a, const QString& b)
{
    struct stat first
    { };
    struct stat second
    { };
    if (::stat(QFile::encodeName(deepestExisting(a)).constData(), &first) != 0
        || ::stat(QFile::encodeName(deepestExisting(b)).constData(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev;
}

bool makeFolders(FileOps& ops, const QString& path, QString* error)
{
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    QString current = target;
    while (!ops.status(current).exists()) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            break;
        }
        current = parent;
    }
    for (const QString& folder : missing) {
        if (!ops.makeFolder(folder, error)) {
            return false;
        }
    }
    return ops.status(target).type == EntryStatus::Type::Folder;
}

QChar testFolderAccess(FileOps& ops, const QString& path)
{
    if (path.endsWith(QLatin1Char('/'))) {
        if (!makeFolders(ops, path, nullptr)) {
            return QLatin1Char('X');
        }
        // A user's own "Test.txt" is never touched: the test file is always one this call creates.
        QString testFile = path + QStringLiteral("Test.txt");
        std::unique_ptr<WriteFile> file = ops.createNew(testFile, nullptr);
        for (int attempt = 0; !file && attempt < 3 && ops.status(testFile).exists(); ++attempt) {
            testFile = path
                + QStringLiteral("Test-%1.txt").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
            file = ops.createNew(testFile, nullptr);
        }
        if (!file) {
            return QLatin1Char('X');
        }
        const bool written = file->write("x", 1) && file->finish();
        const bool removed = ops.removeFile(testFile, nullptr);
        return written && removed ? QLatin1Char('F') : QLatin1Char('X');
    }
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        ::close(fd);
        return QLatin1Char('W');
    }
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        ::close(fd);
        return QLatin1Char('R');
    }
    return QLatin1Char('X');
}

} // namespace corvane::FolderPaths
