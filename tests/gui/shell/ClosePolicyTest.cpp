/*
 * Tests decideClose with a table of close reasons and CloseState values, each paired with its
 * expected action. The state's fields are given by position, so each row's text says what it
 * checks. Among them: close to tray wins over an unsaved edit, a session end proceeds past an
 * unsaved edit, and an all-true state proceeds even for a user close.
 */
#include "gui/shell/ClosePolicy.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(ClosePolicy, DecidesInTheRulesOrder)
{
    struct Case
    {
        const char* what;
        CloseReason reason;
        CloseState state;
        CloseAction expected;
    };
    const std::vector<Case> cases {
        {"the user is asked", CloseReason::User, {}, CloseAction::AskShutdown},
        {"close to tray minimises", CloseReason::User, {false, true, false, false}, CloseAction::Minimize},
        {"close to tray wins over an unsaved edit",
         CloseReason::User,
         {false, true, true, false},
         CloseAction::Minimize},
        {"an unsaved edit refuses", CloseReason::User, {false, false, true, false}, CloseAction::RefuseUnsavedEdit},
        {"the program's own close minimises", CloseReason::Program, {}, CloseAction::Minimize},
        {"a session end proceeds without a question",
         CloseReason::SessionEnd,
         {false, false, true, false},
         CloseAction::Proceed},
        {"a restart proceeds", CloseReason::User, {true, true, true, true}, CloseAction::Proceed},
        {"the picture editor's one-shot cancel",
         CloseReason::SessionEnd,
         {false, false, false, true},
         CloseAction::CancelOnce},
    };
    for (const auto& c : cases) {
        // Each row's text is printed with its failure, naming the rule that broke.
        EXPECT_EQ(decideClose(c.reason, c.state), c.expected) << c.what;
    }
}
