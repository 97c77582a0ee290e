/*
 * Reads the text of a logon clip into a LogonSet and words its errors. parse walks the lines with
 * LineReader and collects at most LineCount lines, trimmed, up to the end marker. It then checks
 * them in a fixed order and fills the fields only when every check passes. logonSetErrorText turns
 * the error left in the set into the warning shown to the user.
 */
#include "logon/LogonSet.h"

#include <QList>

namespace corvane {

namespace {

// Only spaces are trimmed, not tabs or other white space.
QString trimBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ') {
        ++start;
    }
    while (end > start && text[end - 1] == u' ') {
        --end;
    }
    return text.mid(start, end - start).toString();
}

// Walks the lines of a text; a line ends at CR LF, CR or LF.
class LineReader
{
public:
    explicit LineReader(QStringView text)
        : m_text(text)
    { }

    bool atEnd() const { return m_position >= m_text.size(); }

    // The next line without its break; endedByBreak tells whether a break followed it.
    QStringView next(bool& endedByBreak)
    {
        const qsizetype start = m_position;
        qsizetype end = start;
        while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n') {
            ++end;
        }
        endedByBreak = end < m_text.size();
        m_position = end;
        if (endedByBreak) {
            // A CR followed by LF is one break of two characters, and a lone CR or LF is a break
            // of one, so "a\r\nb" gives "a" then "b" with no empty line between them.
            const bool crLf = m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n';
            m_position += crLf ? 2 : 1;
        }
        return m_text.mid(start, end - start);
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

bool isEndLine(const QString& line)
{
    // The end marker matches in any letter case.
    return line.toLower() == LogonSet::EndMarker.toLower();
}

LogonItem itemOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) {
        // A line without '=' uses its whole text as both caption and value, so "alice" shows and
        // pastes "alice".
        return {line, line};
    }
    const QString value = trimBlanks(QStringView(line).mid(equals + 1));
    // An empty value after '=' gives an item with no caption, which is not shown: "Name=  " yields
    // nothing.
    if (value.isEmpty()) {
        return {};
    }
    return {trimBlanks(QStringView(line).left(equals)), value};
}

} // namespace

LogonSet LogonSet::parse(const QString& clipText)
{
    LogonSet set;
    LineReader reader(clipText);
    bool endedByBreak = false;
    // The first line is read only to move past it; if no break follows it, nothing comes after it
    // and the loop below is skipped.
    reader.next(endedByBreak); // the "-Begin Logon Clip-" line

    QList<QString> lines;
    bool ended = false;
    bool ranOut = !endedByBreak;
    int tooLong = 0;
    while (!ranOut && lines.size() < LineCount) {
        if (reader.atEnd()) {
            ranOut = true;
            break;
        }
        const QStringView raw = reader.next(endedByBreak);
        // A line longer than MaxLineLength is kept as an empty line, so the lines that follow keep
        // their positions; only the number of the first such line, counted from 1 at the address
        // line, is recorded.
        const QString line = raw.size() > MaxLineLength ? QString() : trimBlanks(raw);
        if (raw.size() > MaxLineLength && tooLong == 0) {
            tooLong = static_cast<int>(lines.size()) + 1;
        }
        if (isEndLine(line)) {
            ended = true;
            break;
        }
        lines.append(line);
        // A line with no break after it is the last one; when it was not the end line, the set is
        // reported as missing its end line.
        ranOut = !endedByBreak;
    }
    if (!ended && !ranOut) {
        // Twenty items were read: any text before the end line is an item that is left out.
        while (!reader.atEnd()) {
            const QString line = trimBlanks(reader.next(endedByBreak));
            if (isEndLine(line)) {
                break;
            }
            set.itemsLeftOut = set.itemsLeftOut || !line.isEmpty();
        }
    }

    // The errors are checked in this order, so a too-long line is reported even when the address
    // or end line is also missing.
    if (tooLong != 0) {
        set.error = Error::LineTooLong;
        set.errorLine = tooLong;
        return set;
    }
    if (lines.isEmpty() || !lines[0].startsWith(AddressKey)) {
        set.error = Error::AddressLineMissing;
        return set;
    }
    for (int row = 0; row < WordPinCount; ++row) {
        const int index = 1 + row;
        // A Word/PIN line that is absent counts the same as one with no '=' sign.
        const qsizetype equals = index < lines.size() ? lines[index].indexOf(u'=') : -1;
        if (equals < 0) {
            set.error = Error::NoEqualsOnWordPinLine;
            return set;
        }
    }
    // The missing end line is checked after the content, so a set cut short before its Word/PIN
    // lines reports those lines instead.
    if (ranOut) {
        set.error = Error::EndLineMissing;
        return set;
    }

    set.address = trimBlanks(QStringView(lines[0]).mid(AddressKey.size()));
    for (int row = 0; row < WordPinCount; ++row) {
        const QString& line = lines[1 + row];
        const qsizetype equals = line.indexOf(u'=');
        // The label keeps any spaces before '='; only the value is trimmed again.
        set.wordPinLabels[row] = line.left(equals);
        set.wordPinValues[row] = trimBlanks(QStringView(line).mid(equals + 1));
    }
    for (int k = 0; k < ItemCount && 3 + k < lines.size(); ++k) {
        set.items[k] = itemOf(lines[3 + k]);
    }
    return set;
}

QString logonSetErrorText(const LogonSet& set)
{
    const QString heading = QStringLiteral("Badly formatted logon clip!\r\n\r\n");
    switch (set.error) {
    case LogonSet::Error::None:
        return {};
    case LogonSet::Error::AddressLineMissing:
        return heading + QStringLiteral("The URL= Line is missing");
    case LogonSet::Error::NoEqualsOnWordPinLine:
        return heading + QStringLiteral("There is no = sign on a Word/PIN Line");
    case LogonSet::Error::EndLineMissing:
        return heading + QStringLiteral("The -End Logon Clip- Line is missing");
    case LogonSet::Error::LineTooLong:
        return heading
            + QStringLiteral("Line %1 after -Begin Logon Clip- is longer than %2 characters")
                  .arg(set.errorLine)
                  .arg(LogonSet::MaxLineLength);
    }
    // Reached only for an error value that no case above lists; it returns the heading without its
    // line breaks.
    return heading.trimmed();
}

} // namespace corvane
