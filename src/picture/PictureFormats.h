#pragma once

#include <QByteArray>

namespace corvane {

// The formats, besides the bitmap this layer reads itself, that a picture file may be decoded from: the ones
// the program offers to open. Every other decoder Qt carries (XPM, PPM and the like) stays out of reach of
// outside bytes.
inline bool acceptedDecoderFormat(const QByteArray& qtFormatName)
{
    return qtFormatName == "jpeg" || qtFormatName == "gif" || qtFormatName == "png" || qtFormatName == "ico"
        || qtFormatName == "cur";
}

} // namespace corvane
