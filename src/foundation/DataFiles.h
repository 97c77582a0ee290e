#pragma once

#include "foundation/AtomicFile.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace corvane {

class FatalExit;
class UserMessages;

// The one way data files are read, written and deleted. Files are opened and closed within one call;
// nothing stays open between events. Every file written, patched into being or moved here is private to the
// user (mode 0600). A file that cannot be opened or deleted ends the program with the data-file message.
class DataFiles
{
public:
    static constexpr int OpenAttempts = 3;
    static constexpr int RetryPauseMs = 100;
    static constexpr int RenameAttempts = 5;

    DataFiles(FatalExit& fatal, UserMessages& messages);

    // The active data folder; when it vanishes (a removed drive) a failing access ends the program silently.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }
    const QString& dataFolder() const { return m_dataFolder; }

    // The whole content; empty when the file does not exist. A file that exists but cannot be opened is
    // tried three times, 100 ms apart, handling events between attempts.
    QByteArray read(const QString& path);
    // The last bytes of the file, or all of it when it is shorter; empty when it does not exist. Open
    // failures are retried and end the program as in read.
    QByteArray readTail(const QString& path, qint64 bytes);
    // The first bytes of the file, or all of it when it is shorter; empty when it does not exist. Open
    // failures are retried and end the program as in read.
    QByteArray readHead(const QString& path, qint64 bytes);
    // Replaces the whole file atomically.
    void write(const QString& path, const QByteArray& bytes, WriteSync sync = WriteSync::Durable);
    // Writes bytes at offset in place (one record of a record file), creating the file when absent.
    void patch(const QString& path, qint64 offset, const QByteArray& bytes);
    // Moves the file over target, replacing it. False when from does not exist. A failing rename is tried
    // again at the same rename, 100 ms apart, before the program ends with the data-file message.
    bool rename(const QString& from, const QString& target);
    // Deletes the file if it exists. In batch mode a failure is reported, flagged and returns false.
    bool remove(const QString& path);

    void setBatchMode(bool on);
    bool batchFailed() const { return m_batchFailed; }

    static QString openFailureText();
    static QString deleteFailureText();

private:
    // False when the file does not exist; a file that cannot be opened is retried, then ends the program.
    bool openForReading(QFile& file);
    [[noreturn]] void failOpen();
    bool dataFolderVanished() const;

    FatalExit& m_fatal;
    UserMessages& m_messages;
    QString m_dataFolder;
    bool m_batchMode = false;
    bool m_batchFailed = false;
};

} // namespace corvane
