/*
 * Finds and replaces text for the editor. findNext searches from the 1-based start kept in the
 * shared SearchState and moves that start on after each hit. fitReplacement and replaceAll both
 * pass the replacement through fitAfter, which may capitalise its first letter to match a
 * capitalised occurrence at a word start.
 */
#include "texteditor/TextSearch.h"

#include <algorithm>

namespace corvane::TextSearch {

namespace {

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// Only a blank, TAB, CR or LF counts as a word start, so punctuation before an occurrence never
// brings a capital.
bool startsWord(QChar before)
{
    return before == QLatin1Char(' ') || before == QLatin1Char('\t') || before == QLatin1Char('\r')
        || before == QLatin1Char('\n');
}

// The capitalisation rule; before is the character before the occurrence, unless it starts the text.
QString fitAfter(const QString& replacement, const QString& find, bool atStart, QChar before, QChar firstFound)
{
    // The replacement stays as it is when it is empty, does not begin with a-z, or equals find
    // apart from case.
    if (replacement.isEmpty() || !isAsciiLower(replacement.front())
        || QString::compare(replacement, find, Qt::CaseInsensitive) == 0) {
        return replacement;
    }
    // Example: replacing "cat" by "dog" in "A Cat" gives "Dog", because "C" is a capital after a
    // blank; in "xCat" the "x" before it keeps "dog".
    if ((!atStart && !startsWord(before)) || !isAsciiUpper(firstFound)) {
        return replacement;
    }
    return replacement.front().toUpper() + replacement.mid(1);
}

} // namespace

std::optional<TextMatch> findNext(const QString& text, SearchState& state, bool matchCase)
{
    if (state.text.isEmpty()) {
        return std::nullopt;
    }
    // A start of 1 or below searches from index 0; a start past the end of the text gives no hit
    // without calling indexOf.
    const qsizetype from = std::max(state.start, 1) - 1;
    const qsizetype found
        = from > text.size() ? -1 : text.indexOf(state.text, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (found < 0) {
        // No hit resets the start, so the next call wraps to the top of the text.
        state.start = 1;
        return std::nullopt;
    }
    // found is 0-based, so found + 2 is the 1-based position one after the match start. Example:
    // searching "aa" in "aaa" hits 0, sets start 2, then hits 1.
    state.start = static_cast<int>(found) + 2;
    return TextMatch {static_cast<int>(found), static_cast<int>(state.text.size())};
}

QString fitReplacement(const QString& replacement, const QString& found, const QString& text, int position)
{
    // Outside the text there is no occurrence character to compare, so the replacement is returned
    // unchanged.
    if (position < 0 || position >= text.size()) {
        return replacement;
    }
    return fitAfter(replacement,
                    found,
                    position == 0,
                    position == 0 ? QChar() : text.at(position - 1),
                    text.at(position));
}

bool replacesWithItself(const QString& find, const QString& replacement, bool matchCase)
{
    return QString::compare(find, replacement, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QString replaceAll(const QString& text, const QString& find, const QString& replacement, bool matchCase)
{
    if (find.isEmpty() || replacesWithItself(find, replacement, matchCase)) {
        return text;
    }
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype found = text.indexOf(find, 0, sensitivity); found >= 0;
         found = text.indexOf(find, from, sensitivity)) {
        // Copies the untouched stretch from the end of the previous occurrence up to this one.
        result.append(QStringView(text).mid(from, found - from));
        // The character before the occurrence is the working copy's: the end of what was inserted so far.
        const bool atStart = result.isEmpty();
        result.append(fitAfter(replacement, find, atStart, atStart ? QChar() : result.back(), text.at(found)));
        // The search goes on in the original text after the occurrence, so inserted text is never
        // searched again and matches never overlap.
        from = found + find.size();
    }
    result.append(QStringView(text).mid(from));
    return result;
}

} // namespace corvane::TextSearch
