#pragma once

#include <QtGlobal>

namespace corvane {

// A picture above either limit is refused before its pixels are decoded, so that a hostile file cannot make
// the program allocate gigabytes: 100 megapixels is far beyond any screen or camera picture the editor works on.
constexpr qint64 MaxPicturePixels = 100'000'000;
constexpr qint64 MaxPictureSide = 65'535;
// No picture file of an allowed size comes near this: four bytes a pixel plus room for headers and tables.
constexpr qint64 MaxPictureFileBytes = MaxPicturePixels * 4 + 65'536;

inline bool pictureSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide
        && width * height <= MaxPicturePixels;
}

} // namespace corvane
