/*
 * Reads and writes the attachment section at the end of a format-list data file, and maps
 * attachment paths to and from a form that names the profile folder by a token. read finds the
 * section from the trailing tag and the 1-based start Long before it. It then takes
 * length-prefixed path and content pairs until a zero length, refusing any length that would run
 * into those closing bytes. restorePath gives a path only below the profile folder, after checking
 * each part and any symbolic link on the way.
 */
#include "foundation/WordAttachments.h"

#include "foundation/AnsiText.h"
#include "foundation/ByteIO.h"
#include "foundation/ClipCaption.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

namespace {

// The start position and the tag that close the section.
constexpr qsizetype ClosingSize = 4 + WordAttachments::TagSize;

bool readLength(ByteReader& reader, qsizetype limit, qsizetype& length)
{
    // The four length bytes and the length itself must both fit before limit, so no entry can read
    // into the start Long or the tag. A negative length counts as damage too.
    if (limit - reader.position() < 4) {
        return false;
    }
    const std::int32_t value = reader.i32();
    if (value < 0 || value > limit - reader.position()) {
        return false;
    }
    length = value;
    return true;
}

QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) {
        folder.chop(1);
    }
    return folder;
}

bool isInside(const QString& canonical, const QString& canonicalRoot)
{
    // Comparing with a trailing slash keeps a sibling such as /home/ux from counting as inside
    // /home/u.
    return canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

} // namespace

std::optional<QList<WordAttachment>> WordAttachments::read(const QByteArray& dataFile)
{
    const qsizetype size = dataFile.size();
    if (size < ClosingSize || !dataFile.endsWith(encodeAnsi(FixedCaption::WordFormat))) {
        return std::nullopt;
    }
    // limit is where the start Long sits. For example, a 120-byte file has its Long at 100 and the
    // tag at 104.
    const qsizetype limit = size - ClosingSize;
    ByteReader startReader(dataFile, limit);
    // The stored value is 1-based: encode with sectionOffset 100 writes 101, which reads back as
    // 100. A start equal to limit leaves no room for the closing Long 0, so readLength fails and
    // the file is refused.
    const qsizetype start = startReader.i32() - qsizetype(1);
    if (start < 0 || start > limit) {
        return std::nullopt;
    }
    ByteReader reader(dataFile, start);
    QList<WordAttachment> entries;
    for (;;) {
        qsizetype pathLength = 0;
        if (!readLength(reader, limit, pathLength)) {
            return std::nullopt;
        }
        // A zero path length is the closing Long 0, and the entries read so far are the result. A
        // section with no entries gives an empty list, not nothing.
        if (pathLength == 0) {
            return entries;
        }
        WordAttachment entry;
        entry.storedPath = decodeAnsi(reader.raw(pathLength));
        qsizetype contentLength = 0;
        if (!readLength(reader, limit, contentLength)) {
            return std::nullopt;
        }
        entry.content = reader.raw(contentLength);
        entries.append(std::move(entry));
    }
}

QByteArray WordAttachments::encode(const QList<WordAttachment>& entries, qsizetype sectionOffset)
{
    ByteWriter writer;
    for (const WordAttachment& entry : entries) {
        const QByteArray path = encodeAnsi(entry.storedPath);
        writer.i32(static_cast<std::int32_t>(path.size()));
        writer.raw(path);
        writer.i32(static_cast<std::int32_t>(entry.content.size()));
        writer.raw(entry.content);
    }
    writer.i32(0);
    writer.i32(static_cast<std::int32_t>(sectionOffset + 1));
    writer.raw(encodeAnsi(FixedCaption::WordFormat));
    return writer.bytes();
}

QByteArray WordAttachments::noAttachments()
{
    return QByteArray(4, '\0');
}

QString WordAttachments::toStoredPath(const QString& path, const QString& profileFolder)
{
    const QString root = withoutTrailingSeparator(profileFolder);
    // The profile folder must end the path or be followed by a separator. With root C:\Users\a,
    // the path C:\Users\ab\x is kept as it is.
    if (root.isEmpty() || !path.startsWith(root)) {
        return path;
    }
    const QString rest = path.mid(root.size());
    if (!rest.isEmpty() && rest.front() != QLatin1Char('/') && rest.front() != QLatin1Char('\\')) {
        return path;
    }
    return RootDirToken + rest;
}

std::optional<QString> WordAttachments::restorePath(const QString& storedPath, const QString& profileFolder)
{
    const QString root = withoutTrailingSeparator(profileFolder);
    if (root.isEmpty() || !storedPath.startsWith(RootDirToken, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Empty parts are dropped, so a separator right after the token or a doubled separator cannot
    // make the path absolute. A token with nothing after it is refused.
    const QStringList parts = storedPath.mid(RootDirToken.size()).split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            return std::nullopt;
        }
    }
    // No part below the profile folder may be a link that leads out of it, and the file itself may not be
    // a link at all: writing would follow it.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty()) {
        return std::nullopt;
    }
    QString path = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo info(path);
        // A link is allowed only as a folder part, and only when its target resolves inside the
        // profile folder. A link whose target does not exist has an empty canonical path and is
        // refused.
        if (info.isSymLink() && (i == parts.size() - 1 || !isInside(info.canonicalFilePath(), canonicalRoot))) {
            return std::nullopt;
        }
    }
    return path;
}

} // namespace corvane
