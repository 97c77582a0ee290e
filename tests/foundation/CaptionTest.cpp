/*
 * Checks the clock text and the main window caption, and how sheet names are stored. A helper
 * builds local date-times, and tables pair each input with the exact string expected. The cases
 * cover the 12-hour clock, English ordinal suffixes and their absence in German, zero-based view
 * and sheet numbers, and sheets that carry fixed names. Sheet names are written with encode and
 * read back with decode, so the read side sees only what storage keeps.
 */
#include "foundation/Caption.h"

#include "foundation/SheetNames.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
// Seconds are left at zero, so each expected string can be written from these five numbers alone.
QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}
} // namespace

TEST(ClockText, EnglishHoursAndOrdinals)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case
    {
        QDateTime time;
        const char* expected;
    };
    // The hour runs 0 to 12: 17:07 gives "5:07 pm", 00:05 gives "0:05 am" rather than 12, and
    // 12:00 gives "12:00 pm". The 11th, 12th and 13th take "th" even though they end in 1, 2 and
    // 3, while the 21st, 22nd and 23rd take "st", "nd" and "rd". Two blanks always separate the
    // day from the year.
    const std::vector<Case> cases {
        {at(2026, 12, 11, 17, 7), "5:07 pm - Fri Dec 11th  2026"},
        {at(2026, 12, 13, 0, 5), "0:05 am - Sun Dec 13th  2026"},
        {at(2026, 12, 13, 12, 0), "12:00 pm - Sun Dec 13th  2026"},
        {at(2026, 12, 13, 11, 59), "11:59 am - Sun Dec 13th  2026"},
        {at(2026, 12, 13, 23, 30), "11:30 pm - Sun Dec 13th  2026"},
        {at(2026, 1, 1, 9, 0), "9:00 am - Thu Jan 1st  2026"},
        {at(2026, 1, 2, 9, 0), "9:00 am - Fri Jan 2nd  2026"},
        {at(2026, 1, 3, 9, 0), "9:00 am - Sat Jan 3rd  2026"},
        {at(2026, 1, 4, 9, 0), "9:00 am - Sun Jan 4th  2026"},
        {at(2026, 1, 11, 9, 0), "9:00 am - Sun Jan 11th  2026"},
        {at(2026, 1, 12, 9, 0), "9:00 am - Mon Jan 12th  2026"},
        {at(2026, 1, 21, 9, 0), "9:00 am - Wed Jan 21st  2026"},
        {at(2026, 1, 22, 9, 0), "9:00 am - Thu Jan 22nd  2026"},
        {at(2026, 1, 23, 9, 0), "9:00 am - Fri Jan 23rd  2026"},
        {at(2026, 1, 31, 9, 0), "9:00 am - Sat Jan 31st  2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clockText(c.time, english), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST(ClockText, NonEnglishLocaleHasNoOrdinalSuffix)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QDateTime time = at(2026, 12, 11, 17, 7);
    // The day and month names come from the German locale itself, so the test holds whatever those
    // names are. The day number stays bare, with no suffix.
    const QString expected = QStringLiteral("5:07 pm - ") + german.toString(time.date(), QStringLiteral("ddd"))
        + QLatin1Char(' ') + german.toString(time.date(), QStringLiteral("MMM")) + QStringLiteral(" 11  2026");
    EXPECT_EQ(clockText(time, german), expected);
    EXPECT_FALSE(clockText(time, german).contains(QStringLiteral("11th")));
}

TEST(MainCaption, NamesTheViewSheetAndProduct)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    SheetNames names;
    names.setName(3, QStringLiteral("Letters"));
    const QDateTime time = at(2026, 12, 11, 17, 7);
    // The clock text follows the caption after ten blanks.
    const QString clock = QStringLiteral("          5:07 pm - Fri Dec 11th  2026");
    struct Case
    {
        int view;
        int sheet;
        QString expected;
    };
    // View and sheet are zero-based and shown one higher, so view 9 reads "View 10". Sheet 3 shows
    // the name set above, sheet 0 has no name and falls back to "Sheet 1", and sheets 20, 21, 98
    // and 99 show the fixed names listed here.
    const std::vector<Case> cases {
        {0, 0, QStringLiteral("View 1  -   Sheet 1   -   Corvane Portable") + clock},
        {9, 3, QStringLiteral("View 10  -   Letters   -   Corvane Portable") + clock},
        {8, 20, QStringLiteral("View 9  -   Hot Key Clips   -   Corvane Portable") + clock},
        {9, 21, QStringLiteral("View 10  -   Macro Clips   -   Corvane Portable") + clock},
        {2, 98, QStringLiteral("View 3  -   Deleted Clips   -   Corvane Portable") + clock},
        {2, 99, QStringLiteral("View 3  -   Windows Clipboard History   -   Corvane Portable") + clock},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mainCaption(c.view, c.sheet, names, QStringLiteral("Corvane Portable"), time, english), c.expected);
    }
}

TEST(SheetNames, EmptyOrDashNamesAreStoredAsDot)
{
    SheetNames names;
    names.setName(0, QString());
    names.setName(1, QStringLiteral("-"));
    names.setName(2, QStringLiteral("A name longer than twenty characters"));
    // The names are read back only after a trip through encode and decode. Empty and "-" names
    // come back as ".", and a long name is cut to its first 20 characters.
    const SheetNames read = SheetNames::decode(names.encode());
    EXPECT_EQ(read.name(0), QStringLiteral("."));
    EXPECT_EQ(read.name(1), QStringLiteral("."));
    EXPECT_EQ(read.name(2), QStringLiteral("A name longer than t"));
    // With these three names the encoded block is 440 bytes.
    EXPECT_EQ(names.encode().size(), 440);
}
