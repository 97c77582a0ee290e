#pragma once

#include <QString>

namespace corvane {

// File-to-file conversions of a saved bitmap (any picture loadPicture reads is taken). Source and target may
// be one file: the target is replaced only once the new bytes are complete. Each returns an ImagingResult.

// JPEG at the given quality (callers use 100, 75, 70 or 40).
int bmpToJpeg(const QString& source, const QString& target, int quality);

// GIF of at most 256 colours. With transparent set, the colour of pixel (0, 0) gets a palette entry of its own
// and that entry is written as the transparent one, so that exactly that colour, and no colour merged into it
// by the reduction, becomes transparent.
int bmpToGif(const QString& source, const QString& target, bool transparent);

} // namespace corvane
