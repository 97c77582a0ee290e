/*
 * Converts between the data folder's byte text and QString. Decoding tries strict UTF-8 first and
 * falls back to reading each byte through a Windows-1252 table. Encoding always writes UTF-8.
 * Fixed-width fields are cut only at a character boundary and padded with blanks to the exact
 * width.
 */
#include "foundation/AnsiText.h"

#include <QStringDecoder>

#include <array>

namespace corvane {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five undefined ones map to themselves, as Windows does.
constexpr std::array<char16_t, 32> high1252 {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t windows1252ToUnicode(unsigned char byte)
{
    // Only 0x80..0x9F differ from Latin-1. Every other byte maps to the code point of the same
    // value.
    if (byte >= 0x80 && byte <= 0x9F) {
        return high1252[byte - 0x80];
    }
    return byte;
}

QString decodeAnsi(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder is stateless and decodes the whole array at once, so hasError covers every byte.
    // Empty input returns an empty string.
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    // In the fallback each byte becomes exactly one character, so the text length equals the byte
    // count.
    text.clear();
    text.reserve(bytes.size());
    for (char c : bytes) {
        text.append(QChar(windows1252ToUnicode(static_cast<unsigned char>(c))));
    }
    return text;
}

QByteArray encodeAnsi(const QString& text)
{
    return text.toUtf8();
}

QByteArray encodeAnsiField(const QString& text, qsizetype width)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > width) {
        // bytes[cut] is the first byte dropped. Example: "abé" is 61 62 C3 A9; with width 3,
        // bytes[3] is a continuation byte, so cut moves to 2 and the field becomes "ab ".
        qsizetype cut = width;
        // Step back over continuation bytes so that no character is split.
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        bytes.truncate(cut);
    }
    bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

} // namespace corvane
