/*
 * Holds the master-password rules: the trimming of blanks, the checks of a new password pair in a
 * fixed order, and the warning text for each failure.
 */
#include "safety/PasswordRules.h"

#include <algorithm>

namespace corvane::PasswordRules {

namespace {

const QString ReEnter = QStringLiteral("\nPlease re-enter.");

bool allSameCharacter(const QString& text)
{
    // Compares every character with the first. On an empty text, all_of returns true without
    // calling the lambda, so front() is not reached.
    return std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return c == text.front(); });
}

} // namespace

QString trimmed(const QString& typed)
{
    qsizetype start = 0;
    qsizetype end = typed.size();
    // Only the space character is stripped, not tabs or other whitespace. For example, "  ab "
    // gives start 2 and end 4, so the result is "ab".
    while (start < end && typed.at(start) == QLatin1Char(' ')) {
        ++start;
    }
    while (end > start && typed.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return typed.mid(start, end - start);
}

Problem check(const QString& first, const QString& second)
{
    if (first != second) {
        return Problem::Different;
    }
    if (first.size() < MinLength) {
        return Problem::TooShort;
    }
    if (allSameCharacter(first)) {
        return Problem::SameCharacters;
    }
    return Problem::None;
}

QString message(Problem problem)
{
    switch (problem) {
    case Problem::Different:
        return QStringLiteral("The two password entries are not the same.") + ReEnter;
    case Problem::TooShort:
        return QStringLiteral("Password must be at least 2 characters.") + ReEnter;
    case Problem::SameCharacters:
        return QStringLiteral("Password must contain different characters.") + ReEnter;
    case Problem::None:
        break;
    }
    return {};
}

} // namespace corvane::PasswordRules
