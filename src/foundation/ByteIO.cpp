/*
 * Reads and writes little-endian fields. The reader holds a reference to the caller's byte array,
 * so that array must outlive it. Every reader method goes through take, which sets the reader
 * failed on the first short read and returns nothing from then on. Writers append to an owned
 * array, low byte first.
 */
#include "foundation/ByteIO.h"

#include "foundation/AnsiText.h"

#include <cstring>

namespace corvane {

const char* ByteReader::take(qsizetype length)
{
    // canRead is also false once the reader has failed, so every later read fails too and the
    // position stays where the failure occurred.
    if (!canRead(length)) {
        m_ok = false;
        return nullptr;
    }
    const char* data = m_bytes.constData() + m_pos;
    m_pos += length;
    return data;
}

std::uint8_t ByteReader::u8()
{
    const char* data = take(1);
    return data ? static_cast<std::uint8_t>(data[0]) : 0;
}

std::uint16_t ByteReader::u16()
{
    const char* data = take(2);
    if (!data) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    // Example: bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t ByteReader::i16()
{
    // The bits are reinterpreted, not range-checked. Example: 0xFFFF gives -1.
    return static_cast<std::int16_t>(u16());
}

std::uint32_t ByteReader::u32()
{
    const char* data = take(4);
    if (!data) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t ByteReader::i32()
{
    return static_cast<std::int32_t>(u32());
}

float ByteReader::f32()
{
    const std::uint32_t bits = u32();
    float value = 0;
    // The bits are copied into the float unchanged. memcpy avoids reading one type through a
    // pointer to the other.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray ByteReader::raw(qsizetype length)
{
    const char* data = take(length);
    // A short read gives an empty array, not a partial one.
    return data ? QByteArray(data, length) : QByteArray();
}

QString ByteReader::ansi(qsizetype width)
{
    // The whole fixed-width field is decoded, blanks included; on a short read it decodes to
    // empty.
    return decodeAnsi(raw(width));
}

void ByteReader::skip(qsizetype length)
{
    // Skipping past the end fails the reader, the same as a read.
    take(length);
}

void ByteWriter::u16(std::uint16_t value)
{
    m_bytes.append(static_cast<char>(value & 0xFF));
    // The low byte is written first, so u16 in the reader returns the same value.
    m_bytes.append(static_cast<char>(value >> 8));
}

void ByteWriter::u32(std::uint32_t value)
{
    // Four bytes, lowest first: 0x12345678 becomes 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) {
        m_bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

void ByteWriter::f32(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void ByteWriter::ansi(const QString& text, qsizetype width)
{
    // The field is always exactly width bytes, so fixed layouts keep their offsets.
    m_bytes.append(encodeAnsiField(text, width));
}

} // namespace corvane
