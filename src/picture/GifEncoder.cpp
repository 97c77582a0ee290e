/*
 * Turns a picture into GIF89a bytes held in memory. quantiseForGif converts the picture to RGB32
 * and first tries an exact palette of its colours; when more than 256 appear, it falls back to
 * giflib's median cut. encodeGif opens a giflib writer whose output callback appends to a
 * QByteArray. It then writes the screen descriptor with a power-of-two colour map, an optional
 * graphic control extension, one full-size image descriptor and every row. Once opened, the file
 * is closed even after a failed write, and only then is the result judged.
 */
#include "picture/GifEncoder.h"

#include "picture/ImagingResult.h"
#include "picture/PictureLimits.h"

#include <QHash>
#include <QList>

#include <gif_lib.h>
#include <vector>

namespace corvane {

namespace {

// The most entries a GIF colour table can hold, so the most distinct indices one byte per pixel
// can name.
constexpr int MaxColours = 256;

// The palette and indices of a picture of at most 256 colours, in order of first appearance; empty when the
// picture has more.
QImage exactPalette(const QImage& rgb)
{
    QHash<QRgb, int> indexOf;
    QList<QRgb> palette;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* target = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Forcing the top byte makes the key depend on red, green and blue alone, so pixels
            // with equal colour share one entry whatever that byte holds.
            const QRgb colour = source[x] | 0xFF000000u;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                // A 257th distinct colour ends the search with a null image, which quantiseForGif
                // takes as the signal to use median cut.
                if (palette.size() == MaxColours) {
                    return {};
                }
                found = indexOf.insert(colour, static_cast<int>(palette.size()));
                palette.append(colour);
            }
            target[x] = static_cast<uchar>(found.value());
        }
    }
    indexed.setColorTable(palette);
    return indexed;
}

// Splits the picture into the three unpadded byte planes giflib's quantiser takes, in row order.
// When ownEntry is set, the quantiser is asked for one entry fewer and ownEntry is appended as the
// last entry. Every pixel of exactly that colour is then pointed at it, whatever index the
// quantiser chose, so no other colour ever lands on that entry.
QImage medianCut(const QImage& rgb, std::optional<QRgb> ownEntry)
{
    const auto width = static_cast<unsigned>(rgb.width());
    const auto height = static_cast<unsigned>(rgb.height());
    // The pixel count is formed in size_t so that width times height is not computed in unsigned
    // int.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (unsigned y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(y)));
        for (unsigned x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            red[i] = static_cast<GifByteType>(qRed(source[x]));
            green[i] = static_cast<GifByteType>(qGreen(source[x]));
            blue[i] = static_cast<GifByteType>(qBlue(source[x]));
        }
    }
    // The palette size is passed by address, and the loop below takes the value it holds
    // afterwards as the number of entries giflib filled.
    int paletteSize = ownEntry ? MaxColours - 1 : MaxColours;
    GifColorType map[MaxColours] = {};
    if (GifQuantizeBuffer(width, height, &paletteSize, red.data(), green.data(), blue.data(), indices.data(), map)
        != GIF_OK) {
        return {};
    }
    QList<QRgb> palette;
    for (int i = 0; i < paletteSize; ++i) {
        palette.append(qRgb(map[i].Red, map[i].Green, map[i].Blue));
    }
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    // The own colour's slot is the first one after the quantised entries: with 200 quantised
    // colours it is index 200, in a 201-entry table.
    const int ownIndex = static_cast<int>(palette.size());
    if (ownEntry) {
        palette.append(*ownEntry | 0xFF000000u);
    }
    indexed.setColorTable(palette);
    for (unsigned y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(y)));
        uchar* target = indexed.scanLine(static_cast<int>(y));
        for (unsigned x = 0; x < width; ++x) {
            const bool own = ownEntry && (source[x] | 0xFF000000u) == (*ownEntry | 0xFF000000u);
            target[x] = own ? static_cast<uchar>(ownIndex) : indices[static_cast<std::size_t>(y) * width + x];
        }
    }
    return indexed;
}

// The giflib output callback: UserData is the QByteArray that encodeGif hands to EGifOpen, and
// returning the full length reports every byte as written.
int writeToBuffer(GifFileType* file, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The colour map giflib wants: a power of two of at least two entries, padded with black.
ColorMapObject* makeColourMap(const QList<QRgb>& palette)
{
    // Doubling from 2 finds the smallest power of two that fits: 5 colours give 8 entries, and 0
    // or 1 colour still give 2.
    int size = 2;
    while (size < palette.size()) {
        size *= 2;
    }
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType {0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i) {
        colours[static_cast<std::size_t>(i)] = GifColorType {static_cast<GifByteType>(qRed(palette[i])),
                                                             static_cast<GifByteType>(qGreen(palette[i])),
                                                             static_cast<GifByteType>(qBlue(palette[i]))};
    }
    return GifMakeMapObject(size, colours.data());
}

// A graphic control extension with no delay and no disposal; it only names one palette index as
// transparent.
bool writeTransparency(GifFileType* file, int transparentIndex)
{
    GraphicsControlBlock control {};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = transparentIndex;
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    return EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK;
}

// The single colour map goes into the screen descriptor as the global table, and the image
// descriptor carries no local one. Every row's byte indices therefore refer to that global table,
// padded entries included.
bool writeGif(GifFileType* file, QImage& indexed, int transparentIndex)
{
    ColorMapObject* map = makeColourMap(indexed.colorTable());
    if (!map) {
        return false;
    }
    // The GIF89 version is set before the header, because the graphic control extension is not
    // part of GIF87a.
    EGifSetGifVersion(file, true);
    const bool header = EGifPutScreenDesc(file, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!header) {
        return false;
    }
    // Outside 0..255 no extension is written, so the file has no transparency.
    if (transparentIndex >= 0 && transparentIndex < MaxColours && !writeTransparency(file, transparentIndex)) {
        return false;
    }
    if (EGifPutImageDesc(file, 0, 0, indexed.width(), indexed.height(), false, nullptr) != GIF_OK) {
        return false;
    }
    for (int y = 0; y < indexed.height(); ++y) {
        if (EGifPutLine(file, indexed.scanLine(y), indexed.width()) != GIF_OK) {
            return false;
        }
    }
    return true;
}

} // namespace

QImage quantiseForGif(const QImage& image, std::optional<QRgb> ownEntry)
{
    if (image.isNull()) {
        return {};
    }
    // Both palette paths read 32-bit pixels, so every input format goes through RGB32 first.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed = exactPalette(rgb);
    // The exact palette already gives each colour its own entry, so ownEntry only matters when
    // median cut runs.
    return indexed.isNull() ? medianCut(rgb, ownEntry) : indexed;
}

int encodeGif(const QImage& image, int transparentIndex, QByteArray& gif)
{
    if (image.isNull()) {
        return ImagingBadArgument;
    }
    if (!pictureSizeAllowed(image.width(), image.height())) {
        return ImagingTooLarge;
    }
    // An Indexed8 picture is written with its own colour table as is; a quantisation that yields
    // nothing is reported as ImagingTooLarge.
    QImage indexed = image.format() == QImage::Format_Indexed8 ? image : quantiseForGif(image);
    if (indexed.isNull()) {
        return ImagingTooLarge;
    }
    QByteArray bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, writeToBuffer, &error);
    if (!file) {
        return ImagingTooLarge;
    }
    const bool written = writeGif(file, indexed, transparentIndex);
    // The file is closed whether or not writing succeeded, and a failure of either step discards
    // the bytes.
    const bool closed = EGifCloseFile(file, &error) == GIF_OK;
    if (!written || !closed) {
        return ImagingTooLarge;
    }
    gif = std::move(bytes);
    return ImagingOk;
}

} // namespace corvane
