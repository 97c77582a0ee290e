#pragma once

#include <QString>

namespace corvane {

// What a master password must be, and what the user is told when it is not.
namespace PasswordRules {

constexpr int MinLength = 2;
constexpr int MaxLength = 32;

enum class Problem { None, Different, TooShort, SameCharacters };

// Leading and trailing blanks never count.
QString trimmed(const QString& typed);
// The first problem of two trimmed entries of a new password.
Problem check(const QString& first, const QString& second);
// The warning for a problem, "Please re-enter." included.
QString message(Problem problem);

} // namespace PasswordRules

} // namespace corvane
