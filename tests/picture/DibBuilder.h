/*
 * Writes DIB bytes field by field: either the 12-byte core header with 16-bit sizes, or a header
 * of 40 bytes or more. The colour masks, palette and pixel rows follow exactly as given, and
 * buildBmpFile wraps the result in a BMP file header. No field is checked, so tests can build
 * malformed headers as easily as valid ones.
 */
#pragma once

#include "foundation/ByteIO.h"

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <cstdint>

namespace corvane::test {

// Hand-assembled device-independent bitmaps, so that every header variant the reader meets can be written
// byte for byte.
struct DibFields
{
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    QList<std::uint32_t> masks; // after a 40-byte header, or inside a later one
    QList<QRgb> palette;
    QByteArray pixels; // rows as stored, padding included
};

inline QByteArray buildDib(const DibFields& fields)
{
    ByteWriter out;
    out.u32(fields.headerSize);
    if (fields.headerSize == 12) {
        out.u16(static_cast<std::uint16_t>(fields.width));
        out.u16(static_cast<std::uint16_t>(fields.height));
        out.u16(1);
        out.u16(static_cast<std::uint16_t>(fields.bits));
    } else {
        out.i32(fields.width);
        out.i32(fields.height);
        out.u16(1);
        out.u16(static_cast<std::uint16_t>(fields.bits));
        out.u32(fields.compression);
        // The image size field is the pixel byte count as given.
        out.u32(static_cast<std::uint32_t>(fields.pixels.size()));
        out.i32(2835);
        out.i32(2835);
        out.u32(fields.coloursUsed);
        out.u32(0);
        // Past 40 bytes the masks sit inside the header and the rest is zero-filled; a 124-byte
        // header with four masks writes 40 + 16 bytes and pads 68.
        const bool masksInside = fields.headerSize > 40;
        if (masksInside) {
            for (std::uint32_t mask : fields.masks) {
                out.u32(mask);
            }
        }
        const qsizetype written = 40 + (masksInside ? fields.masks.size() * 4 : 0);
        out.raw(QByteArray(fields.headerSize - written, '\0'));
        // With a 40-byte header the masks follow it, before any palette.
        if (!masksInside) {
            for (std::uint32_t mask : fields.masks) {
                out.u32(mask);
            }
        }
    }
    // Entries are written blue, green, red, plus a zero byte except after a core header.
    for (QRgb colour : fields.palette) {
        out.u8(static_cast<std::uint8_t>(qBlue(colour)));
        out.u8(static_cast<std::uint8_t>(qGreen(colour)));
        out.u8(static_cast<std::uint8_t>(qRed(colour)));
        if (fields.headerSize != 12) {
            out.u8(0);
        }
    }
    out.raw(fields.pixels);
    return out.bytes();
}

// A BMP file around a DIB, its pixels `gap` bytes after the DIB's tables.
inline QByteArray buildBmpFile(const QByteArray& dib, qsizetype pixelsAt, qsizetype gap = 0)
{
    ByteWriter out;
    // The "BM" signature as a little-endian 16-bit value.
    out.u16(0x4D42);
    out.u32(static_cast<std::uint32_t>(14 + dib.size() + gap));
    out.u32(0);
    // The pixel offset counts the 14-byte file header and the gap: pixelsAt 52 with a gap of 6
    // gives 72.
    out.u32(static_cast<std::uint32_t>(14 + pixelsAt + gap));
    out.raw(dib.left(pixelsAt));
    // Filler that a reader ignoring the offset would take as pixels.
    out.raw(QByteArray(gap, '\x55'));
    out.raw(dib.mid(pixelsAt));
    return out.bytes();
}

} // namespace corvane::test
