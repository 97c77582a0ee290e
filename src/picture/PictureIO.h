#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace corvane {

// Loading and saving pictures. Every call returns an ImagingResult (0 for success, negative for failure).
// Loading tells the format by the bytes: a bitmap (BMP file) is read by this layer's own DIB reader; JPEG, GIF,
// PNG and icons through Qt, after the header's size has been checked against the pixel limit. A GIF comes back
// with its transparent colour as alpha; only its first frame is read.

constexpr int MinJpegQuality = 1;
constexpr int MaxJpegQuality = 100;

int loadPicture(const QString& path, QImage& image);
int decodePicture(const QByteArray& bytes, QImage& image);

// An uncompressed 24-bit BMP file.
int encodeBmp(const QImage& image, QByteArray& bmp);
// A baseline JPEG at quality 1..100.
int encodeJpeg(const QImage& image, int quality, QByteArray& jpeg);

// Saves report ImagingDiskFull (-3) when the disk runs out of space.
int saveBmp(const QString& path, const QImage& image);
int saveJpeg(const QString& path, const QImage& image, int quality);
// Quantised to at most 256 colours unless already Indexed8; transparentIndex 0..255 marks that palette index
// transparent, any other value writes no transparency.
int saveGif(const QString& path, const QImage& image, int transparentIndex);

} // namespace corvane
