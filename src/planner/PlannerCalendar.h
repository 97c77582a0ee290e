#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// One day of the planner: where its cell sits among the twelve month columns. Row 0 lies under the month
// names, so the first day of a month is on row 1 at the earliest.
struct DayCell
{
    QDate date;
    int column = 0;
    int row = 0;

    bool operator==(const DayCell&) const = default;
};

// The day cells of one year, in date order (index 0 is 1 January).
class YearLayout
{
public:
    static constexpr int Months = 12;

    YearLayout(int year, int alignment);

    int year() const { return m_year; }
    int alignment() const { return m_alignment; }
    const std::vector<DayCell>& days() const { return m_days; }
    int lastIndex() const { return static_cast<int>(m_days.size()) - 1; }
    int highestRow() const { return m_highestRow; }
    // The index of a date of this year, or -1.
    int indexOf(QDate date) const;
    // The index of the cell at a column and row, or -1 where no day is.
    int indexAt(int column, int row) const;

    // Rows a month is moved down by: with days of the week aligned, the weekday of its first day counted
    // from Monday (0) to Sunday (6).
    static int monthOffset(int year, int month, int alignment);

private:
    int m_year;
    int m_alignment;
    std::vector<DayCell> m_days;
    int m_highestRow = 0;
};

// A day's tag: day-month-year without leading zeros ("1-1-2026").
QString dayTag(QDate date);
// "M", "T", "W", "T", "F", "S", "S" for Monday to Sunday.
QString weekdayLetter(QDate date);
bool isWeekend(QDate date);

// The names of a day's two entry files in the planner's folder.
struct EntryFileNames
{
    QString everyYear; // "25-12"
    QString thisYear; // "25-12-2026"
};
EntryFileNames entryFileNames(QDate date);

// What an entry file's name says: a day of the month and, for a one-date entry, its year. Names that are
// not such a date (a 31-2, a letter, a leading zero) are nothing.
struct EntryName
{
    int day = 0;
    int month = 0;
    std::optional<int> year;
};
std::optional<EntryName> parseEntryFileName(const QString& name);

} // namespace corvane
