/*
 * Reads a picture's size, bits per pixel and format from its header without decoding pixels. Both
 * entry points wrap the bytes in a QIODevice. The head is peeked first so that BMP files go to the
 * DIB header reader. Other bytes go to QImageReader, limited to the accepted formats. GIF bits
 * come from the screen descriptor's packed byte.
 */
#include "picture/PictureInfo.h"

#include "picture/Dib.h"
#include "picture/ImagingResult.h"
#include "picture/PictureFormats.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace corvane {

namespace {

// Enough for a BMP file header and the largest DIB header, and for a GIF's screen descriptor.
constexpr qint64 HeaderBytes = 14 + 124;
// The packed byte follows the 6-byte signature and the 2-byte width and height of the logical
// screen descriptor.
constexpr qsizetype GifPackedFieldOffset = 10;

int bitsOfGif(const QByteArray& head)
{
    if (head.size() <= GifPackedFieldOffset) {
        return 8;
    }
    const auto packed = static_cast<unsigned char>(head.at(GifPackedFieldOffset));
    const bool globalTable = (packed & 0x80) != 0;
    // The low three bits give the table size exponent minus one: 0xF7 gives 8 bits and 0x91 gives
    // 2. With no global table, or too few bytes, 8 is assumed.
    return globalTable ? (packed & 0x07) + 1 : 8;
}

int bitsOfFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        return 8;
    default:
        // Any other format, 32-bit ones and an unknown one included, counts as 24 because such
        // pictures decode to 24-bit colour.
        return 24;
    }
}

int infoFromDevice(QIODevice& device, PictureInfo& info)
{
    // peek leaves the device position at the start, so QImageReader still sees the whole picture.
    const QByteArray head = device.peek(HeaderBytes);
    if (looksLikeBmpFile(head)) {
        DibInfo dib;
        const int result = readBmpFileInfo(head, dib);
        if (result == ImagingOk) {
            info = {dib.width, dib.height, dib.bitsPerPixel, PictureFormat::Bmp};
        }
        return result;
    }
    QImageReader reader(&device);
    if (!reader.canRead() || !acceptedDecoderFormat(reader.format())) {
        return ImagingBadFormat;
    }
    const QSize size = reader.size();
    // A header without a usable or non-empty size is refused rather than reported as 0 by 0.
    if (!size.isValid() || size.isEmpty()) {
        return ImagingBadFormat;
    }
    const QByteArray format = reader.format();
    PictureInfo read {size.width(), size.height(), bitsOfFormat(reader.imageFormat()), PictureFormat::Other};
    if (format == "jpeg") {
        read.format = PictureFormat::Jpeg;
    } else if (format == "gif") {
        read.format = PictureFormat::Gif;
        read.bitsPerPixel = bitsOfGif(head);
    }
    info = read;
    return ImagingOk;
}

} // namespace

int readPictureInfo(const QString& path, PictureInfo& info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ImagingNoFile;
    }
    return infoFromDevice(file, info);
}

int readPictureInfo(const QByteArray& bytes, PictureInfo& info)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return infoFromDevice(buffer, info);
}

} // namespace corvane
