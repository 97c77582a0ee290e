#pragma once

#include "planner/PlannerCalendar.h"
#include "planner/PlannerEntry.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corvane {

class DataFiles;

// Which of a day's two entry files is meant.
enum class EntryKind { None, EveryYear, ThisYear };

// A day's entry as the planner shows and edits it, and which file it came from.
struct LoadedEntry
{
    EntryKind kind = EntryKind::None;
    PlannerEntry entry;
};

// The planner's entry files in its folder (Group97 of the data folder). When a day has both an every-year
// and a one-date file, the every-year file is the one shown and edited; the other is never removed as a
// side effect of working on it.
class PlannerEntries
{
public:
    PlannerEntries(DataFiles& files, QString folder);

    const QString& folder() const { return m_folder; }
    QString pathOf(QDate date, EntryKind kind) const;
    bool exists(QDate date, EntryKind kind) const;
    // The file shown and edited: every-year when it exists, else the one-date file, else none.
    EntryKind shownKind(QDate date) const;

    LoadedEntry load(QDate date) const;
    // What the day's cell shows for every day of the layout, in index order: one look at the folder, and
    // only the trailers of the files that exist are read. Days without an entry have none.
    std::vector<std::optional<PlannerEntry>> cellsOf(const YearLayout& layout) const;
    // The preview of a day: the shown file's text, at most its first PreviewBytes; nothing without a file
    // or a trailer.
    QString previewText(QDate date) const;
    static constexpr qint64 PreviewBytes = 64 * 1024;

    // True when saving as chosen would replace the day's other file, which the editor did not show.
    bool replacesHidden(QDate date, EntryKind chosen, EntryKind loaded) const;
    // Writes the entry into the chosen file; the file it was loaded from, when another, is removed after.
    void save(QDate date, EntryKind chosen, EntryKind loaded, const PlannerEntry& entry);
    // Removes the file the day shows; its other file, if any, shows from then on. The kind removed.
    EntryKind removeShown(QDate date);
    // Gives the shown file (or a new one-date file) the colour and, when given, the caption.
    void recolour(QDate date, const std::optional<QString>& caption, ColorRef colour);
    // Removes every one-date entry of a year before the given one; every-year entries and names that are
    // not dates stay. The number of files removed.
    int removeYearsBefore(int year);

private:
    void makeFolder() const;

    DataFiles& m_files;
    QString m_folder; // ends in "/"
};

} // namespace corvane
