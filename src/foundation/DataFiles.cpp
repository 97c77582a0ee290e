/*
 * Reads, writes, patches, renames and deletes the program's data files, retrying failed operations
 * with a pause in between. When retries run out, or the data folder is gone, the program ends
 * through endProgram. A missing file is not an error for reads or removes: reads return empty
 * bytes and remove reports success. In batch mode, a delete that fails is recorded in a flag and
 * shown as a warning instead of ending the program.
 */
#include "foundation/DataFiles.h"

#include "foundation/AtomicFile.h"
#include "foundation/FatalExit.h"
#include "foundation/PauseMs.h"
#include "foundation/PrivateFiles.h"
#include "foundation/UserMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace corvane {

namespace {

// Adds owner read and write to whatever permission bits the file already has, so that a retry can
// open, replace or delete it.
void makeWritable(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

DataFiles::DataFiles(FatalExit& fatal, UserMessages& messages)
    : m_fatal(fatal)
    , m_messages(messages)
{ }

QString DataFiles::openFailureText()
{
    return QStringLiteral("Error - One of the program's data files cannot be opened !   \n\n"
                          "Please restart the program.\n\n"
                          "If the error repeats, please restart your computer.    ");
}

QString DataFiles::deleteFailureText()
{
    return QStringLiteral("Error - One of the program's data files cannot be deleted !   \n\n"
                          "Please restart the program.\n\n"
                          "If the error repeats, please restart your computer.    ");
}

bool DataFiles::dataFolderVanished() const
{
    // An empty folder path never counts as vanished, so before one is set, failures run to the
    // full attempt count.
    return !m_dataFolder.isEmpty() && !QFileInfo(m_dataFolder).isDir();
}

void DataFiles::failOpen()
{
    // A vanished folder passes an empty text to endProgram instead of the open-failure message.
    if (dataFolderVanished()) {
        endProgram(m_fatal, QString());
    }
    endProgram(m_fatal, openFailureText());
}

bool DataFiles::openForReading(QFile& file)
{
    for (int attempt = 1;; ++attempt) {
        // Reading needs no write permission, so the attributes are only reset when a plain open fails.
        if (file.open(QIODevice::ReadOnly)) {
            return true;
        }
        // A file that does not exist cannot be opened by retrying, so the loop stops at once.
        if (!QFileInfo::exists(file.fileName())) {
            if (dataFolderVanished()) {
                endProgram(m_fatal, QString());
            }
            return false;
        }
        makeWritable(file.fileName());
        // The last attempt, or a folder that vanished meanwhile, ends the program instead of
        // pausing again.
        if (attempt == OpenAttempts || dataFolderVanished()) {
            failOpen();
        }
        pauseMs(RetryPauseMs);
    }
}

QByteArray DataFiles::read(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty bytes, just as an empty file does.
    return openForReading(file) ? file.readAll() : QByteArray();
}

QByteArray DataFiles::readTail(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!openForReading(file)) {
        return {};
    }
    const qint64 size = file.size();
    // A file no longer than bytes is read whole from the start: with 30 bytes and a request for
    // 50, all 30 come back; with 200, the read seeks to 150.
    if (size > bytes && !file.seek(size - bytes)) {
        return {};
    }
    return file.read(bytes);
}

QByteArray DataFiles::readHead(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!openForReading(file)) {
        return {};
    }
    return file.read(bytes);
}

void DataFiles::write(const QString& path, const QByteArray& bytes, WriteSync sync)
{
    for (int attempt = 1;; ++attempt) {
        // A failed atomic write leaves the old file in place, so the same write is simply tried
        // again.
        if (writeFileAtomically(path, bytes, nullptr, sync)) {
            return;
        }
        if (attempt == OpenAttempts || dataFolderVanished()) {
            failOpen();
        }
        pauseMs(RetryPauseMs);
    }
}

void DataFiles::patch(const QString& path, qint64 offset, const QByteArray& bytes)
{
    for (int attempt = 1;; ++attempt) {
        if (QFileInfo::exists(path)) {
            makeWritable(path);
        }
        QFile file;
        // The descriptor is handed to QFile with AutoCloseHandle, so closing the QFile also closes
        // the descriptor once the QFile has taken it.
        const int fd = openPrivateFile(path);
        if (fd >= 0 && file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle) && file.seek(offset)
            && file.write(bytes) == bytes.size() && file.flush()) {
            return;
        }
        // When QFile never took the descriptor, it has to be closed here or it leaks on every
        // retry.
        if (fd >= 0 && !file.isOpen()) {
            ::close(fd);
        }
        file.close();
        if (attempt == OpenAttempts || dataFolderVanished()) {
            failOpen();
        }
        pauseMs(RetryPauseMs);
    }
}

bool DataFiles::rename(const QString& from, const QString& target)
{
    for (int attempt = 1;; ++attempt) {
        // A missing source is the only case that returns false; renaming is not retried for it.
        if (!QFileInfo::exists(from)) {
            return false;
        }
        // One step that replaces the target, so neither file is lost if the program stops half-way.
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) == 0) {
            // A file written before the data folder was kept private becomes private when it moves.
            makeFilePrivate(target);
            return true;
        }
        // A failed rename is retried up to RenameAttempts times, a count kept apart from
        // OpenAttempts.
        makeWritable(from);
        if (attempt == RenameAttempts || dataFolderVanished()) {
            failOpen();
        }
        pauseMs(RetryPauseMs);
    }
}

bool DataFiles::remove(const QString& path)
{
    const QFileInfo info(path);
    // A broken symbolic link does not count as existing, so it is still removed.
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    makeWritable(path);
    if (QFile::remove(path)) {
        return true;
    }
    // In batch mode, a failed delete only sets the flag and warns, and the caller carries on with
    // false.
    if (m_batchMode) {
        m_batchFailed = true;
        m_messages.warning(QStringLiteral(" File Delete Failed  "));
        return false;
    }
    endProgram(m_fatal, deleteFailureText());
}

void DataFiles::setBatchMode(bool on)
{
    // The failed flag is cleared only when batch mode starts, so it can still be read after batch
    // mode ends.
    m_batchMode = on;
    if (on) {
        m_batchFailed = false;
    }
}

} // namespace corvane
