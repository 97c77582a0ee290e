/*
 * Decodes arbitrary bytes as a device-independent bitmap. A successful decode must agree with the
 * header reader on width and height, and writing the image back and reading it again must give the
 * same pixels.
 */
#include "picture/Dib.h"
#include "picture/ImagingResult.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage image;
    if (corvane::decodeDib(bytes, image) != corvane::ImagingOk) {
        return 0;
    }
    corvane::DibInfo info;
    if (corvane::readDibInfo(bytes, info) != corvane::ImagingOk || info.width != image.width()
        || info.height != image.height()) {
        __builtin_trap();
    }
    // What was read must write and read back pixel for pixel.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // imageToDib then dibToImage, compared with the RGB32 form of the decoded image: any pixel
    // changed by writing or reading traps.
    if (corvane::dibToImage(corvane::imageToDib(image)) != rgb) {
        __builtin_trap();
    }
    return 0;
}
