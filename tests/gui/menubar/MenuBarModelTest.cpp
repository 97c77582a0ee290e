/*
 * Checks the menu-bar model without any widgets: menuBarModel turns a MenuBarState into a list of
 * menus, each with items that carry caption, shortcut, submenu and check, enable and visible
 * flags. MenuBarState::fromOptions builds that state from an OptionsRecord. One test walks every
 * item in order against the Items table. The parameterised StateCase suite changes one state field
 * and looks up a single item by command and view through find. The OptionsCase suite flips one
 * record field and reads the matching state field. Every case starts from plainState.
 */
#include "gui/menubar/MenuBarModel.h"

#include "foundation/OptionsRecord.h"
#include "foundation/ViewRecord.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace corvane;

namespace {

using C = MenuCommand;

// One expected item. menu is the title of the menu that holds it, and an empty shortcut or submenu
// means the item has none.
struct Row
{
    const char* menu;
    const char* caption;
    const char* shortcut;
    const char* submenu;
    bool checkable;
    bool enabled;
};

// Every item of the bar in its order, as the menus show it with nothing turned on.
const std::vector<Row> Items = {
    {"&View", "View &1", "F1", "", true, true},
    {"&View", "View &2", "F2", "", true, true},
    {"&View", "View &3", "F3", "", true, true},
    {"&View", "View &4", "F4", "", true, true},
    {"&View", "View &5", "F5", "", true, true},
    {"&View", "View &6", "F6", "", true, true},
    {"&View", "View &7", "F7", "", true, true},
    {"&View", "View &8", "F8", "", true, true},
    {"&View", "View &9 - Hot Key Clips", "F9", "", true, true},
    {"&View", "View 1&0 - Macro Clips", "F10", "", true, true},
    {"&View", "Exit", "", "", false, true},
    {"&Edit", "Cut", "Ctrl+X", "", false, true},
    {"&Edit", "C&opy", "Ctrl+C", "", false, true},
    {"&Edit", "Paste", "Ctrl+V", "", false, true},
    {"&Edit", "Delete", "Del", "", false, true},
    {"&Edit", "Find", "Ctrl+F", "", false, true},
    {"&Edit", "Find &Next", "F12", "", false, false},
    {"&Tools", "Auto Start in System Tray", "", "Year Planner", true, true},
    {"&Tools", "A&uto Start on Screen", "", "Year Planner", true, true},
    {"&Tools", "Manual Start", "", "Year Planner", true, true},
    {"&Tools", "Start Now", "", "Year Planner", false, true},
    {"&Tools", "Clear &Windows System Clipboard", "", "", false, true},
    {"&Tools", "Turn Capturing Off", "", "", true, true},
    {"&Tools", "Turn Capturing Off (&Selected Programs Only)", "", "", true, true},
    {"&Tools", "Turn Off Clipboard &History Recording", "", "", true, true},
    {"&Tools", "Turn Off &Recycling (Do not use the deleted clips Group)", "", "", true, true},
    {"&Tools", "Bookmark Finger Pointer", "", "", true, true},
    {"&Tools", "Last Used Finger Pointer", "", "", true, true},
    {"&Tools", "Change &Font", "", "", false, true},
    {"&Tools", "Use Bold Font", "", "", true, true},
    {"&Tools", "Bac&kup and Restore", "", "", false, true},
    {"&Tools", "Options (&General)", "", "", false, true},
    {"&Tools", "Options (This View)", "", "", false, true},
    {"&Tools", "Options (Encryption)", "", "", false, true},
    {"&Pictures", "Browse and paste directly from your picture files", "", "", false, false},
    {"&Pictures", "Import Pictures as Clips", "", "", false, false},
    {"&Pictures", "Browse Picture Clips on this Sheet", "", "", false, false},
    {"&Help", "Video Tutorials", "", "", false, true},
    {"&Help", "User Forums", "", "", false, true},
    {"&Help", "Quick Start Guide", "", "", false, true},
    {"&Help", "Main Help Index", "", "", false, true},
    {"&Help", "About Corvane", "", "", false, true},
};

// Names each parameterised instance after its case's name field, so the names are written without
// spaces, as gtest parameter names must be.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

// Base state for every case. Showing the hot-key view makes View 9 visible, so the Items table can
// list every item as visible.
MenuBarState plainState()
{
    MenuBarState state;
    state.hotKeyViewShown = true;
    return state;
}

// Linear search over all menus; the first item whose command and view both match wins, and nullptr
// is returned when none does. Items that are not view items are looked up with view -1. The
// pointer points into menus, so it is only valid while that list lives.
const MenuBarItem* find(const QList<MenuBarMenu>& menus, MenuCommand command, int view = -1)
{
    for (const MenuBarMenu& menu : menus) {
        for (const MenuBarItem& item : menu.items) {
            if (item.command == command && item.view == view) {
                return &item;
            }
        }
    }
    return nullptr;
}

TEST(MenuBarModelTest, MenusInOrderWithTheirAccessKeys)
{
    const QList<MenuBarMenu> menus = menuBarModel(plainState());
    QStringList titles;
    for (const MenuBarMenu& menu : menus) {
        titles << menu.title;
    }
    // Sheet sits second, between View and Edit, although Items has no rows for it.
    EXPECT_EQ(titles, QStringList({"&View", "&Sheet", "&Edit", "&Tools", "&Pictures", "&Help"}));
    // The sheets dialog is the Sheet menu itself: it has no items; the hot-key and macro views have no sheets.
    EXPECT_TRUE(menus[1].items.isEmpty());
    // The Sheet menu carries a command of its own, because it opens the sheets dialog instead of
    // listing items.
    EXPECT_EQ(menus[1].command, C::Sheets);
    EXPECT_TRUE(menus[1].enabled);
    // Both special views are tried from the same plain state, so only currentView differs from the
    // enabled case above.
    for (const int view : {ViewRecord::HotKeyView, ViewRecord::MacroView}) {
        MenuBarState special = plainState();
        special.currentView = view;
        EXPECT_FALSE(menuBarModel(special)[1].enabled) << view;
    }
}

TEST(MenuBarModelTest, EveryItemWithCaptionKeyAndState)
{
    const QList<MenuBarMenu> menus = menuBarModel(plainState());
    std::size_t count = 0;
    for (const MenuBarMenu& menu : menus) {
        count += static_cast<std::size_t>(menu.items.size());
    }
    // The total is checked first with ASSERT, so a missing or extra item stops the test before
    // Items is indexed out of range.
    ASSERT_EQ(count, Items.size());
    // index advances in step with the nested loops, so any change of order in the model fails
    // against the table.
    std::size_t index = 0;
    for (const MenuBarMenu& menu : menus) {
        for (const MenuBarItem& item : menu.items) {
            const Row& row = Items[index++];
            SCOPED_TRACE(row.caption);
            EXPECT_EQ(menu.title, QString::fromLatin1(row.menu));
            EXPECT_EQ(item.caption, QString::fromLatin1(row.caption));
            EXPECT_EQ(item.shortcut, QString::fromLatin1(row.shortcut));
            EXPECT_EQ(item.submenu, QString::fromLatin1(row.submenu));
            EXPECT_EQ(item.checkable, row.checkable);
            EXPECT_EQ(item.enabled, row.enabled);
            // View 1 and the manual planner start are the defaults of the record.
            const QString caption = QString::fromLatin1(row.caption);
            // Only these two items may be ticked in the plain state: View 1, because currentView
            // defaults to index 0, and Manual Start, the planner choice the state starts with.
            EXPECT_EQ(item.checked, caption == QStringLiteral("View &1") || caption == QStringLiteral("Manual Start"));
            EXPECT_TRUE(item.visible);
        }
    }
}

// One state case: change edits a copy of plainState, command and view pick the item (view is -1
// for non-view items), and the three flags are what that item must show.
struct StateCase
{
    const char* name;
    // A std::function so that each case can set any field or fields of the state in a lambda.
    std::function<void(MenuBarState&)> change;
    MenuCommand command;
    int view;
    bool checked;
    bool enabled;
    bool visible;
};

// Gives gtest the case name to print in failure messages, in place of the raw bytes of a struct it
// cannot otherwise print.
void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuBarStateTest : public ::testing::TestWithParam<StateCase>
{ };

// Each case builds the model from its changed state and checks the three flags of one item.
TEST_P(MenuBarStateTest, ItemFollowsTheState)
{
    const StateCase& c = GetParam();
    MenuBarState state = plainState();
    c.change(state);
    const QList<MenuBarMenu> menus = menuBarModel(state);
    const MenuBarItem* item = find(menus, c.command, c.view);
    // ASSERT_NE stops the test before a missing item is dereferenced.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->checked, c.checked);
    EXPECT_EQ(item->enabled, c.enabled);
    EXPECT_EQ(item->visible, c.visible);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, MenuBarStateTest, ::testing::Values(
    StateCase{"ImportOnANamedSheet", [](MenuBarState& s) { s.picturesImportable = true; }, C::ImportPictures, -1, false, true, true},
    StateCase{"CurrentViewTicked", [](MenuBarState& s) { s.currentView = 4; }, C::View, 4, true, true, true},
    StateCase{"OtherViewNotTicked", [](MenuBarState& s) { s.currentView = 4; }, C::View, 0, false, true, true},
    StateCase{"HotKeyViewHiddenWithoutHooks", [](MenuBarState& s) { s.hotKeyViewShown = false; }, C::View, 8, false, true, false},
    StateCase{"MacroViewTicked", [](MenuBarState& s) { s.currentView = 9; }, C::View, 9, true, true, true},
    StateCase{"CaptureOffTicked", [](MenuBarState& s) { s.captureOff = true; }, C::CaptureOff, -1, true, true, true},
    StateCase{"HistoryTickedAndFixedWhileCaptureOff", [](MenuBarState& s) { s.captureOff = true; }, C::HistoryOff, -1, true, false, true},
    StateCase{"HistoryOwnStateWithCaptureOn", [](MenuBarState& s) { s.historyOff = true; }, C::HistoryOff, -1, true, true, true},
    StateCase{"HistoryOnWithCaptureOn", [](MenuBarState&) {}, C::HistoryOff, -1, false, true, true},
    StateCase{"ExcludedProgramsTicked", [](MenuBarState& s) { s.programsExcluded = true; }, C::ExcludePrograms, -1, true, true, true},
    StateCase{"NoTrashTicked", [](MenuBarState& s) { s.noTrash = true; }, C::NoTrash, -1, true, true, true},
    StateCase{"BookmarkPointerTicked", [](MenuBarState& s) { s.bookmarkPointer = true; }, C::BookmarkPointer, -1, true, true, true},
    StateCase{"LastUsedPointerTicked", [](MenuBarState& s) { s.lastUsedPointer = true; }, C::LastUsedPointer, -1, true, true, true},
    StateCase{"BoldFontTicked", [](MenuBarState& s) { s.boldFont = true; }, C::BoldFont, -1, true, true, true},
    StateCase{"PlannerInTray", [](MenuBarState& s) { s.plannerStart = 0; }, C::PlannerAutoStartInTray, -1, true, true, true},
    StateCase{"PlannerOnScreen", [](MenuBarState& s) { s.plannerStart = 1; }, C::PlannerAutoStartOnScreen, -1, true, true, true},
    StateCase{"PlannerManual", [](MenuBarState& s) { s.plannerStart = 2; }, C::PlannerManualStart, -1, true, true, true},
    StateCase{"PlannerManualNotTickedWhenAuto", [](MenuBarState& s) { s.plannerStart = 0; }, C::PlannerManualStart, -1, false, true, true},
    StateCase{"ThisViewOptionsNotInHotKeyView", [](MenuBarState& s) { s.currentView = 8; }, C::OptionsThisView, -1, false, true, false},
    StateCase{"ThisViewOptionsNotInMacroView", [](MenuBarState& s) { s.currentView = 9; }, C::OptionsThisView, -1, false, true, false},
    StateCase{"ThisViewOptionsInView8", [](MenuBarState& s) { s.currentView = 7; }, C::OptionsThisView, -1, false, true, true},
    StateCase{"FindNextWhileSearching", [](MenuBarState& s) { s.searchActive = true; }, C::FindNext, -1, false, true, true},
    StateCase{"FindNextIdleWithoutSearch", [](MenuBarState&) {}, C::FindNext, -1, false, false, true}),
    caseName<StateCase>);
// clang-format on

struct OptionsCase
{
    // Used for the instance name and in failure output.
    const char* name;
    // Sets one record field to a value that should read as on.
    std::function<void(OptionsRecord&)> change;
    // Reads the MenuBarState field that the change should turn on.
    std::function<bool(const MenuBarState&)> shown;
};

void PrintTo(const OptionsCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuBarOptionsTest : public ::testing::TestWithParam<OptionsCase>
{ };

// The record keeps its toggles as 0 and -1; any value but 0 is on.
TEST_P(MenuBarOptionsTest, StateReadsTheRecord)
{
    // The six toggles are cleared explicitly, so the first check sees each toggle off however the
    // record is initialised.
    OptionsRecord options;
    options.captureOff = 0;
    options.historyOff = 0;
    options.noTrash = 0;
    options.bookmarkPointer = 0;
    options.lastUsedPointer = 0;
    options.boldFont = 0;
    // Checks that the field reads as off before the change, so a field that is always on cannot
    // pass. For CurrentView and PlannerStart this relies on the record's initial values differing
    // from 6 and 1.
    EXPECT_FALSE(GetParam().shown(MenuBarState::fromOptions(options)));
    GetParam().change(options);
    // The NoTrash case writes 1 instead of -1, which shows that any nonzero value reads as on.
    EXPECT_TRUE(GetParam().shown(MenuBarState::fromOptions(options)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, MenuBarOptionsTest, ::testing::Values(
    OptionsCase{"CaptureOff", [](OptionsRecord& o) { o.captureOff = -1; }, [](const MenuBarState& s) { return s.captureOff; }},
    OptionsCase{"HistoryOff", [](OptionsRecord& o) { o.historyOff = -1; }, [](const MenuBarState& s) { return s.historyOff; }},
    OptionsCase{"NoTrash", [](OptionsRecord& o) { o.noTrash = 1; }, [](const MenuBarState& s) { return s.noTrash; }},
    OptionsCase{"BookmarkPointer", [](OptionsRecord& o) { o.bookmarkPointer = -1; }, [](const MenuBarState& s) { return s.bookmarkPointer; }},
    OptionsCase{"LastUsedPointer", [](OptionsRecord& o) { o.lastUsedPointer = -1; }, [](const MenuBarState& s) { return s.lastUsedPointer; }},
    OptionsCase{"BoldFont", [](OptionsRecord& o) { o.boldFont = -1; }, [](const MenuBarState& s) { return s.boldFont; }},
    OptionsCase{"CurrentView", [](OptionsRecord& o) { o.currentView = 6; }, [](const MenuBarState& s) { return s.currentView == 6; }},
    OptionsCase{"PlannerStart", [](OptionsRecord& o) { o.plannerStart = 1; }, [](const MenuBarState& s) { return s.plannerStart == 1; }}),
    caseName<OptionsCase>);
// clang-format on

} // namespace
