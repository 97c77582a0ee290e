/*
 * Table-driven tests of the sheets window's keyboard model. Each case sets a cursor row, feeds a
 * sequence of presses and checks the final cursor, the Ctrl-move origin and the outcome of the
 * last press. Rows 0 to 19 are sheets A to T; rows 20 and 21 are U and V, which map to sheets 98
 * and 99. ExitItem and RenameBox are extra cursor positions beyond the rows. The static drop rule
 * and the row and sheet mapping are checked on their own.
 */
#include "gui/sheets/SheetsNavigation.h"

#include <gtest/gtest.h>
#include <vector>

using namespace corvane;
using Action = SheetsNavigation::Action;
using Outcome = SheetsNavigation::Outcome;

namespace {

// One key with its modifiers, none unless given.
struct Press
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// moveOrigin is the row a Ctrl move started from, or -1 when no move is pending; last is the
// outcome of the final press, where a default Outcome means nothing to do.
struct KeyCase
{
    const char* name;
    int startCursor;
    std::vector<Press> presses;
    int cursor;
    int moveOrigin;
    Outcome last;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetsKeys : public ::testing::TestWithParam<KeyCase>
{ };

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr int Exit = SheetsNavigation::ExitItem;

} // namespace

TEST_P(SheetsKeys, KeysMoveTheCursorAndDecide)
{
    const KeyCase& c = GetParam();
    SheetsNavigation navigation;
    navigation.setCursor(c.startCursor);
    // Starts as the default no-action Outcome; only the last press's outcome is kept and compared.
    Outcome last;
    for (const Press& press : c.presses) {
        last = navigation.press(press.key, press.modifiers);
    }
    EXPECT_EQ(navigation.cursor(), c.cursor);
    EXPECT_EQ(navigation.moveOrigin(), c.moveOrigin);
    EXPECT_EQ(last.action, c.last.action);
    EXPECT_EQ(last.row, c.last.row);
    EXPECT_EQ(last.target, c.last.target);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SheetsKeys, ::testing::Values(
    KeyCase{"DownWalksToExitThenBackToA", 21, {{Qt::Key_Down}, {Qt::Key_Down}}, 0, -1, {}},
    KeyCase{"TabIsDown", 3, {{Qt::Key_Tab}}, 4, -1, {}},
    KeyCase{"UpFromAGoesToExit", 0, {{Qt::Key_Up}}, Exit, -1, {}},
    KeyCase{"BacktabFromAGoesToExit", 0, {{Qt::Key_Backtab}}, Exit, -1, {}},
    KeyCase{"CtrlDownThreeTimesFromSMovesToTAB", 18, {{Qt::Key_Down, Ctrl}, {Qt::Key_Down, Ctrl}, {Qt::Key_Down, Ctrl}}, 1, 18, {}},
    KeyCase{"CtrlUpFromAWrapsToT", 0, {{Qt::Key_Up, Ctrl}}, 19, 0, {}},
    KeyCase{"EnterWithTheMarkerSwaps", 1, {{Qt::Key_Down, Ctrl}, {Qt::Key_Down, Ctrl}, {Qt::Key_Return}}, 3, -1, {Action::Swap, 1, 3}},
    KeyCase{"MarkerBackOnItsOriginSwapsNothing", 4, {{Qt::Key_Down, Ctrl}, {Qt::Key_Up, Ctrl}, {Qt::Key_Return}}, 4, -1, {}},
    KeyCase{"EscHidesTheMarkerFirst", 2, {{Qt::Key_Down, Ctrl}, {Qt::Key_Escape}}, 3, -1, {}},
    KeyCase{"CtrlLetterMovesToThatRow", 2, {{Qt::Key_F, Ctrl}, {Qt::Key_Enter}}, 5, -1, {Action::Swap, 2, 5}},
    KeyCase{"ShiftLetterMovesToo", 2, {{Qt::Key_F, Qt::ShiftModifier}}, 5, 2, {}},
    KeyCase{"CtrlUOrVIsIgnored", 2, {{Qt::Key_U, Ctrl}, {Qt::Key_V, Ctrl}}, 2, -1, {}},
    KeyCase{"LetterPicksTheRow", 0, {{Qt::Key_V}}, 21, -1, {}},
    KeyCase{"XGoesToExit", 4, {{Qt::Key_X}}, Exit, -1, {}},
    KeyCase{"EnterOnARowSelectsIt", 0, {{Qt::Key_U}, {Qt::Key_Return}}, 20, -1, {Action::Select, 20}},
    KeyCase{"EnterOnExitCloses", Exit, {{Qt::Key_Return}}, Exit, -1, {Action::Close}},
    KeyCase{"EscCloses", 3, {{Qt::Key_Escape}}, 3, -1, {Action::Close}},
    KeyCase{"CtrlEnterRenames", 2, {{Qt::Key_Return, Ctrl}}, SheetsNavigation::RenameBox, -1, {Action::Rename, 2}},
    KeyCase{"CtrlEnterOnUDoesNothing", 20, {{Qt::Key_Return, Ctrl}}, 20, -1, {}},
    KeyCase{"EnterInTheRenameBoxCommits", 2, {{Qt::Key_Return, Ctrl}, {Qt::Key_Return}}, SheetsNavigation::RenameBox, -1, {Action::CommitRename, 2}},
    KeyCase{"EscInTheRenameBoxCancels", 2, {{Qt::Key_Return, Ctrl}, {Qt::Key_Escape}}, SheetsNavigation::RenameBox, -1, {Action::CancelRename, 2}},
    KeyCase{"TheRenameBoxIsInTheCycleWhileOpen", 2, {{Qt::Key_Return, Ctrl}, {Qt::Key_Down}, {Qt::Key_Up}, {Qt::Key_Up}}, Exit, -1, {}}
));
// clang-format on

TEST(SheetsNavigationTest, DropsSwapOnlyTwoDifferentSheetsAToT)
{
    // Only two different rows from 0 to 19 swap: the same row, a drop on row 20, a drag from row
    // 21 or a target of -1 all give no action.
    EXPECT_EQ(SheetsNavigation::drop(1, 5), (Outcome {Action::Swap, 1, 5}));
    EXPECT_EQ(SheetsNavigation::drop(1, 1), Outcome {});
    EXPECT_EQ(SheetsNavigation::drop(1, 20), Outcome {});
    EXPECT_EQ(SheetsNavigation::drop(21, 3), Outcome {});
    EXPECT_EQ(SheetsNavigation::drop(1, -1), Outcome {});
}

TEST(SheetsNavigationTest, RowsUAndVStandForTheRings)
{
    // Rows 20 and 21 map to sheets 98 and 99 and back, while a sheet such as 20 that has no row
    // gives -1.
    EXPECT_EQ(SheetsNavigation::sheetOfRow(0), 0);
    EXPECT_EQ(SheetsNavigation::sheetOfRow(19), 19);
    EXPECT_EQ(SheetsNavigation::sheetOfRow(20), 98);
    EXPECT_EQ(SheetsNavigation::sheetOfRow(21), 99);
    EXPECT_EQ(SheetsNavigation::rowOfSheet(98), 20);
    EXPECT_EQ(SheetsNavigation::rowOfSheet(99), 21);
    EXPECT_EQ(SheetsNavigation::rowOfSheet(20), -1);
}
