#include "texttools/DateCodes.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

// A fixed English locale keeps names such as "Mon" and "March" the same on every machine.
const QLocale english(QLocale::English, QLocale::UnitedKingdom);
// Written with an escape so that the question marks are not read as a trigraph.
const QString unknown = QStringLiteral("(?\?)");

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(DateCodes, EveryCode)
{
    // Monday 2 March 2009, 19:07:09.
    const QDateTime evening = at(2009, 3, 2, 19, 7, 9);
    // At 19:07, H1 and H2 both give 19, while H3 and H4 give the 12-hour hour, unpadded and
    // padded. m1 and S1 pad to two digits, but m2 and S2 do not. Codes are case-sensitive, so
    // "[d1]" is unknown, and a space inside the brackets also makes a code unknown. Adjacent codes
    // expand independently, so "[M1][m1]" gives "3" then "07".
    const std::vector<std::pair<QString, QString>> cases {
        {"[D1]", "2"},      {"[D2]", "02"},   {"[D3]", "2nd"},     {"[D4]", "Mon"},   {"[D5]", "Monday"},
        {"[M1]", "3"},      {"[M2]", "03"},   {"[M3]", "Mar"},     {"[M4]", "March"}, {"[Y1]", "09"},
        {"[Y2]", "2009"},   {"[H1]", "19"},   {"[H2]", "19"},      {"[H3]", "7"},     {"[H4]", "07"},
        {"[H5]", "PM"},     {"[H6]", "P.M."}, {"[H7]", "pm"},      {"[H8]", "p.m."},  {"[m1]", "07"},
        {"[m2]", "7"},      {"[S1]", "09"},   {"[S2]", "9"},       {"[d1]", unknown}, {"[X]", unknown},
        {"[D1 ]", unknown}, {"[]", unknown},  {"[M1][m1]", "307"},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(expandDateCodes(code, evening, english), expected) << code.toStdString();
    }
}

TEST(DateCodes, OrdinalDays)
{
    // 11, 12 and 13 take "th" even though they end in 1, 2 and 3, while 21, 22, 23 and 31 follow
    // their last digit.
    const std::vector<std::pair<int, QString>> cases {
        {1, "1st"},
        {2, "2nd"},
        {3, "3rd"},
        {4, "4th"},
        {11, "11th"},
        {12, "12th"},
        {13, "13th"},
        {21, "21st"},
        {22, "22nd"},
        {23, "23rd"},
        {30, "30th"},
        {31, "31st"},
    };
    for (const auto& [day, expected] : cases) {
        EXPECT_EQ(expandDateCodes("[D3]", at(2009, 1, day, 9, 0), english), expected) << day;
    }
}

TEST(DateCodes, TwelveHourClock)
{
    struct Case
    {
        QTime time;
        QString expected;
    };
    const QString codes = "[H3]|[H4]|[H5]|[H6]|[m1]";
    // The midnight hour gives 0, not 12, while noon gives 12 with PM, and 13:05 gives 1 and 01.
    const std::vector<Case> cases {
        {QTime(0, 30), "0|00|AM|A.M.|30"},
        {QTime(11, 59), "11|11|AM|A.M.|59"},
        {QTime(12, 30), "12|12|PM|P.M.|30"},
        {QTime(13, 5), "1|01|PM|P.M.|05"},
        {QTime(23, 0), "11|11|PM|P.M.|00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expandDateCodes(codes, QDateTime(QDate(2009, 3, 2), c.time), english), c.expected)
            << c.time.toString().toStdString();
    }
}

TEST(DateCodes, NamesComeFromTheLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // Both the weekday and the month name follow the German locale.
    EXPECT_EQ(expandDateCodes("[D5] [M4]", at(2009, 3, 2, 9, 0), german), QStringLiteral("Montag M\u00e4rz"));
}

TEST(DateCodes, TextAroundCodesAndStrayBrackets)
{
    const QDateTime now = at(2010, 12, 25, 8, 5);
    // [H2] pads 8 to "08". In "[[D1]" the span from the first "[" to the "]" is not a code, so it
    // gives the unknown marker.
    const std::vector<std::pair<QString, QString>> cases {
        {"Sent [D3] [M4] [Y2] at [H2]:[m1]", "Sent 25th December 2010 at 08:05"},
        {"no codes", "no codes"},
        {"open [ only", "open [ only"},
        {"close ] only", "close ] only"},
        {"a ] b [D1] c", "a ] b 25 c"},
        {"] [", "] ["},
        {"[[D1]", unknown},
        {"[D1] [", "25 ["},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(expandDateCodes(text, now, english), expected) << text.toStdString();
    }
}

} // namespace
} // namespace corvane
