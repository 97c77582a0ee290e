/*
 * Tests the password rules the dialogs share: check reports the first problem of two entries
 * (different, too short, all one character), message gives each problem's text ending in a
 * re-enter line, and trimmed strips only outer spaces.
 */
#include "safety/PasswordRules.h"

#include <QList>

#include <gtest/gtest.h>

using namespace corvane;
using Problem = PasswordRules::Problem;

TEST(PasswordRules, FirstProblemOfTwoEntries)
{
    struct Case
    {
        QString first;
        QString second;
        Problem expected;
    };
    // "a" and "b" are both too short yet report Different, so matching is checked before length. "
    // " is two characters long and fails only as SameCharacters. The 33-character case passes, so
    // no upper length limit applies.
    const QList<Case> cases = {
        {QStringLiteral("abc"), QStringLiteral("abd"), Problem::Different},
        {QStringLiteral("a"), QStringLiteral("b"), Problem::Different},
        {QStringLiteral("a"), QStringLiteral("a"), Problem::TooShort},
        {QStringLiteral("aaaa"), QStringLiteral("aaaa"), Problem::SameCharacters},
        {QStringLiteral("  "), QStringLiteral("  "), Problem::SameCharacters},
        {QStringLiteral("ab"), QStringLiteral("ab"), Problem::None},
        {QStringLiteral("Aa"), QStringLiteral("Aa"), Problem::None},
        {QString(32, QLatin1Char('x')) + QLatin1Char('y'),
         QString(32, QLatin1Char('x')) + QLatin1Char('y'),
         Problem::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PasswordRules::check(c.first, c.second), c.expected) << c.first.toStdString();
    }
}

TEST(PasswordRules, MessagesEndWithPleaseReEnter)
{
    EXPECT_EQ(PasswordRules::message(Problem::Different),
              QStringLiteral("The two password entries are not the same.\nPlease re-enter."));
    EXPECT_EQ(PasswordRules::message(Problem::TooShort),
              QStringLiteral("Password must be at least 2 characters.\nPlease re-enter."));
    EXPECT_EQ(PasswordRules::message(Problem::SameCharacters),
              QStringLiteral("Password must contain different characters.\nPlease re-enter."));
    // Problem::None yields no text, so callers can show a message only when it is non-empty.
    EXPECT_TRUE(PasswordRules::message(Problem::None).isEmpty());
}

TEST(PasswordRules, OnlyOuterBlanksAreTrimmed)
{
    EXPECT_EQ(PasswordRules::trimmed(QStringLiteral("  two words  ")), QStringLiteral("two words"));
    // Tabs are kept: only spaces count as outer blanks.
    EXPECT_EQ(PasswordRules::trimmed(QStringLiteral("\ttab\t")), QStringLiteral("\ttab\t"));
    // A password of only spaces trims to an empty string.
    EXPECT_EQ(PasswordRules::trimmed(QStringLiteral("   ")), QString());
}
