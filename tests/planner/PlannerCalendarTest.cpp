/*
 * Checks the planner's year grid and the helpers around it. YearLayout gives each day of a year
 * one cell, with the month as column and a row taken either from the day of the month or shifted
 * by the weekday of the month's first day. indexOf and indexAt convert between dates, cell
 * positions and indices into days(). Further tests cover the tags and file names built from dates,
 * the parser for entry file names, marker moves by key, and the pixel geometry and the fitting of
 * whole columns and rows.
 */
#include "planner/PlannerCalendar.h"

#include "planner/PlannerGeometry.h"
#include "planner/PlannerKeys.h"
#include "planner/PlannerRecord.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct CellCase
{
    const char* name;
    int year;
    int alignment;
    QDate date;
    int column;
    int row;
};

// Google Test calls this to show a parameter in failure messages, so a failure prints the case
// name rather than the struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class DayCellLayout : public ::testing::TestWithParam<CellCase>
{ };

// Short aliases keep each case row of the table on one line.
constexpr int Week = PlannerAlignment::Weekdays;
constexpr int Month = PlannerAlignment::Monthdays;

} // namespace

// 2024 starts on a Monday and is a leap year; 2026 starts on a Thursday.
TEST_P(DayCellLayout, PlacesTheDateAtItsColumnAndRow)
{
    const CellCase& c = GetParam();
    const YearLayout layout(c.year, c.alignment);
    // -1 means the date is not in this layout's year.
    const int index = layout.indexOf(c.date);
    ASSERT_GE(index, 0);
    const DayCell& cell = layout.days()[static_cast<std::size_t>(index)];
    EXPECT_EQ(cell.date, c.date);
    EXPECT_EQ(cell.column, c.column);
    EXPECT_EQ(cell.row, c.row);
    // indexAt must lead from the cell's column and row back to the same index.
    EXPECT_EQ(layout.indexAt(c.column, c.row), index);
}

// Column is the month minus one. With weekday alignment, the row is the day plus the first's
// weekday minus one, counting Monday as 1; for example, 1 February 2024 is a Thursday, so 29
// February lands on row 29 + 3 = 32. The name generator must give each case a distinct name of
// letters and digits, as Google Test requires.
INSTANTIATE_TEST_SUITE_P(
    KnownYears,
    DayCellLayout,
    ::testing::Values(CellCase {"Monday2024FirstJanuaryWeek", 2024, Week, QDate(2024, 1, 1), 0, 1},
                      CellCase {"Monday2024FirstJanuaryMonth", 2024, Month, QDate(2024, 1, 1), 0, 1},
                      CellCase {"Monday2024SundaySeventhWeek", 2024, Week, QDate(2024, 1, 7), 0, 7},
                      CellCase {"Monday2024ThirtyFirstJanuaryWeek", 2024, Week, QDate(2024, 1, 31), 0, 31},
                      CellCase {"Leap2024FirstFebruaryThursdayWeek", 2024, Week, QDate(2024, 2, 1), 1, 4},
                      CellCase {"Leap2024LeapDayWeek", 2024, Week, QDate(2024, 2, 29), 1, 32},
                      CellCase {"Leap2024LeapDayMonth", 2024, Month, QDate(2024, 2, 29), 1, 29},
                      CellCase {"Leap2024FirstMarchFridayWeek", 2024, Week, QDate(2024, 3, 1), 2, 5},
                      CellCase {"Leap2024FirstSeptemberSundayWeek", 2024, Week, QDate(2024, 9, 1), 8, 7},
                      CellCase {"Leap2024LastDaySundayStartWeek", 2024, Week, QDate(2024, 12, 31), 11, 37},
                      CellCase {"Leap2024LastDayMonth", 2024, Month, QDate(2024, 12, 31), 11, 31},
                      CellCase {"Year2026FirstJuneMondayWeek", 2026, Week, QDate(2026, 6, 1), 5, 1},
                      CellCase {"Year2026FirstFebruarySundayWeek", 2026, Week, QDate(2026, 2, 1), 1, 7},
                      CellCase {"Year2026FirstFebruaryMonth", 2026, Month, QDate(2026, 2, 1), 1, 1},
                      CellCase {"Year2026ThirtyFirstMarchTuesdayWeek", 2026, Week, QDate(2026, 3, 31), 2, 37},
                      CellCase {"Year2026ChristmasWeek", 2026, Week, QDate(2026, 12, 25), 11, 26}),
    [](const ::testing::TestParamInfo<CellCase>& tested) { return std::string(tested.param.name); });

TEST(YearLayout, HasOneCellPerDayInDateOrder)
{
    // 2100 is divisible by 100 but not by 400, so it is a common year of 365 days.
    for (const auto& [year, days] : {std::pair {2024, 366}, std::pair {2026, 365}, std::pair {2100, 365}}) {
        for (const int alignment : {Week, Month}) {
            const YearLayout layout(year, alignment);
            ASSERT_EQ(static_cast<int>(layout.days().size()), days) << year;
            EXPECT_EQ(layout.days().front().date, QDate(year, 1, 1));
            EXPECT_EQ(layout.days().back().date, QDate(year, 12, 31));
            for (std::size_t i = 1; i < layout.days().size(); ++i) {
                // Each cell's date is the day after the previous cell's, so the cells run in date
                // order with no gaps.
                ASSERT_EQ(layout.days()[i - 1].date.addDays(1), layout.days()[i].date);
            }
        }
    }
}

TEST(YearLayout, HighestRowAndEmptyPlaces)
{
    // Month alignment ends with the 31st; in 2026 aligned by weekday March (starts Sunday) reaches row 37.
    EXPECT_EQ(YearLayout(2026, Month).highestRow(), 31);
    EXPECT_EQ(YearLayout(2026, Week).highestRow(), 37);
    const YearLayout layout(2026, Week);
    // 1 February 2026 is a Sunday at row 7, so rows 1 to 6 of February stay empty, and row 0 is
    // never used.
    EXPECT_EQ(layout.indexAt(1, 6), -1); // before 1 February
    EXPECT_EQ(layout.indexAt(1, 0), -1);
    // Columns run from 0 to 11, so column 12 lies past December.
    EXPECT_EQ(layout.indexAt(12, 5), -1);
    EXPECT_EQ(layout.indexOf(QDate(2025, 12, 31)), -1);
    // No 29 February outside a leap year.
    EXPECT_EQ(YearLayout(2026, Month).indexAt(1, 29), -1);
}

TEST(DayTags, NamesWithoutLeadingZeros)
{
    // Tags are day-month-year with no leading zeros.
    EXPECT_EQ(dayTag(QDate(2026, 1, 1)), QStringLiteral("1-1-2026"));
    EXPECT_EQ(dayTag(QDate(2026, 12, 25)), QStringLiteral("25-12-2026"));
    const EntryFileNames names = entryFileNames(QDate(2026, 5, 3));
    // The every-year name drops the year from the same day-month pattern.
    EXPECT_EQ(names.everyYear, QStringLiteral("3-5"));
    EXPECT_EQ(names.thisYear, QStringLiteral("3-5-2026"));
    EXPECT_EQ(weekdayLetter(QDate(2026, 6, 1)), QStringLiteral("M"));
    EXPECT_EQ(weekdayLetter(QDate(2026, 2, 1)), QStringLiteral("S"));
    EXPECT_TRUE(isWeekend(QDate(2026, 2, 1)));
    // 1 June 2026 is a Monday, so 5 June is a Friday.
    EXPECT_FALSE(isWeekend(QDate(2026, 6, 5)));
}

TEST(EntryFileName, OnlyDatesAreEntries)
{
    struct Case
    {
        const char* name;
        bool entry;
        int day;
        int month;
        int year; // 0: every year
    };
    // Accepted names are real dates, with 29-2 allowed without a year because it occurs in leap
    // years. Impossible dates, leading zeros, years that are not four digits, extra parts, signs,
    // letters, empty parts and the empty name are all refused.
    const Case cases[] = {
        {"25-12", true, 25, 12, 0},
        {"25-12-2026", true, 25, 12, 2026},
        {"29-2", true, 29, 2, 0},
        {"29-2-2024", true, 29, 2, 2024},
        {"29-2-2026", false, 0, 0, 0},
        {"31-4", false, 0, 0, 0},
        {"0-1", false, 0, 0, 0},
        {"01-1", false, 0, 0, 0},
        {"1-13", false, 0, 0, 0},
        {"1-1-02026", false, 0, 0, 0},
        {"1-1-26", false, 0, 0, 0},
        {"1-1-2026-1", false, 0, 0, 0},
        {"notes.txt", false, 0, 0, 0},
        {"a-b", false, 0, 0, 0},
        {"1--1", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"+1-1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<EntryName> parsed = parseEntryFileName(QString::fromLatin1(c.name));
        EXPECT_EQ(parsed.has_value(), c.entry) << c.name;
        // Fields are checked only when a name parses, so a wrong accept fails once rather than
        // four times.
        if (parsed && c.entry) {
            EXPECT_EQ(parsed->day, c.day) << c.name;
            EXPECT_EQ(parsed->month, c.month) << c.name;
            EXPECT_EQ(parsed->year.value_or(0), c.year) << c.name;
        }
    }
}

TEST(PlannerKeys, MoveTheMarkerThroughTheYear)
{
    // The two layouts cover both alignments and both leap and common years.
    const YearLayout leap(2024, Month);
    const YearLayout common(2026, Week);
    const auto at
        = [](const YearLayout& layout, int month, int day) { return layout.indexOf(QDate(layout.year(), month, day)); };
    struct Case
    {
        const YearLayout& layout;
        int from;
        PlannerMove move;
        int to;
    };
    // Home and End go to the first and last index (364 in a common year, 365 in a leap year). Next
    // and Previous stop at the ends. A month move keeps the day and clamps it to the target
    // month's last day, as when 31 January becomes 28 or 29 February. A month move past December
    // or before January leaves the marker where it is.
    const Case cases[] = {
        {common, at(common, 6, 15), PlannerMove::Home, 0},
        {common, 0, PlannerMove::End, 364},
        {leap, 0, PlannerMove::End, 365},
        {common, at(common, 1, 31), PlannerMove::Next, at(common, 2, 1)},
        {common, 364, PlannerMove::Next, 364},
        {common, 0, PlannerMove::Previous, 0},
        {common, at(common, 1, 31), PlannerMove::NextMonth, at(common, 2, 28)},
        {leap, at(leap, 1, 31), PlannerMove::NextMonth, at(leap, 2, 29)},
        {common, at(common, 3, 31), PlannerMove::PreviousMonth, at(common, 2, 28)},
        {leap, at(leap, 3, 31), PlannerMove::PreviousMonth, at(leap, 2, 29)},
        {common, at(common, 5, 15), PlannerMove::NextMonth, at(common, 6, 15)},
        {common, at(common, 12, 15), PlannerMove::NextMonth, at(common, 12, 15)},
        {common, at(common, 1, 15), PlannerMove::PreviousMonth, at(common, 1, 15)},
    };
    for (const Case& c : cases) {
        // The enum class is cast to int so that the failure message can print it.
        EXPECT_EQ(movedMarker(c.layout, c.from, c.move), c.to)
            << c.layout.year() << " from " << c.from << " move " << static_cast<int>(c.move);
    }
}

TEST(PlannerGeometry, PixelsAt96And120Dpi)
{
    // An inch is 1440 twips, so 96 dpi gives 15 twips per pixel and 120 dpi gives 12.
    const PlannerGeometry at96(Twips {15, 15});
    EXPECT_EQ(at96.headerWidth, 178);
    EXPECT_EQ(at96.columnPitch, 180);
    EXPECT_EQ(at96.cellHeight, 17);
    EXPECT_EQ(at96.rowPitch, 16);
    // February is column 1, so x is one column pitch plus 30; y is 7 row pitches, the cell's row.
    EXPECT_EQ(at96.cellRect({QDate(2026, 2, 1), 1, 7}), QRect(180 + 30, 7 * 16, 148, 17));
    const PlannerGeometry at120(Twips {12, 12});
    EXPECT_EQ(at120.columnPitch, 224); // 2670 / 12 = 222.5, a half going to the even 222
    EXPECT_EQ(at120.rowPitch, 20);
}

TEST(PlannerGeometry, SnapsToWholeColumnsAndRows)
{
    struct Case
    {
        const char* name;
        PlannerFit fit;
        PlannerFit expected;
    };
    // In every case, the second member equals the number of columns (12), or of rows counting row
    // 0 (the highest row plus one), minus the first; for example, 20 rows out of 31 leave 32 − 20
    // = 12. A leftover of 80 of a 180 pitch rounds down and one of 100 rounds up.
    const Case cases[] = {
        {"four columns", fitPlannerColumns(4 * 180 + 80, 180), {4, 8, 4}},
        {"rounds up", fitPlannerColumns(4 * 180 + 100, 180), {5, 7, 5}},
        {"never above twelve", fitPlannerColumns(40 * 180, 180), {12, 0, 12}},
        {"never below one", fitPlannerColumns(10, 180), {1, 11, 1}},
        {"rows", fitPlannerRows(20 * 16, 16, 31), {20, 12, 20}},
        {"all rows", fitPlannerRows(60 * 16, 16, 37), {38, 0, 38}},
        {"no room", fitPlannerRows(0, 16, 31), {1, 31, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fit, c.expected) << c.name;
    }
}
