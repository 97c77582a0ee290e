#include "backup/SwapJournal.h"

#include "backup/FolderPaths.h"

#include <QFileInfo>

namespace corvane {

namespace {

constexpr QByteArrayView Header = "corvane swap journal 1";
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

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar::Null);
}

// A side folder of this target: beside it, with the purpose's prefix and a plain name.
bool isSideFolder(const QString& folder, const QString& target, const QString& purpose)
{
    const QString prefix = SwapJournal::sideFolderPrefix(target, purpose);
    if (!folder.startsWith(prefix) || !folder.endsWith(QLatin1Char('/'))) {
        return false;
    }
    const QString rest = folder.mid(prefix.size()).chopped(1);
    return isPlainName(rest);
}

std::optional<QString> valueAfter(const QByteArray& line, QByteArrayView key)
{
    if (!line.startsWith(key)) {
        return std::nullopt;
    }
    const QByteArray value = line.mid(key.size());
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
    return parentOf(target) + QLatin1Char('.') + nameOf(target) + QStringLiteral(".swap-journal");
}

QString SwapJournal::sideFolderPrefix(const QString& target, const QString& purpose)
{
    return parentOf(target) + QLatin1Char('.') + nameOf(target) + QLatin1Char('.') + purpose + QLatin1Char('-');
}

QByteArray SwapJournal::encode() const
{
    QByteArray out = Header.toByteArray() + '\n';
    out += StagingKey.toByteArray() + staging.toUtf8() + '\n';
    out += HoldingKey.toByteArray() + holding.toUtf8() + '\n';
    for (const Entry& entry : entries) {
        out += (entry.hadOld ? ReplacedEntryKey : NewEntryKey).toByteArray() + entry.name.toUtf8() + '\n';
    }
    return out;
}

std::optional<SwapJournal> SwapJournal::decode(const QByteArray& bytes, const QString& target)
{
    if (!bytes.endsWith('\n')) {
        return std::nullopt; // cut short while written: no rename was made after it
    }
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() < 3 || lines[0] != Header) {
        return std::nullopt;
    }
    SwapJournal journal;
    const std::optional<QString> staging = valueAfter(lines[1], StagingKey);
    const std::optional<QString> holding = valueAfter(lines[2], HoldingKey);
    if (!staging || !holding || !isSideFolder(*staging, target, QStringLiteral("staging"))
        || !isSideFolder(*holding, target, QStringLiteral("old"))) {
        return std::nullopt;
    }
    journal.staging = *staging;
    journal.holding = *holding;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        Entry entry;
        std::optional<QString> name = valueAfter(lines[i], NewEntryKey);
        if (!name) {
            name = valueAfter(lines[i], ReplacedEntryKey);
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
