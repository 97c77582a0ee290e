#include "backup/FolderPaths.h"

#include "backup/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <optional>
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

namespace {

// A folder as the file system knows it, whatever path leads to it: a link, a bind mount or another spelling
// on a file system that ignores case all give the same one.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> identityOf(const QString& folder)
{
    struct stat info
    { };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) {
        return std::nullopt;
    }
    return FolderIdentity {info.st_dev, info.st_ino};
}

// A path as the deepest folder along it that exists, and the names below it that do not exist yet.
struct Place
{
    QString existing;
    FolderIdentity identity;
    QStringList missing;
};

std::optional<Place> placeOf(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString existing = deepestExisting(absolute);
    const std::optional<FolderIdentity> identity = identityOf(existing);
    if (!identity) {
        return std::nullopt;
    }
    return Place {existing, *identity, absolute.mid(existing.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)};
}

} // namespace

bool same(const QString& a, const QString& b)
{
    const std::optional<Place> first = placeOf(a);
    const std::optional<Place> second = placeOf(b);
    if (!first || !second) {
        return resolved(a) == resolved(b);
    }
    return first->identity == second->identity && first->missing == second->missing;
}

bool within(const QString& inner, const QString& outer)
{
    const std::optional<Place> in = placeOf(inner);
    const std::optional<Place> out = placeOf(outer);
    if (!in || !out) {
        const QString innerPath = resolved(inner);
        const QString outerPath = resolved(outer);
        return innerPath == outerPath || innerPath.startsWith(withSlash(outerPath));
    }
    if (!out->missing.isEmpty()) {
        // Only a path through the same existing folder, by the same names, can lead into a folder not made yet.
        return in->identity == out->identity && in->missing.mid(0, out->missing.size()) == out->missing;
    }
    // Up from the deepest existing folder of inner, one parent at a time, until outer is met or the root.
    QString current = resolved(in->existing);
    for (;;) {
        if (identityOf(current) == out->identity) {
            return true;
        }
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            return false;
        }
        current = parent;
    }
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
