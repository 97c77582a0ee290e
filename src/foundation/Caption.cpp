/*
 * Builds the main window caption from a view number, the current sheet, the product name and a
 * clock reading. mainCaption joins the view part, sheetCaptionPart and clockText. clockText uses
 * str for the day and the year, and adds ordinalSuffix only when the locale gives English day
 * names. Nothing is stored between calls.
 */
#include "foundation/Caption.h"

#include "foundation/SheetNames.h"

namespace corvane {

namespace {

// Str(n): the decimal text with one leading blank for a number that is not negative.
QString str(int number)
{
    // Example: 5 gives " 5" and -3 gives "-3", so the day and the year always follow a blank or a
    // sign.
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

bool isEnglishDayName(const QString& name)
{
    static const QStringList days {QStringLiteral("monday"),
                                   QStringLiteral("tuesday"),
                                   QStringLiteral("wednesday"),
                                   QStringLiteral("thursday"),
                                   QStringLiteral("friday"),
                                   QStringLiteral("saturday"),
                                   QStringLiteral("sunday")};
    // The match is case-sensitive against lower-case names, so the caller lowers the name first.
    return days.contains(name);
}

} // namespace

QString ordinalSuffix(int day)
{
    // Every day not listed, including 11, 12 and 13, falls to "th": 21 gives "st", 22 gives "nd",
    // 12 gives "th".
    switch (day) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
        return QStringLiteral("nd");
    case 3:
    case 23:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString clockText(const QDateTime& time, const QLocale& locale)
{
    const QDate date = time.date();
    const int hour = time.time().hour();
    // Hours 13 to 23 lose 12, so 17 shows as 5. The am/pm mark is chosen from the unconverted
    // hour, so 12 shows as "12 pm".
    const int shownHour = hour > 12 ? hour - 12 : hour;
    // Minutes are padded to two digits, and str puts a blank before the day and the year. 17:07 on
    // Friday 11 December 2026 in an English locale gives "5:07 pm - Fri Dec 11th  2026", with two
    // blanks before the year.
    QString text = QString::number(shownHour) + QLatin1Char(':')
        + QStringLiteral("%1").arg(time.time().minute(), 2, 10, QLatin1Char('0'))
        + (hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm")) + QStringLiteral(" - ")
        + locale.toString(date, QStringLiteral("ddd")) + QLatin1Char(' ') + locale.toString(date, QStringLiteral("MMM"))
        + str(date.day());
    // The suffix is English, so it is added only when the locale's full day name, lower-cased, is
    // one of the English names.
    if (isEnglishDayName(locale.toString(date, QStringLiteral("dddd")).toLower())) {
        text += ordinalSuffix(date.day());
    }
    text += QLatin1Char(' ') + str(date.year());
    return text;
}

QString sheetCaptionPart(int sheet, const SheetNames& names)
{
    // Sheets 20, 21, 98 and 99 take fixed titles, whatever SheetNames holds for them.
    switch (sheet) {
    case 20:
        return QStringLiteral(" Hot Key Clips   -   ");
    case 21:
        return QStringLiteral(" Macro Clips   -   ");
    case 98:
        return QStringLiteral(" Deleted Clips   -   ");
    case 99:
        return QStringLiteral(" Windows Clipboard History   -   ");
    default:
        break;
    }
    const QString name = names.name(sheet);
    // Other sheets use their stored name, or a fixed title when that name is empty. The part
    // always ends in three blanks, a dash and three blanks.
    return QLatin1Char(' ') + (name.isEmpty() ? QStringLiteral("Sheet 1") : name) + QStringLiteral("   -   ");
}

QString mainCaption(int viewIndex,
                    int sheet,
                    const SheetNames& names,
                    const QString& productName,
                    const QDateTime& time,
                    const QLocale& locale)
{
    // viewIndex counts from zero, so index 0 reads "View 1" once str adds its blank. Ten blanks
    // separate the product name from the clock.
    return QStringLiteral("View") + str(viewIndex + 1) + QStringLiteral("  -  ") + sheetCaptionPart(sheet, names)
        + productName + QString(10, QLatin1Char(' ')) + clockText(time, locale);
}

} // namespace corvane
