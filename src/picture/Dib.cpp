/*
 * Reads and writes device-independent bitmaps, either bare or behind a BMP file header. Reading
 * goes through decodeAt: readHeader fills a DibLayout and rejects unsupported forms, readMasks
 * sets up the three colour channels, and readPalette builds the colour table for indexed pixels.
 * The pixel area is then bounds-checked and converted row by row into an Indexed8 or RGB32 QImage.
 * The public readers return an Imaging result code and leave their output untouched on failure.
 * Writing always produces a bottom-up, uncompressed 24-bit DIB with a 40-byte header, optionally
 * preceded by the 14-byte file header.
 */
#include "picture/Dib.h"

#include "foundation/ByteIO.h"
#include "picture/ImagingResult.h"
#include "picture/PictureLimits.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace corvane {

namespace {

// The only two compression codes accepted: 0 for plain pixels and 3 for pixels whose channels are
// given by masks. Any other code is BadFormat.
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;
// The BMP file header: a 2-byte magic, a 4-byte file size, 4 reserved bytes and a 4-byte pixel
// offset.
constexpr qsizetype FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
// A 40-byte header with the three colour masks stored inside it; the 56, 108 and 124-byte headers
// also start with this layout.
constexpr std::uint32_t MaskedHeaderSize = 52;
constexpr std::uint32_t MaxPaletteEntries = 256;
constexpr int OutputBits = 24;

bool knownHeaderSize(std::uint32_t size)
{
    // Only the core header and the info header and its longer forms pass; any other size is
    // BadFormat.
    return size == CoreHeaderSize || size == InfoHeaderSize || size == MaskedHeaderSize || size == 56 || size == 108
        || size == 124;
}

bool knownBitDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// One colour channel of a 16- or 32-bit pixel: where its bits sit and how many there are.
struct Channel
{
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static Channel fromMask(std::uint32_t mask)
    {
        if (mask == 0) {
            return {};
        }
        // Mask 0x03E0 gives shift 5 and 5 bits. A zero mask gives an empty channel that always
        // reads 0.
        return {mask, std::countr_zero(mask), std::popcount(mask)};
    }

    // Whether the mask's bits are one unbroken run.
    bool contiguous() const { return mask == 0 || ((mask >> shift) & ((mask >> shift) + 1)) == 0; }

    // The channel's value widened or narrowed to 8 bits, full scale to full scale.
    int value(std::uint32_t pixel) const
    {
        if (bits == 0) {
            return 0;
        }
        const std::uint32_t raw = (pixel & mask) >> shift;
        if (bits >= 8) {
            // Eight or more bits keep the top 8: a 10-bit value of 1023 becomes 255.
            return static_cast<int>(raw >> (bits - 8));
        }
        const std::uint32_t full = (1u << bits) - 1;
        // Narrower channels scale with rounding. For 5 bits, full is 31, so raw 31 gives 255 and
        // raw 16 gives (4080+15)/31 = 132.
        return static_cast<int>((raw * 255 + full / 2) / full);
    }
};

// Everything about a DIB except its pixels.
struct DibLayout
{
    DibInfo info;
    bool topDown = false;
    bool core = false;
    std::uint32_t headerSize = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t coloursUsed = 0;
    // Red, green and blue, in that order. readHeader fills them only for headers of 52 bytes or
    // more; otherwise readMasks does.
    std::uint32_t masks[3] = {0, 0, 0};
};

int readHeader(const QByteArray& bytes, qsizetype offset, DibLayout& layout)
{
    ByteReader in(bytes, offset);
    // offset is 0 for a bare DIB and 14 behind a file header.
    layout.headerSize = in.u32();
    if (!in.ok() || !knownHeaderSize(layout.headerSize)) {
        return ImagingBadFormat;
    }
    std::int64_t height = 0;
    // The core header holds unsigned 16-bit width and height, then the plane count (skipped) and
    // the bit depth.
    if (layout.headerSize == CoreHeaderSize) {
        layout.core = true;
        layout.info.width = in.u16();
        height = in.u16();
        in.skip(2);
        layout.info.bitsPerPixel = in.u16();
    } else {
        // In the info header, width and height are signed 32-bit values. The 12 skipped bytes are
        // the image size and the two resolutions, and the final 4 skipped bytes are the
        // important-colour count.
        layout.info.width = in.i32();
        height = in.i32();
        in.skip(2);
        layout.info.bitsPerPixel = in.u16();
        layout.compression = in.u32();
        in.skip(12);
        layout.coloursUsed = in.u32();
        in.skip(4);
        // In the longer headers, the masks sit right after the first 40 bytes.
        if (layout.headerSize >= MaskedHeaderSize) {
            for (std::uint32_t& mask : layout.masks) {
                mask = in.u32();
            }
        }
    }
    // A short read, a width of zero or less, a zero height or an unsupported depth rejects the
    // header.
    if (!in.ok() || layout.info.width <= 0 || height == 0 || !knownBitDepth(layout.info.bitsPerPixel)) {
        return ImagingBadFormat;
    }
    // A negative height marks rows that are stored top row first.
    layout.topDown = height < 0;
    // The height is 64-bit, so the absolute value of -2147483648 is 2147483648 without overflow,
    // and the next check rejects it.
    height = std::abs(height);
    if (height > std::numeric_limits<std::int32_t>::max()) {
        return ImagingBadFormat;
    }
    layout.info.height = static_cast<int>(height);
    const int bits = layout.info.bitsPerPixel;
    if (layout.core && (bits == 16 || bits == 32)) {
        return ImagingBadFormat;
    }
    const bool maskedDepth = bits == 16 || bits == 32;
    // Masks go only with 16 or 32 bits: code 3 on a 24-bit image is rejected, as is any code other
    // than 0 and 3.
    if (layout.compression != BiRgb && !(layout.compression == BiBitfields && maskedDepth)) {
        return ImagingBadFormat;
    }
    if (layout.topDown && layout.core) {
        return ImagingBadFormat;
    }
    return ImagingOk;
}

// Bytes of the masks that follow a plain BITMAPINFOHEADER; later headers carry them inside.
qsizetype trailingMaskBytes(const DibLayout& layout)
{
    // The 12 bytes are the three 4-byte masks.
    return layout.compression == BiBitfields && layout.headerSize == InfoHeaderSize ? 12 : 0;
}

int readMasks(const QByteArray& bytes, qsizetype headerOffset, DibLayout& layout, Channel (&channels)[3])
{
    if (layout.compression == BiBitfields) {
        // For a 40-byte header, the masks are read from just after it; the longer headers already
        // carried them.
        if (layout.headerSize == InfoHeaderSize) {
            ByteReader in(bytes, headerOffset + InfoHeaderSize);
            for (std::uint32_t& mask : layout.masks) {
                mask = in.u32();
            }
            if (!in.ok()) {
                return ImagingBadFormat;
            }
        }
    } else if (layout.info.bitsPerPixel == 16) {
        // Without masks, 16-bit pixels are 5-5-5 with the top bit unused. Other depths get 8-8-8
        // masks, and only 32-bit decoding reads those.
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else {
        layout.masks[0] = 0xFF0000;
        layout.masks[1] = 0x00FF00;
        layout.masks[2] = 0x0000FF;
    }
    // Mask bits above bit 15 are ignored for 16-bit pixels, so 0x1F001F acts as 0x001F.
    const std::uint32_t pixelRange = layout.info.bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (int i = 0; i < 3; ++i) {
        channels[i] = Channel::fromMask(layout.masks[i] & pixelRange);
        // A mask with gaps, such as 0x0505, is BadFormat.
        if (!channels[i].contiguous()) {
            return ImagingBadFormat;
        }
    }
    return ImagingOk;
}

// The colour table padded with black to the full 2^bits entries, so that no pixel index can fall outside it.
int readPalette(const QByteArray& bytes, qsizetype offset, const DibLayout& layout, QList<QRgb>& palette)
{
    const int bits = layout.info.bitsPerPixel;
    // fullSize is 2, 16 or 256 for indexed depths and 0 for deeper pixels.
    const std::uint32_t fullSize = bits <= 8 ? 1u << bits : 0;
    const std::uint32_t entries = layout.coloursUsed != 0 ? layout.coloursUsed : fullSize;
    // A 4-bit image that claims 20 colours fails because 20 exceeds 16, and any count above 256
    // fails.
    if (entries > MaxPaletteEntries || (bits <= 8 && entries > fullSize)) {
        return ImagingBadFormat;
    }
    const qsizetype entrySize = layout.core ? 3 : 4;
    ByteReader in(bytes, offset);
    // The whole table must be present even for deeper pixels, where it is then skipped.
    if (!in.canRead(entries * entrySize)) {
        return ImagingBadFormat;
    }
    palette.clear();
    // A table on a 16, 24 or 32-bit image is only bounds-checked; it is not kept.
    if (bits > 8) {
        return ImagingOk;
    }
    palette.reserve(fullSize);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const int blue = in.u8();
        const int green = in.u8();
        const int red = in.u8();
        // Core entries are 3 bytes in blue, green, red order; other entries add a fourth, unused
        // byte.
        if (!layout.core) {
            in.skip(1);
        }
        palette.append(qRgb(red, green, blue));
    }
    // A 4-bit image with 3 used colours gets 13 black entries appended, making 16.
    while (static_cast<std::uint32_t>(palette.size()) < fullSize) {
        palette.append(qRgb(0, 0, 0));
    }
    return ImagingOk;
}

qsizetype paletteBytes(const DibLayout& layout)
{
    const int bits = layout.info.bitsPerPixel;
    // Uses the same count as readPalette, so a deeper image with no colour count has no table.
    const std::uint32_t entries = layout.coloursUsed != 0 ? layout.coloursUsed : (bits <= 8 ? 1u << bits : 0);
    return static_cast<qsizetype>(entries) * (layout.core ? 3 : 4);
}

void decodeIndexedRow(const uchar* source, int bits, int width, uchar* target)
{
    // For 4 bits there are two pixels per byte: x=2 reads the high nibble of source[1] (shift 4)
    // and x=3 its low nibble (shift 0). For 1 bit, pixel 0 is the top bit.
    const int perByte = 8 / bits;
    const int valueMask = (1 << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int byte = source[x / perByte];
        const int shift = 8 - bits * (x % perByte + 1);
        target[x] = static_cast<uchar>((byte >> shift) & valueMask);
    }
}

void decodeMaskedRow(const uchar* source, int bytesPerPixel, const Channel (&channels)[3], int width, QRgb* target)
{
    for (int x = 0; x < width; ++x) {
        const uchar* p = source + static_cast<qsizetype>(x) * bytesPerPixel;
        std::uint32_t pixel = 0;
        for (int b = bytesPerPixel - 1; b >= 0; --b) {
            // The last byte is the most significant. Bytes 1F 7C form 0x7C1F, which the 5-5-5
            // masks read as red 255, green 0, blue 255.
            pixel = (pixel << 8) | p[b];
        }
        target[x] = qRgb(channels[0].value(pixel), channels[1].value(pixel), channels[2].value(pixel));
    }
}

void decodeRgbRow(const uchar* source, int width, QRgb* target)
{
    for (int x = 0; x < width; ++x) {
        const uchar* p = source + static_cast<qsizetype>(x) * 3;
        // Each stored pixel is blue, green, red.
        target[x] = qRgb(p[2], p[1], p[0]);
    }
}

// headerOffset: where the DIB header starts. pixelOffset: where a file header says the pixels start, or 0 when
// they follow the colour table directly.
int decodeAt(const QByteArray& bytes, qsizetype headerOffset, qsizetype pixelOffset, QImage& image)
{
    DibLayout layout;
    if (const int result = readHeader(bytes, headerOffset, layout); result != ImagingOk) {
        return result;
    }
    const DibInfo& info = layout.info;
    // The size limit is checked before any pixel-sized allocation or read.
    if (!pictureSizeAllowed(info.width, info.height)) {
        return ImagingTooLarge;
    }
    Channel channels[3];
    if (const int result = readMasks(bytes, headerOffset, layout, channels); result != ImagingOk) {
        return result;
    }
    // The colour table starts after the header and any trailing masks.
    const qsizetype paletteOffset = headerOffset + layout.headerSize + trailingMaskBytes(layout);
    QList<QRgb> palette;
    if (const int result = readPalette(bytes, paletteOffset, layout, palette); result != ImagingOk) {
        return result;
    }
    const qsizetype tablesEnd = paletteOffset + paletteBytes(layout);
    // A file header's offset is used only if it lies at or past the end of the tables. A bare DIB
    // passes 0, so its pixels follow the tables directly.
    const qsizetype pixels = pixelOffset >= tablesEnd ? pixelOffset : tablesEnd;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, and (120+31)/32*4 gives 16
    // bytes.
    const qint64 stride = (static_cast<qint64>(info.width) * info.bitsPerPixel + 31) / 32 * 4;
    // The row bytes are compared with the bytes left after the pixel start, rather than added to
    // it. A 5x2 24-bit image needs 32 bytes there.
    if (pixels > bytes.size() || stride * info.height > bytes.size() - pixels) {
        return ImagingBadFormat;
    }

    const bool indexed = info.bitsPerPixel <= 8;
    QImage decoded(info.width, info.height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    // The image is null when QImage could not allocate it.
    if (decoded.isNull()) {
        return ImagingTooLarge;
    }
    if (indexed) {
        decoded.setColorTable(palette);
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + pixels;
    for (int row = 0; row < info.height; ++row) {
        const uchar* source = data + stride * row;
        // In a bottom-up image, stored row 0 becomes the last scanline.
        const int y = layout.topDown ? row : info.height - 1 - row;
        uchar* target = decoded.scanLine(y);
        if (indexed && info.bitsPerPixel == 8) {
            // 8-bit rows are palette indexes already and are copied unchanged.
            std::copy(source, source + info.width, target);
        } else if (indexed) {
            decodeIndexedRow(source, info.bitsPerPixel, info.width, target);
        } else if (info.bitsPerPixel == 24) {
            decodeRgbRow(source, info.width, reinterpret_cast<QRgb*>(target));
        } else {
            decodeMaskedRow(source, info.bitsPerPixel / 8, channels, info.width, reinterpret_cast<QRgb*>(target));
        }
    }
    // The caller's image is assigned only here, so every failure leaves it untouched.
    image = std::move(decoded);
    return ImagingOk;
}

// The pixel offset a BMP file header names, or -1 when the bytes do not start with one.
qsizetype filePixelOffset(const QByteArray& file)
{
    ByteReader in(file);
    // The two-byte magic is read, then the 8 bytes of file size and reserved fields are skipped to
    // reach the pixel offset.
    const std::uint16_t magic = in.u16();
    in.skip(8);
    const std::uint32_t offset = in.u32();
    // A file too short for the header, or with the wrong magic, gives -1, which callers report as
    // BadFormat.
    if (!in.ok() || magic != 0x4D42) {
        return -1;
    }
    return static_cast<qsizetype>(offset);
}

} // namespace

bool looksLikeBmpFile(const QByteArray& bytes)
{
    // Only the first two bytes are checked; decodeBmpFile does the full validation.
    return bytes.startsWith("BM");
}

int readDibInfo(const QByteArray& dib, DibInfo& info)
{
    DibLayout layout;
    // Only the header is read, with no check of masks, palette or pixels, so success here does not
    // promise that decodeDib succeeds.
    const int result = readHeader(dib, 0, layout);
    if (result == ImagingOk) {
        info = layout.info;
    }
    return result;
}

int decodeDib(const QByteArray& dib, QImage& image)
{
    return decodeAt(dib, 0, 0, image);
}

int readBmpFileInfo(const QByteArray& file, DibInfo& info)
{
    if (filePixelOffset(file) < 0) {
        return ImagingBadFormat;
    }
    DibLayout layout;
    // The DIB header follows the 14-byte file header.
    const int result = readHeader(file, FileHeaderSize, layout);
    if (result == ImagingOk) {
        info = layout.info;
    }
    return result;
}

int decodeBmpFile(const QByteArray& file, QImage& image)
{
    const qsizetype pixelOffset = filePixelOffset(file);
    if (pixelOffset < 0) {
        return ImagingBadFormat;
    }
    return decodeAt(file, FileHeaderSize, pixelOffset, image);
}

QImage dibToImage(const QByteArray& dib)
{
    QImage image;
    // The result code is dropped; any failure yields a null image.
    decodeDib(dib, image);
    return image;
}

QByteArray imageToDib(const QImage& image)
{
    if (image.isNull()) {
        return {};
    }
    // Only red, green and blue are written below, so any alpha is lost.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const qint64 stride = (static_cast<qint64>(rgb.width()) * OutputBits + 31) / 32 * 4;
    const qint64 pixelBytes = stride * rgb.height();
    ByteWriter out;
    out.u32(InfoHeaderSize);
    out.i32(rgb.width());
    // A positive height records the rows as bottom-up.
    out.i32(rgb.height());
    out.u16(1);
    out.u16(OutputBits);
    out.u32(BiRgb);
    // The image-size field equals the padded pixel bytes. The resolutions follow in dots per
    // metre, and both colour counts are written as 0.
    out.u32(static_cast<std::uint32_t>(pixelBytes));
    out.i32(rgb.dotsPerMeterX());
    out.i32(rgb.dotsPerMeterY());
    out.u32(0);
    out.u32(0);
    QByteArray dib = out.bytes();
    const qsizetype headerEnd = dib.size();
    // Row padding bytes stay zero.
    dib.resize(headerEnd + pixelBytes, '\0');
    auto* data = reinterpret_cast<uchar*>(dib.data()) + headerEnd;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Image row y is stored at height-1-y. A 5x2 image gives 40 header bytes plus 2 rows of
        // 16, 72 bytes in all.
        uchar* target = data + stride * (rgb.height() - 1 - y);
        for (int x = 0; x < rgb.width(); ++x) {
            target[3 * x] = static_cast<uchar>(qBlue(source[x]));
            target[3 * x + 1] = static_cast<uchar>(qGreen(source[x]));
            target[3 * x + 2] = static_cast<uchar>(qRed(source[x]));
        }
    }
    return dib;
}

QByteArray imageToBmpFile(const QImage& image)
{
    const QByteArray dib = imageToDib(image);
    if (dib.isEmpty()) {
        return {};
    }
    ByteWriter out;
    out.u16(0x4D42);
    // The file size includes the file header: 14 + 72 = 86 for the 5x2 example.
    out.u32(static_cast<std::uint32_t>(FileHeaderSize + dib.size()));
    out.u32(0);
    // The pixels start at 54, that is 14 + 40, because a 24-bit DIB carries no colour table.
    out.u32(static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize));
    out.raw(dib);
    return out.bytes();
}

} // namespace corvane
