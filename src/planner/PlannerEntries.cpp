/*
 * Finds, reads and writes a planner day's entry files in one folder; each day has at most an
 * every-year file and a one-date file. shownKind decides which file is worked on, and load,
 * previewText, removeShown and recolour all go through it. cellsOf applies the same preference to
 * a single folder listing, so a whole year needs no per-day file checks. File access goes through
 * the shared DataFiles object, which must outlive this one, and the folder is created before each
 * write.
 */
#include "planner/PlannerEntries.h"

#include "foundation/AnsiText.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace corvane {

PlannerEntries::PlannerEntries(DataFiles& files, QString folder)
    : m_files(files)
    , m_folder(std::move(folder))
{ }

QString PlannerEntries::pathOf(QDate date, EntryKind kind) const
{
    const EntryFileNames names = entryFileNames(date);
    switch (kind) {
    case EntryKind::EveryYear:
        return m_folder + names.everyYear;
    case EntryKind::ThisYear:
        return m_folder + names.thisYear;
    case EntryKind::None:
        break;
    }
    // EntryKind::None has no file and gives an empty path.
    return {};
}

bool PlannerEntries::exists(QDate date, EntryKind kind) const
{
    return kind != EntryKind::None && QFileInfo(pathOf(date, kind)).isFile();
}

EntryKind PlannerEntries::shownKind(QDate date) const
{
    if (exists(date, EntryKind::EveryYear)) {
        return EntryKind::EveryYear;
    }
    if (exists(date, EntryKind::ThisYear)) {
        return EntryKind::ThisYear;
    }
    return EntryKind::None;
}

LoadedEntry PlannerEntries::load(QDate date) const
{
    const EntryKind kind = shownKind(date);
    if (kind == EntryKind::None) {
        // No file: a default LoadedEntry with kind None and an empty entry.
        return {};
    }
    return {kind, PlannerEntry::decode(m_files.read(pathOf(date, kind)))};
}

std::vector<std::optional<PlannerEntry>> PlannerEntries::cellsOf(const YearLayout& layout) const
{
    const QStringList listed = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> names(listed.cbegin(), listed.cend());
    std::vector<std::optional<PlannerEntry>> cells(layout.days().size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const EntryFileNames fileNames = entryFileNames(layout.days()[i].date);
        // Every-year before one-date, the same preference as shownKind, but checked against the
        // listing instead of the file system.
        const QString* name = names.contains(fileNames.everyYear) ? &fileNames.everyYear
            : names.contains(fileNames.thisYear)                  ? &fileNames.thisYear
                                                                  : nullptr;
        if (name) {
            // Only the last TrailerSize bytes are read, and the text is cleared, so a cell carries
            // caption and colour alone.
            PlannerEntry trailer = PlannerEntry::decode(m_files.readTail(m_folder + *name, PlannerEntry::TrailerSize));
            trailer.text.clear();
            cells[i] = trailer;
        }
    }
    return cells;
}

namespace {

// A head cut inside a UTF-8 character loses that character, so that the rest still reads as UTF-8.
QByteArray withoutCutCharacter(QByteArray bytes)
{
    qsizetype lead = bytes.size();
    // Steps back over at most four trailing continuation bytes (10xxxxxx) to find where the last
    // character starts.
    while (lead > 0 && bytes.size() - lead < 4 && (static_cast<unsigned char>(bytes.at(lead - 1)) & 0xC0) == 0x80) {
        --lead;
    }
    if (lead == 0) {
        return bytes;
    }
    const auto first = static_cast<unsigned char>(bytes.at(lead - 1));
    // The lead byte gives the character's length. If the head ends in E2 82, lead stops at 82 and
    // the length is 3, but only 2 bytes remain, so both are dropped; a complete character or a
    // single-byte one is kept.
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length > 1 && bytes.size() - (lead - 1) < length) {
        bytes.truncate(lead - 1);
    }
    return bytes;
}

} // namespace

QString PlannerEntries::previewText(QDate date) const
{
    const EntryKind kind = shownKind(date);
    if (kind == EntryKind::None) {
        return {};
    }
    const QString path = pathOf(date, kind);
    const qint64 size = QFileInfo(path).size();
    // A file shorter than its trailer has no entry to preview.
    if (size < PlannerEntry::TrailerSize) {
        return {};
    }
    const qint64 body = size - PlannerEntry::TrailerSize;
    // A body within PreviewBytes is read whole; otherwise the first PreviewBytes are all body,
    // because the body is longer, so no trailer bytes reach the preview.
    if (body <= PreviewBytes) {
        return load(date).entry.text;
    }
    // A long entry previews its beginning: the preview window shows no more, and hovering must stay quick.
    return decodeAnsi(withoutCutCharacter(m_files.readHead(path, PreviewBytes)));
}

bool PlannerEntries::replacesHidden(QDate date, EntryKind chosen, EntryKind loaded) const
{
    // Example: the editor loaded the every-year file and the user picks one-date while a one-date
    // file exists; saving would overwrite that hidden file.
    return chosen != loaded && exists(date, chosen);
}

void PlannerEntries::makeFolder() const
{
    DataFolderSetup::makeFolderQuiet(m_folder);
}

void PlannerEntries::save(QDate date, EntryKind chosen, EntryKind loaded, const PlannerEntry& entry)
{
    if (chosen == EntryKind::None) {
        return;
    }
    makeFolder();
    // Written before the old one goes: the entry is never absent.
    m_files.write(pathOf(date, chosen), entry.encode());
    // Moving an entry to the other kind removes the file it came from; a loaded kind of None means
    // there was none.
    if (loaded != EntryKind::None && loaded != chosen) {
        m_files.remove(pathOf(date, loaded));
    }
}

EntryKind PlannerEntries::removeShown(QDate date)
{
    const EntryKind kind = shownKind(date);
    if (kind != EntryKind::None) {
        m_files.remove(pathOf(date, kind));
    }
    // None when the day had no file, and then nothing was removed.
    return kind;
}

void PlannerEntries::recolour(QDate date, const std::optional<QString>& caption, ColorRef colour)
{
    EntryKind kind = shownKind(date);
    if (kind == EntryKind::None) {
        // A day without a file is given a one-date file; recoloured appends a blank trailer when
        // the bytes read are too short to hold one.
        kind = EntryKind::ThisYear;
    }
    makeFolder();
    const QString path = pathOf(date, kind);
    m_files.write(path, PlannerEntry::recoloured(m_files.read(path), caption, colour));
}

int PlannerEntries::removeYearsBefore(int year)
{
    int removed = 0;
    const QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const std::optional<EntryName> entry = parseEntryFileName(name);
        // Every-year names parse without a year and stay; names that are not dates parse to
        // nothing and stay.
        if (entry && entry->year && *entry->year < year) {
            m_files.remove(m_folder + name);
            // Counted once per file handed to remove.
            ++removed;
        }
    }
    return removed;
}

} // namespace corvane
