/*
 * Converts a picture file to JPEG or GIF by loading it with loadPicture and saving it through the
 * PictureIO savers. Any load or save failure code is passed back unchanged.
 */
#include "picture/PictureConversion.h"

#include "picture/GifEncoder.h"
#include "picture/ImagingResult.h"
#include "picture/PictureIO.h"

#include <QImage>

#include <optional>

namespace corvane {

int bmpToJpeg(const QString& source, const QString& target, int quality)
{
    QImage image;
    if (const int result = loadPicture(source, image); result != ImagingOk) {
        return result;
    }
    return saveJpeg(target, image, quality);
}

int bmpToGif(const QString& source, const QString& target, bool transparent)
{
    QImage image;
    if (const int result = loadPicture(source, image); result != ImagingOk) {
        return result;
    }
    // The colour to keep distinct is read from pixel (0, 0) before quantising, so median cut gives
    // it a palette entry of its own.
    const std::optional<QRgb> key = transparent ? std::optional<QRgb>(image.pixel(0, 0)) : std::nullopt;
    const QImage indexed = quantiseForGif(image, key);
    if (indexed.isNull()) {
        return ImagingTooLarge;
    }
    // After quantising, the index at (0, 0) is that colour's entry, whether from the exact palette
    // or the appended own entry, so that index is the one named transparent.
    const int transparentIndex = transparent ? indexed.pixelIndex(0, 0) : -1;
    return saveGif(target, indexed, transparentIndex);
}

} // namespace corvane
