#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

enum class PictureFormat { Bmp, Jpeg, Gif, Other };

// What a picture's header says, read without decoding a pixel.
struct PictureInfo
{
    int width = 0;
    int height = 0;
    // As the file stores them: 1, 4, 8, 16, 24 or 32 for a bitmap, 8 or 24 for a JPEG, the colour table's bits
    // for a GIF. Pictures of more than 8 bits are decoded to 24-bit colour whatever this says.
    int bitsPerPixel = 0;
    PictureFormat format = PictureFormat::Other;
};

// Each returns an ImagingResult: ImagingOk, ImagingNoFile (path cannot be opened) or ImagingBadFormat. The
// format is told by the bytes, not by the file name.
int readPictureInfo(const QString& path, PictureInfo& info);
int readPictureInfo(const QByteArray& bytes, PictureInfo& info);

} // namespace corvane
