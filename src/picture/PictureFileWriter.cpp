/*
 * Writes picture bytes to disk, choosing the method by what the target is. A regular or missing
 * file goes through QSaveFile, which writes elsewhere and puts the result in place only on commit.
 * An existing non-regular target is opened and written directly. Qt resource errors are reported
 * as ImagingDiskFull and other failures as ImagingWriteFailed.
 */
#include "picture/PictureFileWriter.h"

#include "picture/ImagingResult.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvane {

namespace {

int failureOf(const QFileDevice& file)
{
    return file.error() == QFileDevice::ResourceError ? ImagingDiskFull : ImagingWriteFailed;
}

int writeAll(QFileDevice& file, const QByteArray& bytes)
{
    const qint64 written = file.write(bytes);
    if (written == bytes.size()) {
        return ImagingOk;
    }
    // A short write that still returned a count is treated as a full disk; only -1 is judged by
    // the device's error.
    return written >= 0 ? ImagingDiskFull : failureOf(file);
}

int writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return ImagingWriteFailed;
    }
    if (const int result = writeAll(file, bytes); result != ImagingOk) {
        return result;
    }
    return file.flush() ? ImagingOk : failureOf(file);
}

int replaceAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failureOf(file);
    }
    if (const int result = writeAll(file, bytes); result != ImagingOk) {
        // Cancelling discards the unfinished bytes so the existing target stays as it was.
        file.cancelWriting();
        return result;
    }
    return file.commit() ? ImagingOk : failureOf(file);
}

} // namespace

int writePictureFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    // A directory can be neither replaced nor written into, so it is refused before any opening.
    if (target.isDir()) {
        return ImagingWriteFailed;
    }
    if (target.exists() && !target.isFile()) {
        return writeInPlace(path, bytes);
    }
    return replaceAtomically(path, bytes);
}

} // namespace corvane
