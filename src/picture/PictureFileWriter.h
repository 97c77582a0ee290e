#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// Writes a whole picture file and returns an ImagingResult: ImagingOk, ImagingDiskFull when the disk ran out
// of space (or took fewer bytes than given), ImagingWriteFailed for any other failure. A regular file is
// replaced atomically, so a failed save leaves the old picture in place; a target that exists and is not a
// regular file (a device) is written in place, never renamed over.
int writePictureFile(const QString& path, const QByteArray& bytes);

} // namespace corvane
