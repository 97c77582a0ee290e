/*
 * Turns one finished X11 selection read into a ClipboardSnapshot, and picks which targets are
 * worth asking an owner for. firstTargets is the fixed set asked at every change. laterTargets
 * runs once the owner's TARGETS list is known and adds other spellings and formats. toSnapshot
 * drops data the owner did not list, builds the format list from every offered target through
 * classifyTarget, then fills records from the bytes: it decodes text, converts one picture to a
 * DIB, turns URI lists into drop-file records, and wraps HTML with a source address. The helpers
 * keep no state beyond constant tables and one static regex.
 */
#include "platform/x11/X11SelectionMapping.h"

#include "platform/ClipboardMapping.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace corvane::X11SelectionMapping {

namespace {

const QString Utf8String = QStringLiteral("UTF8_STRING");
const QString PngTarget = QStringLiteral("image/png");
const QString UriList = QStringLiteral("text/uri-list");
// The first line of this target names an action rather than a file, so pathsFromUris skips it.
const QString GnomeFiles = QStringLiteral("x-special/gnome-copied-files");

// Text in the order it is preferred; STRING is Latin-1 by definition.
const QStringList TextTargets {Utf8String,
                               QStringLiteral("text/plain;charset=utf-8"),
                               QStringLiteral("text/plain"),
                               QStringLiteral("STRING")};
// Only the first of these that is offered gets asked for, and only the first one delivered becomes
// a record.
const QStringList RichTextTargets {QStringLiteral("text/rtf"),
                                   QStringLiteral("text/richtext"),
                                   QStringLiteral("application/rtf")};
// Where browsers say which page a copy came from. It goes into the "HTML Format" header, as on Windows, so
// that a picture copied from a web page is known as such.
const QStringList PageAddressTargets {QStringLiteral("text/x-moz-url-priv"), QStringLiteral("chromium/x-source-url")};
// Firefox's "Copy Image" names no page; its picture comes with these, and the HTML names the picture's address.
const QString MozillaHtmlInfo = QStringLiteral("text/_moz_htmlinfo");

// Formats of no use to a clip are not asked for at all, however many the owner offers.
constexpr int MaxOtherTargets = 32;
// A picture of more pixels than this is not decoded.
constexpr qint64 MaxPicturePixels = 100'000'000;

// Beyond a byte-order mark, this only spots little-endian text whose first character is ASCII:
// "A\0B\0" gives true, "AB" and "\0A" give false.
bool looksLikeUtf16(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return true;
    }
    // ASCII text in UTF-16LE has a NUL in every second byte.
    return bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes[1] == '\0' && bytes[0] != '\0';
}

QString decodeUtf16(const QByteArray& bytes)
{
    // Big-endian is chosen only on its byte-order mark; the FF FE mark and the NUL-pattern guess
    // both decode as little-endian.
    QStringDecoder decoder(bytes.startsWith("\xFE\xFF") ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    QString text = decoder.decode(bytes);
    // Any U+FEFF still left at the start is removed so the text begins with its first real
    // character.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// STRING is read as Latin-1 whatever its bytes; every other spelling is UTF-16 when guessed so,
// else UTF-8.
QString decodeText(const QString& target, const QByteArray& bytes)
{
    QString text;
    if (target == QLatin1String("STRING")) {
        text = QString::fromLatin1(bytes);
    } else if (looksLikeUtf16(bytes)) {
        text = decodeUtf16(bytes);
    } else {
        text = QString::fromUtf8(bytes);
    }
    // Trailing NUL characters left by a terminated buffer are chopped so they do not reach the
    // records.
    while (text.endsWith(QChar(0))) {
        text.chop(1);
    }
    return text;
}

// The address of the page, or nothing when it is no plain address (a header line must stay one line).
QByteArray pageAddress(const QByteArray& bytes)
{
    const QString text = looksLikeUtf16(bytes) ? decodeUtf16(bytes) : QString::fromUtf8(bytes);
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (QChar c : first) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return {};
        }
    }
    return first.toUtf8();
}

// The address in the first <img src="..."> of the HTML.
QByteArray pictureAddress(const QByteArray& html)
{
    // Only a double-quoted src is matched, and only within the first 64 KiB of the HTML. The
    // captured address then goes through pageAddress, so a control character rejects it.
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*\\bsrc=\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = image.match(QString::fromUtf8(html.left(64 * 1024)));
    return match.hasMatch() ? pageAddress(match.captured(1).toUtf8()) : QByteArray();
}

QStringList pathsFromUris(const QByteArray& bytes, bool gnome)
{
    QStringList paths;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = gnome ? 1 : 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QUrl url = QUrl::fromEncoded(line);
        if (url.isValid()) {
            paths.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        }
    }
    return paths;
}

QByteArray pictureToDib(const QByteArray& bytes, const std::function<QByteArray(const QImage&)>& imageToDib)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Only the header is read here, so an oversized picture is refused before any pixels are
    // decoded: 12000×9000 is 108,000,000 pixels and is refused.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxPicturePixels) {
        return {};
    }
    const QImage image = reader.read();
    // A picture that fails to decode, or no converter given, yields empty bytes, which callers
    // treat as no record.
    return image.isNull() || !imageToDib ? QByteArray() : imageToDib(image);
}

// Returns the first item with that name; the pointer stays valid only while read is unchanged.
const QByteArray* dataOf(const SelectionRead& read, const QString& target)
{
    for (const auto& [name, bytes] : read.data) {
        if (name == target) {
            return &bytes;
        }
    }
    return nullptr;
}

ClipFormat named(const QString& name)
{
    return {0, name};
}

} // namespace

QStringList firstTargets(const QString& markerTarget)
{
    // These go out before the owner's list exists, so the reader must later drop any that the list
    // does not contain.
    return {Utf8String, QStringLiteral("text/html"), PngTarget, UriList, ClipboardNames::PasswordHint, markerTarget};
}

QStringList laterTargets(const QStringList& offered,
                         const QStringList& asked,
                         const QString& markerTarget,
                         const std::function<bool(const QString&)>& skipped)
{
    QStringList wanted;
    // A target is added only if the owner offers it, it was not already asked for, and it is not
    // already in the result.
    auto want = [&](const QString& target) {
        if (offered.contains(target) && !asked.contains(target) && !wanted.contains(target)) {
            wanted.append(target);
        }
    };
    // Stops at the first offered candidate even when want rejects it because it was already asked:
    // with text/plain and STRING offered, only text/plain is considered.
    auto firstOffered = [&](const QStringList& candidates) {
        for (const QString& target : candidates) {
            if (offered.contains(target)) {
                want(target);
                return;
            }
        }
    };
    // When UTF8_STRING is offered it was already asked among the first targets, so no other
    // spelling of text is needed.
    if (!offered.contains(Utf8String)) {
        firstOffered(TextTargets);
    }
    // Without image/png, the first offered target of image kind is taken, in the owner's order.
    if (!offered.contains(PngTarget)) {
        for (const QString& target : offered) {
            if (classifyTarget(target, markerTarget) == TargetKind::Image) {
                want(target);
                break;
            }
        }
    }
    if (!offered.contains(UriList)) {
        want(GnomeFiles);
    }
    firstOffered(RichTextTargets);
    for (const QString& target : PageAddressTargets) {
        want(target);
    }
    // The cap counts every qualifying target, including ones already asked, so fewer than
    // MaxOtherTargets may actually be added.
    int others = 0;
    for (const QString& target : offered) {
        if (others < MaxOtherTargets && classifyTarget(target, markerTarget) == TargetKind::Other
            && !PageAddressTargets.contains(target) && !(skipped && skipped(target))) {
            want(target);
            ++others;
        }
    }
    return wanted;
}

ClipboardSnapshot toSnapshot(const SelectionRead& delivered,
                             const QString& markerName,
                             const QString& markerTarget,
                             const std::function<QByteArray(const QImage&)>& imageToDib)
{
    // Some owners (xclip among them) answer any target with their one content: only what the owner listed
    // counts, unless it never gave its list.
    SelectionRead read = delivered;
    // Only when the list arrived can data be held against it; without a list, everything delivered
    // is kept.
    if (read.targetsAnswered) {
        read.data.removeIf(
            [&read](const QPair<QString, QByteArray>& item) { return !read.targets.contains(item.first); });
    }
    ClipboardSnapshot snapshot;
    snapshot.generation = read.generation;
    snapshot.ownerWindow = read.owner;
    snapshot.timestamp = read.timestamp;
    snapshot.leftOut = read.leftOut;
    // What was there before the program started counts as seen, as if it had been marked then.
    snapshot.ours = read.ownerIsUs || read.atStart || read.targets.contains(markerTarget);
    // An outside owner that neither listed its targets nor delivered anything, such as one whose
    // every request ran out of time.
    snapshot.ownerStalled = read.owner != 0 && !read.ownerIsUs && !read.targetsAnswered && read.data.isEmpty();

    // Delivered names are merged in so that, when no list came back, the data that did arrive
    // still shows up as formats.
    QStringList offered = read.targets;
    for (const auto& item : read.data) {
        if (!offered.contains(item.first)) {
            offered.append(item.first);
        }
    }
    bool text = false;
    bool picture = false;
    bool files = false;
    bool rich = false;
    // Text, picture, file list and rich text add their formats once however many spellings are
    // offered; Html, marker and other targets add one format per target.
    for (const QString& target : offered) {
        switch (classifyTarget(target, markerTarget)) {
        case TargetKind::Skip:
            break;
        case TargetKind::Text:
            if (!text) {
                snapshot.formats.append({ClipFormatId::Text, QString()});
                snapshot.formats.append({ClipFormatId::UnicodeText, QString()});
                text = true;
            }
            break;
        case TargetKind::Html:
            snapshot.formats.append(named(ClipboardNames::HtmlFormat));
            break;
        case TargetKind::Image:
            if (!picture) {
                snapshot.formats.append({ClipFormatId::Dib, QString()});
                picture = true;
            }
            break;
        case TargetKind::FileList:
            if (!files) {
                snapshot.formats.append({ClipFormatId::HDrop, QString()});
                files = true;
            }
            break;
        case TargetKind::RichText:
            if (!rich) {
                snapshot.formats.append(named(ClipboardNames::RichTextFormat));
                rich = true;
            }
            break;
        case TargetKind::Marker:
            snapshot.formats.append(named(markerName));
            break;
        case TargetKind::Other:
            // Page addresses go into the HTML header rather than becoming formats of their own.
            if (!PageAddressTargets.contains(target)) {
                snapshot.formats.append(named(target));
            }
            break;
        }
    }

    // The first delivered spelling in preference order feeds both text records from the same
    // decoded string.
    for (const QString& target : TextTargets) {
        if (const QByteArray* bytes = dataOf(read, target)) {
            const QString decoded = decodeText(target, *bytes);
            snapshot.records.append({{ClipFormatId::Text, QString()}, narrowTextRecord(decoded)});
            snapshot.records.append({{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(decoded)});
            break;
        }
    }
    // The first picture that decodes wins; one that fails or is too large lets the next image
    // target try.
    for (const auto& [target, bytes] : read.data) {
        if (classifyTarget(target, markerTarget) == TargetKind::Image) {
            const QByteArray dib = pictureToDib(bytes, imageToDib);
            if (!dib.isEmpty()) {
                snapshot.records.append({{ClipFormatId::Dib, QString()}, dib});
                break;
            }
        }
    }
    // uri-list is tried before the GNOME list; a list that yields no valid paths falls through to
    // the other.
    for (const QString& target : {UriList, GnomeFiles}) {
        if (const QByteArray* bytes = dataOf(read, target)) {
            const QStringList paths = pathsFromUris(*bytes, target == GnomeFiles);
            if (!paths.isEmpty()) {
                snapshot.records.append({{ClipFormatId::HDrop, QString()}, dropFilesRecord(paths)});
                break;
            }
        }
    }
    QByteArray source;
    for (const QString& target : PageAddressTargets) {
        // The first page-address target that yields a usable address wins; an empty result leaves
        // the next one a chance.
        if (const QByteArray* bytes = dataOf(read, target); bytes && source.isEmpty()) {
            source = pageAddress(*bytes);
        }
    }
    // Reused so that only the first rich-text data becomes a record, matching the single format
    // entry added above.
    rich = false;
    for (const auto& [target, bytes] : read.data) {
        switch (classifyTarget(target, markerTarget)) {
        case TargetKind::Html: {
            QByteArray html = looksLikeUtf16(bytes) ? decodeUtf16(bytes).toUtf8() : bytes;
            while (html.endsWith('\0')) {
                html.chop(1);
            }
            // With no page address but a picture offered and the Mozilla HTML info target listed,
            // the header takes the picture's own address from the HTML instead.
            const bool firefoxPicture = source.isEmpty() && picture && read.targets.contains(MozillaHtmlInfo);
            snapshot.records.append({named(ClipboardNames::HtmlFormat),
                                     wrapHtmlFormat(html, firefoxPicture ? pictureAddress(html) : source)});
            break;
        }
        case TargetKind::RichText:
            if (!rich) {
                snapshot.records.append({named(ClipboardNames::RichTextFormat), bytes});
                rich = true;
            }
            break;
        case TargetKind::Marker:
            snapshot.records.append({named(markerName), bytes});
            break;
        case TargetKind::Other:
            if (!PageAddressTargets.contains(target)) {
                snapshot.records.append({named(target), bytes});
            }
            break;
        default:
            break;
        }
    }
    return snapshot;
}

} // namespace corvane::X11SelectionMapping
