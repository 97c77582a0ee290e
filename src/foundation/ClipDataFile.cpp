/*
 * Reads and writes a clip's data file in each of its layouts and pulls the clip's text from it.
 * read tells the layout from the first bytes and one or two leading Longs, then hands counted
 * records to readRecords. readRecords checks every length with readLength before taking bytes. The
 * resulting ClipData carries the records, the plain text or an error. readClipText turns a
 * ClipData into display text, preferring the Unicode record over the narrow one and mapping errors
 * to the fallback texts. The two encoders write the named format list and plain text layouts that
 * read accepts.
 */
#include "foundation/ClipDataFile.h"

#include "foundation/AnsiText.h"
#include "foundation/ByteIO.h"

#include <algorithm>

namespace corvane {

namespace {

// Id, name length and data length: the least one record of the format list takes.
constexpr qsizetype MinRecordSize = 12;

// Lengths come from the file. A failed read of the Long, a negative value, or one the reader
// cannot supply is refused before raw() uses it.
bool readLength(ByteReader& reader, qsizetype& length)
{
    const std::int32_t value = reader.i32();
    if (!reader.ok() || value < 0 || !reader.canRead(value)) {
        return false;
    }
    length = value;
    return true;
}

ClipData readRecords(ByteReader& reader, std::int32_t count, bool withNames, ClipData data)
{
    // Counts above 500 are refused outright, even when the file is long enough to hold them.
    if (count < 0 || count > ClipDataFile::MaxRecords) {
        data.error = ClipReadError::BadCount;
        return data;
    }
    // Each record takes at least 12 bytes, so the reservation is capped by the bytes left. A
    // claimed 500 records in a 120-byte remainder reserve only 10.
    data.formats.reserve(std::min<qsizetype>(count, reader.remaining() / MinRecordSize));
    for (std::int32_t i = 0; i < count; ++i) {
        ClipFormatData record;
        record.format.id = reader.u32();
        qsizetype length = 0;
        // Only the named format list stores a name before the data. The old layout goes straight
        // to the data length.
        if (withNames) {
            if (!readLength(reader, length)) {
                data.error = ClipReadError::Damaged;
                return data;
            }
            record.format.name = decodeAnsi(reader.raw(length));
        }
        if (!readLength(reader, length)) {
            data.error = ClipReadError::Damaged;
            return data;
        }
        record.bytes = reader.raw(length);
        data.formats.append(std::move(record));
    }
    // Any bytes after the last record form the trailer, and recordsEnd lets a caller find where it
    // starts.
    data.recordsEnd = reader.position();
    return data;
}

QByteArray upToNul(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QString decodeUtf16Le(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Bytes are taken in pairs, low byte first. An odd last byte is ignored, and the text stops at
    // the first zero unit.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                                    | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

bool isPictureFile(const QByteArray& bytes)
{
    // Picture files are told apart first, because their first bytes would otherwise be read as a
    // record count.
    if (bytes.startsWith("BM")) {
        // "BM" alone could start a text: the header size of a real bitmap must follow.
        ByteReader reader(bytes, 14);
        // reader.ok() is false when the bytes are too short for this value, and the file is then
        // not taken as a bitmap.
        const std::uint32_t headerSize = reader.u32();
        return reader.ok()
            && (headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108
                || headerSize == 124);
    }
    return bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n") || bytes.startsWith("GIF87a")
        || bytes.startsWith("GIF89a");
}

ClipData ClipDataFile::read(const QByteArray& bytes)
{
    ClipData data;
    if (isPictureFile(bytes)) {
        data.layout = ClipDataLayout::Picture;
        return data;
    }
    ByteReader reader(bytes);
    // The first Long picks the layout. Any value other than the marker is the record count of the
    // old layout.
    const std::int32_t first = reader.i32();
    if (!reader.ok()) {
        data.error = ClipReadError::Damaged;
        return data;
    }
    if (first != Marker) {
        data.layout = ClipDataLayout::OldFormatList;
        return readRecords(reader, first, false, std::move(data));
    }
    // After one marker, the second Long is either the record count of the named format list, which
    // keeps the default layout, or a second marker for plain text.
    const std::int32_t second = reader.i32();
    if (!reader.ok()) {
        data.error = ClipReadError::Damaged;
        return data;
    }
    if (second != Marker) {
        return readRecords(reader, second, true, std::move(data));
    }
    data.layout = ClipDataLayout::PlainText;
    qsizetype length = 0;
    if (!readLength(reader, length)) {
        data.error = ClipReadError::Damaged;
        return data;
    }
    // The plain text stays as raw ANSI bytes; readClipText decodes it.
    data.text = reader.raw(length);
    data.recordsEnd = reader.position();
    return data;
}

QByteArray ClipDataFile::encodeFormatList(const QList<ClipFormatData>& formats, const QByteArray& trailer)
{
    // The size is worked out first so the array is reserved once. It is 8 bytes for marker and
    // count, plus 12 bytes per record for the id and two lengths, plus each encoded name and its
    // data.
    qsizetype size = 8 + trailer.size();
    for (const ClipFormatData& record : formats) {
        size += MinRecordSize + encodeAnsi(record.format.name).size() + record.bytes.size();
    }
    QByteArray bytes;
    bytes.reserve(size);
    ByteWriter head;
    // Marker then count is the header read() takes for a named format list. The trailer is
    // appended after the records, and read() only records where it starts.
    head.i32(Marker);
    head.i32(static_cast<std::int32_t>(formats.size()));
    bytes.append(head.bytes());
    for (const ClipFormatData& record : formats) {
        const QByteArray name = encodeAnsi(record.format.name);
        ByteWriter fields;
        fields.u32(record.format.id);
        fields.i32(static_cast<std::int32_t>(name.size()));
        fields.raw(name);
        fields.i32(static_cast<std::int32_t>(record.bytes.size()));
        bytes.append(fields.bytes());
        bytes.append(record.bytes);
    }
    bytes.append(trailer);
    return bytes;
}

QByteArray ClipDataFile::encodePlainText(const QString& text)
{
    const QByteArray encoded = encodeAnsi(text);
    ByteWriter writer;
    writer.i32(Marker);
    // Two markers in a row are what read() takes as the plain text layout.
    writer.i32(Marker);
    writer.i32(static_cast<std::int32_t>(encoded.size()));
    writer.raw(encoded);
    return writer.bytes();
}

QString readClipText(const ClipData& data)
{
    // A read error is answered before the layout, so a damaged file never yields partial records
    // as text.
    switch (data.error) {
    case ClipReadError::BadCount:
        return ClipTextFallback::CannotRead;
    case ClipReadError::Damaged:
        return ClipTextFallback::InsufficientMemory;
    case ClipReadError::None:
        break;
    }
    switch (data.layout) {
    case ClipDataLayout::Picture:
        // A picture file has no text to show.
        return ClipTextFallback::CannotRead;
    case ClipDataLayout::PlainText:
        return decodeAnsi(data.text);
    case ClipDataLayout::FormatList:
    case ClipDataLayout::OldFormatList:
        break;
    }
    const auto withId = [&data](std::uint32_t id) {
        return std::find_if(data.formats.begin(), data.formats.end(), [id](const ClipFormatData& record) {
            return record.format.id == id;
        });
    };
    // The Unicode record wins. The narrow record is used only when no Unicode record exists, and
    // it is cut at its first NUL before decoding.
    if (const auto unicode = withId(ClipFormatId::UnicodeText); unicode != data.formats.end()) {
        return decodeUtf16Le(unicode->bytes);
    }
    if (const auto narrow = withId(ClipFormatId::Text); narrow != data.formats.end()) {
        return decodeAnsi(upToNul(narrow->bytes));
    }
    // A format list with neither text record gives an empty text.
    return {};
}

QString readClipText(const QByteArray& bytes)
{
    // An empty file counts as no text, not as a damaged one.
    if (bytes.isEmpty()) {
        return {};
    }
    return readClipText(ClipDataFile::read(bytes));
}

} // namespace corvane
