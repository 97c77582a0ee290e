#include "backup/SwapJournal.h"

#include "backup/FolderPaths.h"

#include <QFileInfo>

#include <cctype>

namespace corvane {

namespace {

// Version 1 wrote names as they are, so a line break in a name broke it; version 2 escapes them. Both are read,
// so that a journal left by an older program before an upgrade still puts its target back.
constexpr QByteArrayView RawHeader = "corvane swap journal 1";
constexpr QByteArrayView Header = "corvane swap journal 2";
constexpr QByteArrayView StagingKey = "staging ";
constexpr QByteArrayView HoldingKey = "holding ";
constexpr QByteArrayView NewEntryKey = "new ";
constexpr QByteArrayView ReplacedEntryKey = "replaced ";

QString parentOf(const QString& target)
{
    return FolderPaths::withSlash(QFileInfo(FolderPaths::withoutSlash(target)).path());
}

QString nameOf(const QString& target)
{
    return QFileInfo(FolderPaths::withoutSlash(target)).fileName();
}

// The side folders must lie on the target's file system, so that the swap is renames. A target that is the top
// of its file system (a drive mounted there) has no such place beside it: they go inside it, as hidden entries.
QString workFolderOf(const QString& target)
{
    const QString parent = parentOf(target);
    const bool mountedThere
        = QFileInfo(FolderPaths::withoutSlash(target)).isDir() && !FolderPaths::sameFileSystem(target, parent);
    return mountedThere ? FolderPaths::withSlash(target) : parent;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar::Null);
}

// A side folder of this target: in the target's working folder, however the journal spelt its path (an older
// program wrote it through a link), with the purpose's prefix and a plain name.
bool isSideFolder(const QString& folder, const QString& target, const QString& purpose)
{
    if (!folder.endsWith(QLatin1Char('/'))) {
        return false;
    }
    const QFileInfo side(folder.chopped(1));
    const QFileInfo prefix(SwapJournal::sideFolderPrefix(target, purpose));
    const QString name = side.fileName();
    return name.startsWith(prefix.fileName()) && isPlainName(name.mid(prefix.fileName().size()))
        && FolderPaths::same(side.path(), prefix.path());
}

// A line break, any other control character and the escape itself become "%" and two hex digits, so that each
// name stays on its one line; everything else is kept as it is, for a person who reads the file.
QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%') {
            out += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// Only what escaped() writes: a "%" with two hex digits, and no control character left bare.
std::optional<QByteArray> unescaped(const QByteArray& bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x20 || byte == 0x7f) {
            return std::nullopt;
        }
        if (bytes[i] != '%') {
            out += bytes[i];
            continue;
        }
        if (i + 2 >= bytes.size() || !std::isxdigit(static_cast<unsigned char>(bytes[i + 1]))
            || !std::isxdigit(static_cast<unsigned char>(bytes[i + 2]))) {
            return std::nullopt;
        }
        out += char(bytes.mid(i + 1, 2).toInt(nullptr, 16));
        i += 2;
    }
    return out;
}

std::optional<QString> valueAfter(const QByteArray& line, QByteArrayView key, bool isEscaped)
{
    if (!line.startsWith(key)) {
        return std::nullopt;
    }
    const std::optional<QByteArray> decoded
        = isEscaped ? unescaped(line.mid(key.size())) : std::optional<QByteArray>(line.mid(key.size()));
    if (!decoded) {
        return std::nullopt;
    }
    const QByteArray& value = *decoded;
    const QString text = QString::fromUtf8(value);
    // Only what encodes back to the same bytes: no invalid UTF-8 slips through as a different name.
    if (text.toUtf8() != value) {
        return std::nullopt;
    }
    return text;
}

} // namespace

QString SwapJournal::pathFor(const QString& target)
{
    return workFolderOf(target) + QLatin1Char('.') + nameOf(target) + QStringLiteral(".swap-journal");
}

QString SwapJournal::sideFolderPrefix(const QString& target, const QString& purpose)
{
    return workFolderOf(target) + QLatin1Char('.') + nameOf(target) + QLatin1Char('.') + purpose + QLatin1Char('-');
}

QByteArray SwapJournal::encode() const
{
    QByteArray out = Header.toByteArray() + '\n';
    out += StagingKey.toByteArray() + escaped(staging) + '\n';
    out += HoldingKey.toByteArray() + escaped(holding) + '\n';
    for (const Entry& entry : entries) {
        out += (entry.hadOld ? ReplacedEntryKey : NewEntryKey).toByteArray() + escaped(entry.name) + '\n';
    }
    return out;
}

std::optional<SwapJournal> SwapJournal::decode(const QByteArray& bytes, const QString& target)
{
    if (!bytes.endsWith('\n')) {
        return std::nullopt; // cut short while written: no rename was made after it
    }
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() < 3 || (lines[0] != Header && lines[0] != RawHeader)) {
        return std::nullopt;
    }
    const bool isEscaped = lines[0] == Header;
    SwapJournal journal;
    const std::optional<QString> staging = valueAfter(lines[1], StagingKey, isEscaped);
    const std::optional<QString> holding = valueAfter(lines[2], HoldingKey, isEscaped);
    if (!staging || !holding || !isSideFolder(*staging, target, QStringLiteral("staging"))
        || !isSideFolder(*holding, target, QStringLiteral("old"))) {
        return std::nullopt;
    }
    journal.staging = *staging;
    journal.holding = *holding;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        Entry entry;
        std::optional<QString> name = valueAfter(lines[i], NewEntryKey, isEscaped);
        if (!name) {
            name = valueAfter(lines[i], ReplacedEntryKey, isEscaped);
            entry.hadOld = true;
        }
        if (!name || !isPlainName(*name)) {
            return std::nullopt;
        }
        entry.name = *name;
        journal.entries.append(entry);
    }
    return journal;
}

} // namespace corvane
