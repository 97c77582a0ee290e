/*
 * Loads, encodes and saves pictures. Loading reads the whole file after a byte cap, then sends BMP
 * bytes to the DIB reader and everything else to QImageReader. Qt is limited to the accepted
 * formats and is checked against the pixel limit before and after decoding. Saving encodes into
 * memory first (BMP by the DIB writer, JPEG through QImageWriter, GIF by encodeGif) and hands the
 * finished bytes to writePictureFile. A failed encode therefore never touches the target.
 */
#include "picture/PictureIO.h"

#include "picture/Dib.h"
#include "picture/GifEncoder.h"
#include "picture/ImagingResult.h"
#include "picture/PictureFileWriter.h"
#include "picture/PictureFormats.h"
#include "picture/PictureLimits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace corvane {

namespace {

constexpr qint64 BytesPerMegabyte = 1024 * 1024;

// Qt refuses on its own any picture whose pixels would need more than this; it is set to what the pixel limit
// allows at four bytes a pixel, so the two limits agree.
constexpr int DecoderAllocationLimitMb = static_cast<int>(MaxPicturePixels * 4 / BytesPerMegabyte + 1);

int decodeThroughQt(const QByteArray& bytes, QImage& image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is checked before any decoding, so bytes Qt could read in another format are
    // refused as ImagingBadFormat.
    if (!reader.canRead() || !acceptedDecoderFormat(reader.format())) {
        return ImagingBadFormat;
    }
    const QSize size = reader.size();
    // A header that gives no size is not refused here; the decoded picture is checked below
    // instead.
    if (size.isValid() && !pictureSizeAllowed(size.width(), size.height())) {
        return ImagingTooLarge;
    }
    // The allocation limit is process-wide in Qt, so it is set again before each decode.
    QImageReader::setAllocationLimit(DecoderAllocationLimitMb);
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull()) {
        return ImagingBadFormat;
    }
    if (!pictureSizeAllowed(decoded.width(), decoded.height())) {
        return ImagingTooLarge;
    }
    image = std::move(decoded);
    return ImagingOk;
}

int encodeThroughQt(const QImage& image, const char* format, int quality, QByteArray& bytes)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return ImagingBadFormat;
    }
    bytes = std::move(encoded);
    return ImagingOk;
}

int checkSavable(const QImage& image)
{
    if (image.isNull()) {
        return ImagingBadArgument;
    }
    return pictureSizeAllowed(image.width(), image.height()) ? ImagingOk : ImagingTooLarge;
}

} // namespace

int loadPicture(const QString& path, QImage& image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ImagingNoFile;
    }
    // The file size is checked before readAll, so an oversized file is refused without loading its
    // bytes.
    if (file.size() > MaxPictureFileBytes) {
        return ImagingTooLarge;
    }
    return decodePicture(file.readAll(), image);
}

int decodePicture(const QByteArray& bytes, QImage& image)
{
    if (looksLikeBmpFile(bytes)) {
        return decodeBmpFile(bytes, image);
    }
    return decodeThroughQt(bytes, image);
}

int encodeBmp(const QImage& image, QByteArray& bmp)
{
    if (const int result = checkSavable(image); result != ImagingOk) {
        return result;
    }
    bmp = imageToBmpFile(image);
    return ImagingOk;
}

int encodeJpeg(const QImage& image, int quality, QByteArray& jpeg)
{
    // Quality is checked before the picture, so a bad quality gives ImagingBadArgument even for a
    // null image.
    if (quality < MinJpegQuality || quality > MaxJpegQuality) {
        return ImagingBadArgument;
    }
    if (const int result = checkSavable(image); result != ImagingOk) {
        return result;
    }
    return encodeThroughQt(image, "jpeg", quality, jpeg);
}

int saveBmp(const QString& path, const QImage& image)
{
    QByteArray bytes;
    if (const int result = encodeBmp(image, bytes); result != ImagingOk) {
        return result;
    }
    return writePictureFile(path, bytes);
}

int saveJpeg(const QString& path, const QImage& image, int quality)
{
    QByteArray bytes;
    if (const int result = encodeJpeg(image, quality, bytes); result != ImagingOk) {
        return result;
    }
    return writePictureFile(path, bytes);
}

int saveGif(const QString& path, const QImage& image, int transparentIndex)
{
    QByteArray bytes;
    if (const int result = encodeGif(image, transparentIndex, bytes); result != ImagingOk) {
        return result;
    }
    return writePictureFile(path, bytes);
}

} // namespace corvane
