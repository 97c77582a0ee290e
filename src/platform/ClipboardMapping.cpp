/*
 * Converts between desktop clipboard targets and the Windows-style records kept in clip files. It
 * sorts target names into kinds, builds and parses NUL-terminated UTF-16LE and UTF-8 text, wraps
 * HTML in the offset header of "HTML Format" and takes it back out, and packs file paths into a
 * DROPFILES record and back. Each builder has a parser that reads the layout it writes. The
 * parsers stop at terminators and fall back or return empty when offsets do not fit the block.
 */
#include "platform/ClipboardMapping.h"

#include <QRegularExpression>

#include <cstring>

namespace corvane {

namespace {

constexpr int DropFilesHeaderSize = 20;

// The caller must make sure four bytes exist at offset; pathsFromDropFiles calls it only at 0 and
// 16, after checking for a full 20-byte header.
std::uint32_t readLe32(const QByteArray& bytes, qsizetype offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Writes the four bytes low byte first.
void appendLe32(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

qsizetype headerValue(const QByteArray& block, const char* name)
{
    // Takes an optional minus and the leading digits; anything after them is ignored.
    static const QRegularExpression number(QStringLiteral("^-?\\d+"));
    const qsizetype at = block.indexOf(name);
    // A name found only past the first 1024 bytes counts as missing, like one not found at all.
    if (at < 0 || at > 1024) {
        return -1;
    }
    const qsizetype start = at + static_cast<qsizetype>(std::strlen(name));
    // At most 12 bytes are looked at, enough for a sign and the 10 digits wrapHtmlFormat writes;
    // text that does not start with a number gives -1.
    const QString digits = QString::fromLatin1(block.mid(start, 12));
    const auto match = number.match(digits);
    return match.hasMatch() ? match.captured().toLongLong() : -1;
}

} // namespace

TargetKind classifyTarget(const QString& target, const QString& markerTarget)
{
    static const QStringList meta {QStringLiteral("TARGETS"),
                                   QStringLiteral("MULTIPLE"),
                                   QStringLiteral("TIMESTAMP"),
                                   QStringLiteral("SAVE_TARGETS"),
                                   QStringLiteral("DELETE"),
                                   QStringLiteral("INSERT_PROPERTY"),
                                   QStringLiteral("INSERT_SELECTION"),
                                   QStringLiteral("application/x-qt-image"),
                                   QStringLiteral("text/x-moz-url"),
                                   // What xterm and other old programs answer about themselves, not content.
                                   QStringLiteral("LENGTH"),
                                   QStringLiteral("LIST_LENGTH"),
                                   QStringLiteral("HOSTNAME"),
                                   QStringLiteral("IP_ADDRESS"),
                                   QStringLiteral("USER"),
                                   QStringLiteral("CLASS"),
                                   QStringLiteral("NAME"),
                                   QStringLiteral("CLIENT_WINDOW"),
                                   QStringLiteral("OWNER_OS"),
                                   QStringLiteral("PIXMAP"),
                                   // A pointer into the owner's memory.
                                   QStringLiteral("GTK_TEXT_BUFFER_CONTENTS")};
    static const QStringList text {QStringLiteral("text/plain;charset=utf-8"),
                                   QStringLiteral("text/plain;charset=utf-16"),
                                   QStringLiteral("text/plain"),
                                   QStringLiteral("UTF8_STRING"),
                                   QStringLiteral("STRING"),
                                   QStringLiteral("TEXT"),
                                   QStringLiteral("COMPOUND_TEXT")};
    // The marker is tested first, so it wins even over the meta list.
    if (target == markerTarget) {
        return TargetKind::Marker;
    }
    // Meta names match exactly, but text names match in any case: "UTF8_STRING" and "utf8_string"
    // are both Text.
    if (meta.contains(target)) {
        return TargetKind::Skip;
    }
    if (text.contains(target, Qt::CaseInsensitive)) {
        return TargetKind::Text;
    }
    if (target == QLatin1String("text/html")) {
        return TargetKind::Html;
    }
    if (target.startsWith(QLatin1String("image/"))) {
        return TargetKind::Image;
    }
    if (target == QLatin1String("text/uri-list") || target == QLatin1String("x-special/gnome-copied-files")) {
        return TargetKind::FileList;
    }
    if (target == QLatin1String("text/rtf") || target == QLatin1String("text/richtext")
        || target == QLatin1String("application/rtf")) {
        return TargetKind::RichText;
    }
    return TargetKind::Other;
}

QByteArray unicodeTextRecord(const QString& text)
{
    QByteArray bytes;
    // Two bytes per UTF-16 unit plus two for the NUL; characters outside the BMP pass through as
    // their two surrogate units.
    bytes.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        // Low byte first gives UTF-16LE: 'A' (0x0041) becomes 41 00.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

QByteArray narrowTextRecord(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return bytes;
}

QString textFromUnicodeRecord(const QByteArray& record)
{
    QString text;
    text.reserve(record.size() / 2);
    // Only whole 16-bit units are read, so an odd last byte is ignored; the first zero unit ends
    // the text, and a record with none is read to its end.
    for (qsizetype i = 0; i + 1 < record.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(record[i])
                                                    | (static_cast<unsigned char>(record[i + 1]) << 8));
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return text;
}

QByteArray wrapHtmlFormat(const QByteArray& html, const QByteArray& sourceUrl)
{
    static const QByteArray startMarker = QByteArrayLiteral("<!--StartFragment-->");
    static const QByteArray endMarker = QByteArrayLiteral("<!--EndFragment-->");
    // Each offset starts as a 10-digit zero placeholder and is later overwritten by a 10-digit
    // number, so the header keeps its size and offsets counted from its start stay right.
    const QByteArray headerTemplate = QByteArrayLiteral("Version:0.9\r\n"
                                                        "StartHTML:0000000000\r\n"
                                                        "EndHTML:0000000000\r\n"
                                                        "StartFragment:0000000000\r\n"
                                                        "EndFragment:0000000000\r\n")
        + (sourceUrl.isEmpty() ? QByteArray() : "SourceURL:" + sourceUrl + "\r\n");
    QByteArray body = html;
    qsizetype fragmentStart = body.indexOf(startMarker);
    qsizetype fragmentEnd = body.indexOf(endMarker);
    // HTML with no fragment markers, or with the end marker before the start marker, is put inside
    // a minimal page around markers of its own, whose positions are then looked up in the new
    // body.
    if (fragmentStart < 0 || fragmentEnd < fragmentStart) {
        body = QByteArrayLiteral("<html><body>\r\n") + startMarker + html + endMarker
            + QByteArrayLiteral("\r\n</body></html>");
        fragmentStart = body.indexOf(startMarker);
        fragmentEnd = body.indexOf(endMarker);
    }
    // StartFragment points just after the start marker, and EndFragment points at the first byte
    // of the end marker.
    fragmentStart += startMarker.size();
    // Offsets count from the start of the header, so StartHTML equals the header's length: with no
    // SourceURL the header is 105 bytes, and a body of 200 bytes gives an EndHTML of 305.
    const qsizetype offset = headerTemplate.size();
    auto field = [](qsizetype value) { return QByteArray::number(value).rightJustified(10, '0'); };
    QByteArray header = headerTemplate;
    // The numbers added are the lengths of the field names, so each replace overwrites exactly the
    // ten placeholder digits.
    header.replace(header.indexOf("StartHTML:") + 10, 10, field(offset));
    header.replace(header.indexOf("EndHTML:") + 8, 10, field(offset + body.size()));
    header.replace(header.indexOf("StartFragment:") + 14, 10, field(offset + fragmentStart));
    header.replace(header.indexOf("EndFragment:") + 12, 10, field(offset + fragmentEnd));
    return header + body;
}

QByteArray unwrapHtmlFormat(const QByteArray& block)
{
    qsizetype start = headerValue(block, "StartHTML:");
    qsizetype end = headerValue(block, "EndHTML:");
    // A missing EndHTML, or one past the block, means the block's end.
    if (end < 0 || end > block.size()) {
        end = block.size();
    }
    // Without a usable StartHTML the HTML starts at the first '<'; a block with no '<' gives an
    // empty result.
    if (start < 0 || start >= end) {
        start = block.indexOf('<');
        if (start < 0) {
            return {};
        }
    }
    QByteArray html = block.mid(start, end - start);
    // Trailing NULs, such as a terminated record carries, are dropped.
    while (html.endsWith('\0')) {
        html.chop(1);
    }
    return html;
}

QByteArray dropFilesRecord(const QStringList& paths)
{
    // A 20-byte header whose first field points just past itself, followed by the paths; an fWide
    // of 1 marks them as UTF-16LE.
    QByteArray record;
    appendLe32(record, DropFilesHeaderSize); // pFiles
    appendLe32(record, 0); // pt.x
    appendLe32(record, 0); // pt.y
    appendLe32(record, 0); // fNC
    appendLe32(record, 1); // fWide
    for (const QString& path : paths) {
        record.append(unicodeTextRecord(path));
    }
    // Each path already ends in its own NUL, and these two bytes are the empty string that ends
    // the list, so an empty list gives the header and one zero unit.
    record.append(2, '\0');
    return record;
}

QStringList pathsFromDropFiles(const QByteArray& record)
{
    if (record.size() < DropFilesHeaderSize) {
        return {};
    }
    const std::uint32_t offset = readLe32(record, 0);
    const bool wide = readLe32(record, 16) != 0;
    // The offset must fall inside the record and outside the header; a record whose offset equals
    // its size yields no paths.
    if (offset < DropFilesHeaderSize || offset > static_cast<std::uint32_t>(record.size())) {
        return {};
    }
    QStringList paths;
    QString current;
    // The fWide flag picks 16-bit little-endian units or single bytes, and each single byte is
    // taken as the character with that code.
    const int unit = wide ? 2 : 1;
    // The condition stops before any unit that would run past the record's end.
    for (qsizetype i = offset; i + unit - 1 < record.size(); i += unit) {
        const char16_t c = wide ? static_cast<char16_t>(static_cast<unsigned char>(record[i])
                                                        | (static_cast<unsigned char>(record[i + 1]) << 8))
                                : static_cast<unsigned char>(record[i]);
        if (c == 0) {
            // Two NULs in a row, an empty path, end the list; a last path without its NUL at the
            // record's end is not returned.
            if (current.isEmpty()) {
                break;
            }
            paths.append(current);
            current.clear();
        } else {
            current.append(QChar(c));
        }
    }
    return paths;
}

} // namespace corvane
