#include "texttools/DateCodes.h"

#include "foundation/Caption.h"

namespace corvane {

namespace {

// Written with an escape so that the two question marks are not read as a trigraph.
const QString unknownCode = QStringLiteral("(?\?)");

QString twoDigits(int value)
{
    // Pads to width 2 with zeros: 7 gives "07", 23 stays "23".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int twelveHour(int hour)
{
    // Hours after noon lose 12: 13 gives 1, and 12 stays 12.
    return hour > 12 ? hour - 12 : hour;
}

// The letter and digit of a code such as "[D3]" name its form; letters are compared with case.
QString expandCode(QChar kind, QChar variant, const QDateTime& now, const QLocale& locale)
{
    const QDate date = now.date();
    const int hour = now.time().hour();
    // Hours 0 to 11 count as morning, so noon itself gives PM.
    const bool morning = hour < 12;
    const int minute = now.time().minute();
    const int second = now.time().second();
    // Both characters are packed into one key with the letter in the high byte, so "[D3]" matches
    // 'D' << 8 | '3'. 'm' (minute) and 'M' (month) are distinct keys.
    switch (kind.unicode() << 8 | variant.unicode()) {
    case 'D' << 8 | '1':
        return QString::number(date.day());
    case 'D' << 8 | '2':
        return twoDigits(date.day());
    case 'D' << 8 | '3':
        return QString::number(date.day()) + ordinalSuffix(date.day());
    case 'D' << 8 | '4':
        return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    case 'D' << 8 | '5':
        return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    case 'M' << 8 | '1':
        return QString::number(date.month());
    case 'M' << 8 | '2':
        return twoDigits(date.month());
    case 'M' << 8 | '3':
        return locale.monthName(date.month(), QLocale::ShortFormat);
    case 'M' << 8 | '4':
        return locale.monthName(date.month(), QLocale::LongFormat);
    case 'Y' << 8 | '1':
        // Two-digit year: 2009 % 100 is 9, padded to "09".
        return twoDigits(date.year() % 100);
    case 'Y' << 8 | '2':
        return QString::number(date.year());
    case 'H' << 8 | '1':
        return QString::number(hour);
    case 'H' << 8 | '2':
        return twoDigits(hour);
    case 'H' << 8 | '3':
        return QString::number(twelveHour(hour));
    case 'H' << 8 | '4':
        return twoDigits(twelveHour(hour));
    case 'H' << 8 | '5':
        return morning ? QStringLiteral("AM") : QStringLiteral("PM");
    case 'H' << 8 | '6':
        return morning ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
    case 'H' << 8 | '7':
        return morning ? QStringLiteral("am") : QStringLiteral("pm");
    case 'H' << 8 | '8':
        return morning ? QStringLiteral("a.m.") : QStringLiteral("p.m.");
    case 'm' << 8 | '1':
        return twoDigits(minute);
    case 'm' << 8 | '2':
        return QString::number(minute);
    case 'S' << 8 | '1':
        return twoDigits(second);
    case 'S' << 8 | '2':
        return QString::number(second);
    default:
        return unknownCode;
    }
}

} // namespace

QString expandDateCodes(const QString& text, const QDateTime& now, const QLocale& locale)
{
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf(u'[', from);
        // A "]" standing before the first "[" is plain text; searching on from the "[" keeps the loop finite.
        const qsizetype close = open < 0 ? -1 : result.indexOf(u']', open);
        if (close < 0) {
            return result;
        }
        const QString expansion
            = close - open == 3 ? expandCode(result[open + 1], result[open + 2], now, locale) : unknownCode;
        result.replace(open, close - open + 1, expansion);
        // The search restarts after the inserted expansion, so text that came from a code is never
        // read as another code.
        from = open + expansion.size();
    }
}

} // namespace corvane
