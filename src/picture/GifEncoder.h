#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace corvane {

// Reduces a picture to an Indexed8 picture of at most 256 colours. A picture of 256 colours or fewer keeps
// them exactly; a richer one is reduced by median cut. ownEntry names a colour that gets a palette entry of
// its own, shared with no other colour, so that exactly that colour can be made transparent.
QImage quantiseForGif(const QImage& image, std::optional<QRgb> ownEntry = std::nullopt);

// The GIF89a bytes of a picture (quantised first unless it is already Indexed8). A transparentIndex of 0..255
// writes the graphic control extension naming that palette index transparent; any other value writes none.
// Returns an ImagingResult.
int encodeGif(const QImage& image, int transparentIndex, QByteArray& gif);

} // namespace corvane
