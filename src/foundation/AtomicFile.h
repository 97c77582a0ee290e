#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// Replaces a whole file: the bytes go to a temporary file in the same folder, are flushed to disk and
// renamed over the target, so the file is never absent or half-written after a crash.
// Returns false and sets error (when given) on failure; the old file is then untouched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace corvane
