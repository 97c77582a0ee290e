/*
 * Classifies clip text for the special function buttons and derives what those buttons act on.
 * splitClipLines breaks the text into a bounded number of lines, and detectSpecials picks a phone
 * number, a web address and a mail address from them. For text that looks like a file location,
 * programCommand splits the first line into a program and its arguments, for Windows-style lines
 * by extension and for POSIX paths by an executable-file check, while locationPath cleans it into
 * a path to open. chooseSpecialButtons combines these with the view's button switches, and
 * logonItems picks the lines that start with an apostrophe.
 */
#include "capture/SpecialButtons.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

namespace {

// Detection looks at no more than 11 lines; whatever follows the tenth break stays in the last
// line.
constexpr int detectSplits = 10;
constexpr int logonSplits = 20;
constexpr int maxPhoneLength = 60;
const QString phoneCharacters = QStringLiteral("1234567890() -,?*#");

// Only spaces are trimmed; tabs and other white space stay.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ') {
        ++start;
    }
    while (end > start && text[end - 1] == u' ') {
        --end;
    }
    return text.mid(start, end - start);
}

// Clips made on this platform end their lines in LF alone, so both break characters end the first line.
QString firstLine(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
        ++end;
    }
    return trimBlanks(text.left(end));
}

bool isPhoneNumber(const QString& line)
{
    // Up to 60 characters, all from phoneCharacters: "(555) 123-4567" passes, while a line with
    // any letter fails.
    if (line.isEmpty() || line.size() > maxPhoneLength) {
        return false;
    }
    for (QChar c : line) {
        if (!phoneCharacters.contains(c)) {
            return false;
        }
    }
    return true;
}

bool isWebAddress(const QString& line)
{
    const QString lower = line.toLower();
    return lower.startsWith(QLatin1StringView("https://")) || lower.startsWith(QLatin1StringView("http://"))
        || lower.startsWith(QLatin1StringView("www."));
}

bool isPosixPath(const QString& path)
{
    // A lone "~" counts as a POSIX path here, although isFileLocation does not accept it.
    return path.startsWith(u'/') || path == QLatin1StringView("~") || path.startsWith(QLatin1StringView("~/"));
}

QString expandHome(const QString& path)
{
    if (path == QLatin1StringView("~") || path.startsWith(QLatin1StringView("~/"))) {
        // "~/bin" becomes the home folder followed by "/bin".
        return QDir::homePath() + path.mid(1);
    }
    return path;
}

QString folderOf(const QString& program)
{
    // A program directly under "/" gets "/" as its folder; one with no separator gets an empty
    // folder.
    const qsizetype separator = std::max(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\'));
    if (separator == 0) {
        return program.left(1);
    }
    return separator > 0 ? program.left(separator) : QString();
}

std::optional<ProgramCommand> windowsProgram(const QString& line)
{
    const QString lower = line.toLower();
    // An extension followed by a blank ends the program. Example: "C:\Tools\a.exe -x y" finds
    // ".exe " at 10, giving the program "C:\Tools\a.exe", the arguments "-x" and "y", and the
    // folder "C:\Tools".
    for (const char* extension : {".exe ", ".com ", ".bat "}) {
        const qsizetype at = lower.indexOf(QLatin1StringView(extension));
        if (at >= 0) {
            const QString program = line.left(at + 4);
            return ProgramCommand {program, splitArguments(line.mid(at + 5)), folderOf(program)};
        }
    }
    for (const char* ending : {"exe", "com", "bat"}) {
        if (lower.endsWith(QLatin1StringView(ending))) {
            // A line ending in one of the extensions is the whole program, with no arguments.
            return ProgramCommand {line, {}, folderOf(line)};
        }
    }
    return std::nullopt;
}

std::optional<ProgramCommand> posixProgram(const QString& line)
{
    QStringList words = splitArguments(line);
    if (words.isEmpty()) {
        return std::nullopt;
    }
    const QString program = expandHome(words.takeFirst());
    const QFileInfo info(program);
    // The program must exist as an executable file; otherwise the line is not a program.
    if (!info.isFile() || !info.isExecutable()) {
        return std::nullopt;
    }
    return ProgramCommand {program, words, info.absolutePath()};
}

} // namespace

QStringList splitClipLines(const QString& text, int maxSplits)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype at = start;
    // At most maxSplits lines are cut at breaks, and the rest is appended as one more line, so the
    // result has up to maxSplits + 1 items; empty text gives one empty line.
    while (lines.size() < maxSplits && at < text.size()) {
        if (text[at] != u'\r' && text[at] != u'\n') {
            ++at;
            continue;
        }
        lines.append(text.mid(start, at - start));
        // A CR LF is one break; an LF alone, as clips made on this platform have, is one too.
        start = at + (text.mid(at, 2) == QLatin1StringView("\r\n") ? 2 : 1);
        at = start;
    }
    lines.append(text.mid(start));
    return lines;
}

SpecialFinds detectSpecials(const QString& text)
{
    SpecialFinds finds;
    const QStringList lines = splitClipLines(text, detectSplits);
    // Each find is overwritten by later matching lines, so the last matching line wins.
    for (const QString& raw : lines) {
        const QString line = trimBlanks(raw);
        if (isPhoneNumber(line)) {
            finds.phone = line;
        }
        if (isWebAddress(line)) {
            // The single-line mark is removed again by chooseSpecialButtons, after the test that
            // the URL is not empty.
            finds.url = lines.size() == 1 ? line + SpecialFinds::SingleLineMark : line;
        }
        // A mail address is any line with "@" and no blank.
        if (line.contains(u'@') && !line.contains(u' ')) {
            finds.email = line;
        }
    }
    return finds;
}

bool isFileLocation(const QString& text)
{
    // Accepts a drive path such as "C:\", a UNC path, a leading %NAME%, or a path starting with
    // "/" or "~/".
    if (text.mid(1, 2) == QLatin1StringView(":\\") || text.startsWith(QLatin1StringView("\\\\"))) {
        return true;
    }
    if (text.startsWith(u'%') && text.indexOf(u'%', 1) > 0) {
        return true;
    }
    return text.startsWith(u'/') || text.startsWith(QLatin1StringView("~/"));
}

QString expandPercentNames(const QString& text, const QProcessEnvironment& environment)
{
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf(u'%', from);
        const qsizetype close = open < 0 ? -1 : result.indexOf(u'%', open + 1);
        if (close < 0) {
            return result;
        }
        const QString value = environment.value(result.mid(open + 1, close - open - 1));
        // Expansion stops at the first name that is unset or empty, leaving it and everything
        // after it as written.
        if (value.isEmpty()) {
            return result;
        }
        result.replace(open, close - open + 1, value);
        // The search resumes after the inserted value, so a "%" inside a value is not expanded
        // again.
        from = open + value.size();
    }
}

QStringList splitArguments(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (QChar c : line) {
        // Quotes group blanks into one word and are dropped: "\"a b\" c" gives "a b" and "c", and
        // "\"\"" gives one empty word.
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (inWord) {
                words.append(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.append(word);
    }
    return words;
}

std::optional<ProgramCommand> programCommand(const QString& clipText, const QProcessEnvironment& environment)
{
    // The location test applies to the whole clip text, before the first line is taken.
    if (!isFileLocation(clipText)) {
        return std::nullopt;
    }
    const QString line = expandPercentNames(firstLine(clipText), environment);
    return isPosixPath(line) ? posixProgram(line) : windowsProgram(line);
}

QString locationPath(const QString& clipText, const QProcessEnvironment& environment)
{
    QString path = firstLine(clipText);
    path.remove(u'"');
    path = expandHome(expandPercentNames(path, environment));
    // A trailing separator is removed, except when the path is "/" itself.
    if (path.endsWith(u'\\') || (path.endsWith(u'/') && path.size() > 1)) {
        path.chop(1);
    }
    return path;
}

SpecialButtonChoice
chooseSpecialButtons(const QString& text, const ViewRecord& view, const QProcessEnvironment& environment)
{
    SpecialButtonChoice choice;
    // For a file location in a view with Run/Open on, exactly one of Run or Open is chosen, and
    // the other buttons stay off.
    if (isFileLocation(text) && view.bRunOpen != 0) {
        choice.run = programCommand(text, environment).has_value();
        choice.open = !choice.run;
        return choice;
    }
    const SpecialFinds finds = detectSpecials(text);
    choice.phone = finds.phone;
    choice.url = finds.url;
    if (choice.url.endsWith(SpecialFinds::SingleLineMark)) {
        choice.url.chop(1);
    }
    choice.emailAddress = finds.email;
    choice.dial = !finds.phone.isEmpty() && view.bDial != 0;
    choice.net = !finds.url.isEmpty() && view.bNet != 0;
    choice.email = !finds.email.isEmpty() && view.bEmail != 0;
    return choice;
}

QStringList logonItems(const QString& text)
{
    QStringList items;
    for (const QString& raw : splitClipLines(text, logonSplits)) {
        const QString line = trimBlanks(raw);
        // Only lines that begin with an apostrophe count, without the apostrophe, from at most 21
        // lines.
        if (line.startsWith(u'\'')) {
            items.append(line.mid(1));
        }
    }
    return items;
}

} // namespace corvane
