#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// How far a whole-file write goes before it returns.
enum class WriteSync {
    // Flushed to the disk before the rename: settings and anything rarely written.
    Durable,
    // Renamed into place without waiting for the disk: clips, which arrive faster than a disk flush when
    // the user copies in quick succession. A crash can still never leave a half-written file.
    Fast,
};

// Replaces a whole file: the bytes go to a temporary file in the same folder and are renamed over the
// target, so the file is never absent or half-written after a crash. The file is private (mode 0600) afterwards,
// whatever the umask and whatever mode the file it replaced had.
// Returns false and sets error (when given) on failure; the old file is then untouched.
bool writeFileAtomically(const QString& path,
                         const QByteArray& bytes,
                         QString* error = nullptr,
                         WriteSync sync = WriteSync::Durable);

} // namespace corvane
