/*
 * Lays out a year of days on a grid of twelve month columns and maps between dates, grid cells and
 * entry file names. YearLayout builds one cell per day in date order, so a day's index is its day
 * of the year less one. indexAt inverts the row formula by subtracting the month's offset again.
 * The parser accepts only day-month and day-month-year names whose parts are plain numbers forming
 * a real date.
 */
#include "planner/PlannerCalendar.h"

#include "planner/PlannerRecord.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

YearLayout::YearLayout(int year, int alignment)
    : m_year(year)
    , m_alignment(alignment)
{
    const QDate first(year, 1, 1);
    m_days.reserve(static_cast<std::size_t>(first.daysInYear()));
    for (int month = 1; month <= Months; ++month) {
        const int offset = monthOffset(year, month, alignment);
        const int days = QDate(year, month, 1).daysInMonth();
        for (int day = 1; day <= days; ++day) {
            // Row is day plus offset, so day 1 sits on row 1 at the earliest. With weekdays
            // aligned, a month starting on a Wednesday (offset 2) puts its 1st on row 3, and row r
            // always holds weekday (r - 1) mod 7 counted from Monday. The highest row is at most
            // 31 + 6 = 37.
            const DayCell cell {QDate(year, month, day), month - 1, day + offset};
            m_highestRow = std::max(m_highestRow, cell.row);
            m_days.push_back(cell);
        }
    }
}

int YearLayout::monthOffset(int year, int month, int alignment)
{
    if (alignment != PlannerAlignment::Weekdays) {
        return 0;
    }
    return QDate(year, month, 1).dayOfWeek() - 1;
}

int YearLayout::indexOf(QDate date) const
{
    if (!date.isValid() || date.year() != m_year) {
        return -1;
    }
    // Valid because the constructor pushed every day of the year, in order, one cell each.
    return date.dayOfYear() - 1;
}

int YearLayout::indexAt(int column, int row) const
{
    if (column < 0 || column >= Months) {
        return -1;
    }
    const int month = column + 1;
    // Undoes the constructor's row = day + offset for this month.
    const int day = row - monthOffset(m_year, month, m_alignment);
    if (day < 1 || day > QDate(m_year, month, 1).daysInMonth()) {
        return -1;
    }
    return indexOf(QDate(m_year, month, day));
}

QString dayTag(QDate date)
{
    // The same form as the one-date file name from entryFileNames.
    return QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString weekdayLetter(QDate date)
{
    static const char* const letters[] = {"M", "T", "W", "T", "F", "S", "S"};
    // dayOfWeek is 1 for Monday, so subtracting one indexes the table.
    return QString::fromLatin1(letters[date.dayOfWeek() - 1]);
}

bool isWeekend(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend.
    return date.dayOfWeek() >= Qt::Saturday;
}

EntryFileNames entryFileNames(QDate date)
{
    const QString everyYear = QStringLiteral("%1-%2").arg(date.day()).arg(date.month());
    return {everyYear, everyYear + QStringLiteral("-%1").arg(date.year())};
}

namespace {

// A whole number without sign or leading zero, as the planner writes them.
std::optional<int> plainNumber(const QString& part, int maxDigits)
{
    // Refusing a leading zero also refuses "0" itself; the digit limit keeps the value at most
    // 9999, so it cannot overflow.
    if (part.isEmpty() || part.size() > maxDigits || part.front() == QLatin1Char('0')) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<EntryName> parseEntryFileName(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() != 2 && parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<int> day = plainNumber(parts[0], 2);
    const std::optional<int> month = plainNumber(parts[1], 2);
    // Day 0 cannot pass plainNumber; the month is capped here and the day is checked against the
    // month below.
    if (!day || !month || *month > 12) {
        return std::nullopt;
    }
    EntryName entry {*day, *month, std::nullopt};
    // Any leap year lets 29-2 through for an every-year entry.
    int year = 2000;
    if (parts.size() == 3) {
        const std::optional<int> number = plainNumber(parts[2], 4);
        // A year needs four digits: three-digit numbers pass plainNumber but fall under 1000.
        if (!number || *number < 1000) {
            return std::nullopt;
        }
        year = *number;
        entry.year = year;
    }
    // Rejects days the month lacks, such as 31-2, or 29-2 in a non-leap year.
    if (!QDate::isValid(year, *month, *day)) {
        return std::nullopt;
    }
    return entry;
}

} // namespace corvane
