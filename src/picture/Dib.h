#pragma once

#include <QByteArray>
#include <QImage>

namespace corvane {

// The header facts of a device-independent bitmap, read without touching its pixels.
struct DibInfo
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// A CF_DIB is a BITMAPINFOHEADER (or a later or the older core version), the bit masks and colour table when
// present, and the pixels, with no BITMAPFILEHEADER in front. The readers take 1, 4, 8, 16, 24 and 32 bits per
// pixel, uncompressed (BI_RGB) or with bit masks (BI_BITFIELDS), bottom-up or top-down; every size is checked
// against the bytes present before anything is allocated. Pictures of up to 8 bits come back as
// Format_Indexed8 with a full-size colour table, the others as Format_RGB32 (a DIB's fourth byte is not alpha).

// Each returns an ImagingResult: ImagingOk, ImagingBadFormat or ImagingTooLarge.
int readDibInfo(const QByteArray& dib, DibInfo& info);
int decodeDib(const QByteArray& dib, QImage& image);
// A BMP file: BITMAPFILEHEADER, then a DIB whose pixels start at the header's offset.
int readBmpFileInfo(const QByteArray& file, DibInfo& info);
int decodeBmpFile(const QByteArray& file, QImage& image);

// A null image when the bytes are not a DIB this reader takes.
QImage dibToImage(const QByteArray& dib);

// 24 bits per pixel, BI_RGB, bottom-up, BITMAPINFOHEADER: the form every reader of CF_DIB and BMP takes.
// Alpha is dropped. Empty for a null image.
QByteArray imageToDib(const QImage& image);
QByteArray imageToBmpFile(const QImage& image);

// Whether the bytes start like a BMP file.
bool looksLikeBmpFile(const QByteArray& bytes);

} // namespace corvane
