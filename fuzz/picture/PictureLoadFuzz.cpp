#include "picture/ImagingResult.h"
#include "picture/PictureIO.h"
#include "picture/PictureInfo.h"
#include "picture/PictureLimits.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

// Pictures larger than this are not decoded (when the header tells their size) or not written back: tens of
// megapixels of filler would slow every run without reaching new code.
constexpr qint64 DecodedPixelsPerRun = 4'000'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    corvane::PictureInfo info;
    if (corvane::readPictureInfo(bytes, info) == corvane::ImagingOk
        && static_cast<qint64>(info.width) * info.height > DecodedPixelsPerRun) {
        return 0;
    }
    QImage image;
    if (corvane::decodePicture(bytes, image) == corvane::ImagingOk) {
        if (image.isNull() || !corvane::pictureSizeAllowed(image.width(), image.height())) {
            __builtin_trap();
        }
        if (static_cast<qint64>(image.width()) * image.height() > DecodedPixelsPerRun) {
            return 0;
        }
        // Whatever was read must save as a bitmap that reads back at the same size.
        QByteArray bmp;
        QImage again;
        if (corvane::encodeBmp(image, bmp) != corvane::ImagingOk
            || corvane::decodePicture(bmp, again) != corvane::ImagingOk || again.size() != image.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
