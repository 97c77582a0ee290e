#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The search text and position that the main window's Find and the editor's Find and Replace share for the
// run of the program. start is 1-based; below 1 counts as 1.
struct SearchState
{
    QString text;
    int start = 1;
};

// A match in the editor text: 0-based position and length.
struct TextMatch
{
    int position = 0;
    int length = 0;

    bool operator==(const TextMatch&) const = default;
};

namespace TextSearch {

// The next occurrence of the search text at or after the search start. A hit moves the start one character
// past the match's start (so overlapping matches are found); none sends it back to the top.
std::optional<TextMatch> findNext(const QString& text, SearchState& state, bool matchCase);

// The replacement for an occurrence at position in text: its first letter made a capital when the
// occurrence starts the text or follows a blank, TAB or line break and begins with a capital, the
// replacement begins with a small letter a-z and is not the search text in other letters' case.
QString fitReplacement(const QString& replacement, const QString& found, const QString& text, int position);

// Whether Replace All would change nothing: the replacement is the search text (ignoring case unless
// matchCase).
bool replacesWithItself(const QString& find, const QString& replacement, bool matchCase);

// Every occurrence replaced, the search going on after each inserted text. An empty search text changes
// nothing.
QString replaceAll(const QString& text, const QString& find, const QString& replacement, bool matchCase);

} // namespace TextSearch

} // namespace corvane
