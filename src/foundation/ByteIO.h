#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace corvane {

// Reads little-endian fields from outside bytes. Every read is checked against what remains; a read
// past the end returns zero and marks the reader failed, so callers test ok() once at the end.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray& bytes, qsizetype offset = 0)
        : m_bytes(bytes)
        , m_pos(offset)
    { }

    std::uint8_t u8();
    std::int16_t i16();
    std::uint16_t u16();
    std::int32_t i32();
    std::uint32_t u32();
    float f32();
    QByteArray raw(qsizetype length);
    // A fixed-width text field, trailing blanks kept.
    QString ansi(qsizetype width);
    void skip(qsizetype length);

    bool ok() const { return m_ok; }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_ok ? m_bytes.size() - m_pos : 0; }
    bool canRead(qsizetype length) const { return m_ok && length >= 0 && length <= m_bytes.size() - m_pos; }

private:
    const char* take(qsizetype length);

    const QByteArray& m_bytes;
    qsizetype m_pos;
    bool m_ok = true;
};

// Appends little-endian fields.
class ByteWriter
{
public:
    void u8(std::uint8_t value) { m_bytes.append(static_cast<char>(value)); }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u16(std::uint16_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u32(std::uint32_t value);
    void f32(float value);
    void raw(const QByteArray& bytes) { m_bytes.append(bytes); }
    // A fixed-width text field: cut at a character boundary and padded with blanks.
    void ansi(const QString& text, qsizetype width);

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace corvane
