/*
 * Checks the clip context menu model, its keyboard navigation and its screen placement with
 * table-driven cases. Each menu case builds a ClipMenuCell through the cell helper and gives the
 * exact set of items that must be enabled, joined from named groups. It also gives the captions of
 * four items that change with the cell. The other tests fix the two-column position order, how a
 * caption becomes a command name and then a command, which access keys fire, and how
 * LabelMenuNavigation, placeLabelMenu and widenLabelMenu behave at edges and wraps.
 */
#include "gui/clipmenu/ClipMenuModel.h"
#include "gui/labelmenu/LabelMenuNavigation.h"
#include "gui/labelmenu/LabelMenuPlacement.h"

#include <gtest/gtest.h>
#include <set>

using namespace corvane;

namespace {

using I = ClipMenuItem;

// One row of the enable-and-caption table: a label for SCOPED_TRACE, the cell the model is built
// from, the items that must be enabled, and four expected captions.
struct MenuCase
{
    const char* name;
    ClipMenuCell cell;
    // An exact set: any item missing from it must report disabled, so an item the model enables
    // but the case leaves out fails as surely as the reverse.
    std::set<I> enabled;
    // Items 0, 6, 7 and 18, whose captions follow the cell.
    std::array<const char*, 4> captions;
};

// Fixes clipboardCount at 3 so that cases differ only in area, sheet, kind and selection; selected
// defaults to 0, the single-cell menu. Other fields keep ClipMenuCell's defaults, and the two
// helpers below change them one at a time.
ClipMenuCell cell(bool clipboardArea, int sheet, ClipKind kind, int selected = 0)
{
    ClipMenuCell result;
    result.clipboardArea = clipboardArea;
    result.sheet = sheet;
    result.kind = kind;
    result.selectedCount = selected;
    result.clipboardCount = 3;
    return result;
}

// Marks the cut/copy list as holding clips; in the table this is what turns Paste on for an empty
// library cell.
ClipMenuCell withCutCopyList(ClipMenuCell cell)
{
    cell.cutCopyListEmpty = false;
    return cell;
}

// With auto-minimise on, the table expects the PasteAndMinimize caption to read "Paste without
// Minimize" instead.
ClipMenuCell withAutoMinimize(ClipMenuCell cell)
{
    cell.autoMinimize = true;
    return cell;
}

// Groups that appear together in the expected sets: the three options pages, the five text paste
// forms, and the three bulk pastes enabled when several cells are selected.
const std::set<I> Options {I::OptionsGeneral, I::OptionsView, I::OptionsEncryption};
const std::set<I> TextPastes {I::UpperCase, I::LowerCase, I::ProperCase, I::PlainText, I::DosWindow};
const std::set<I> Bulk {I::BulkToDocument, I::BulkAcross, I::BulkDown};

// Unions the groups into one expected set; an item named in two groups appears once, since
// std::set keeps one of each.
std::set<I> join(std::initializer_list<std::set<I>> parts)
{
    std::set<I> result;
    for (const std::set<I>& part : parts) {
        result.insert(part.begin(), part.end());
    }
    return result;
}

} // namespace

// Every case is checked over all item indices from 0 to ItemCount - 1, so each item's state is
// compared, not only the ones a case names.
TEST(ClipMenuModel, EnablesAndCaptionsItemsByCell)
{
    // Expected captions keep the model's four leading blanks and Qt's & access-key marker, because
    // the comparison is exact.
    const auto* edit = "    Edit";
    const auto* rename = "    Rename / Highlight";
    const auto* sortAtoZ = "    Sort A to Z";
    const auto* clearClipboard = "    C&lear the Clipboard";
    const auto* minimize = "    Paste and Minimize";
    // Items enabled for one clip with content; cases with a selection drop this group for Bulk
    // plus a shorter list.
    const std::set<I> oneClip {I::Cut,
                               I::Copy,
                               I::Delete,
                               I::SelectAll,
                               I::More,
                               I::PasteAndMinimize,
                               I::ClipNameAndClip,
                               I::ClipName};
    // The Sort item changes meaning with the cell: "C&lear the Clipboard" in the clipboard area,
    // "Clear &Deleted Clips" on sheet 98, "Clear &History Sheet" on 99 and "View in Picture
    // Browser" on a library picture. On an empty library cell, Edit, Rename and Sort become the
    // three New ... Clip entries. Where Sort reads "Sort A to Z", it is disabled for a single clip
    // and enabled once two cells are selected.
    const std::vector<MenuCase> cases {
        {"clipboard text",
         cell(true, 0, ClipKind::Text),
         join({oneClip, TextPastes, Options, {I::Edit, I::Rename, I::Sort}}),
         {edit, rename, clearClipboard, minimize}},
        {"clipboard cell past the last clip",
         cell(true, 0, ClipKind::Empty),
         join({Options, {I::SelectAll, I::Sort, I::More}}),
         {edit, rename, clearClipboard, minimize}},
        {"clipboard picture while the hot-key sheet shows",
         cell(true, 20, ClipKind::Picture),
         join({oneClip, {I::Edit, I::Rename, I::Sort}}),
         {edit, rename, clearClipboard, minimize}},
        {"clipboard text, three selected",
         cell(true, 0, ClipKind::Text, 3),
         join({Bulk, Options, {I::Cut, I::Copy, I::Delete, I::SelectAll, I::Sort, I::More}}),
         {edit, rename, clearClipboard, minimize}},
        {"empty library cell",
         cell(false, 3, ClipKind::Empty),
         join({Options, {I::Edit, I::Rename, I::Sort, I::NewEncrypted, I::SelectAll, I::More}}),
         {"    New Text Clip", "    New &Graphic Clip", "    New Date/&Time Clip", minimize}},
        {"empty library cell after a copy",
         withCutCopyList(cell(false, 3, ClipKind::Empty)),
         join({Options, {I::Edit, I::Rename, I::Sort, I::NewEncrypted, I::Paste, I::SelectAll, I::More}}),
         {"    New Text Clip", "    New &Graphic Clip", "    New Date/&Time Clip", minimize}},
        {"library text after a copy",
         withCutCopyList(cell(false, 3, ClipKind::Text)),
         join({oneClip, TextPastes, Options, {I::Edit, I::Rename}}),
         {edit, rename, sortAtoZ, minimize}},
        {"library picture",
         cell(false, 3, ClipKind::Picture),
         join({oneClip, Options, {I::Edit, I::Rename, I::Sort}}),
         {edit, rename, "    View in Picture Browser", minimize}},
        {"library text, two selected",
         cell(false, 3, ClipKind::Text, 2),
         join({Bulk, Options, {I::Rename, I::Sort, I::Cut, I::Copy, I::Delete, I::SelectAll, I::More}}),
         {edit, "    Highlight / &Rename", sortAtoZ, minimize}},
        {"empty library cell, two selected",
         cell(false, 3, ClipKind::Empty, 2),
         join({Bulk, Options, {I::Rename, I::Sort, I::SelectAll, I::More}}),
         {edit, "    Highlight / &Rename", sortAtoZ, minimize}},
        {"deleted clips, text",
         cell(false, 98, ClipKind::Text),
         join({TextPastes, Options, {I::Copy, I::Sort, I::More, I::PasteAndMinimize, I::ClipNameAndClip, I::ClipName}}),
         {edit, rename, "    Clear &Deleted Clips", minimize}},
        {"history, empty cell",
         cell(false, 99, ClipKind::Empty),
         join({Options, {I::Sort, I::More}}),
         {edit, rename, "    Clear &History Sheet", minimize}},
        {"history, two selected",
         cell(false, 99, ClipKind::Text, 2),
         join({Bulk, Options, {I::Copy, I::Sort, I::More, I::ClipNameAndClip}}),
         {edit, rename, "    Clear &History Sheet", minimize}},
        {"hot-key sheet, date stamp",
         cell(false, 20, ClipKind::DateStamp),
         join({oneClip, TextPastes, {I::Edit, I::Rename}}),
         {edit, rename, sortAtoZ, minimize}},
        {"macro sheet, encrypted, view minimises",
         withAutoMinimize(cell(false, 21, ClipKind::Encrypted)),
         join({oneClip, TextPastes, {I::Edit, I::Rename}}),
         {edit, rename, sortAtoZ, "    Paste without Minimize"}},
    };
    for (const MenuCase& menuCase : cases) {
        // Tags each failure with the case name, because one test runs all fifteen cells.
        SCOPED_TRACE(menuCase.name);
        const ClipMenuModel model(menuCase.cell);
        for (int index = 0; index < ClipMenuModel::ItemCount; ++index) {
            // Assumes ClipMenuItem values run from 0 to ItemCount - 1 without gaps, since each
            // index is cast directly to an item.
            const auto item = static_cast<I>(index);
            EXPECT_EQ(model.isEnabled(item), menuCase.enabled.contains(item)) << "item " << index;
        }
        // Same order as MenuCase::captions, so captions[n] is checked against captioned[n].
        const std::array<I, 4> captioned {I::Edit, I::Rename, I::Sort, I::PasteAndMinimize};
        for (std::size_t n = 0; n < captioned.size(); ++n) {
            EXPECT_EQ(model.caption(captioned[n]), QString::fromLatin1(menuCase.captions[n]));
        }
        // More and Copy captions do not depend on the cell while the model is collapsed, as it is
        // when built from a cell alone.
        EXPECT_EQ(model.caption(I::More), QStringLiteral("    More  ---->"));
        EXPECT_EQ(model.caption(I::Copy), QStringLiteral("    C&opy"));
    }
}

// A new model shows 12 items, the left column. setExpanded(true) or a true second constructor
// argument shows all 24 and turns More into Less.
TEST(ClipMenuModel, MoreShowsTheRightColumnAndReadsLess)
{
    ClipMenuModel model(cell(true, 0, ClipKind::Text));
    EXPECT_EQ(model.shownCount(), 12);
    model.setExpanded(true);
    EXPECT_EQ(model.shownCount(), 24);
    EXPECT_EQ(model.caption(I::More), QStringLiteral("    <----  Less"));
    // Building the model expanded must give the same caption as expanding it afterwards.
    EXPECT_EQ(ClipMenuModel(cell(true, 0, ClipKind::Text), true).caption(I::More), QStringLiteral("    <----  Less"));
}

// itemAt and positionOf must be inverses at every position. The left column (Edit through More)
// takes positions 0 to 11 and the right column takes 12 upwards.
TEST(ClipMenuModel, NavigationOrderRunsDownTheLeftColumnThenTheRight)
{
    // Positions, not enum values, set display and keyboard order; entry n is the item expected at
    // position n.
    const std::vector<I> order {I::Edit,
                                I::Rename,
                                I::Sort,
                                I::NewEncrypted,
                                I::Cut,
                                I::Copy,
                                I::Paste,
                                I::Delete,
                                I::BulkToDocument,
                                I::BulkAcross,
                                I::BulkDown,
                                I::More,
                                I::PasteAndMinimize,
                                I::UpperCase,
                                I::LowerCase,
                                I::ProperCase,
                                I::ClipName,
                                I::ClipNameAndClip,
                                I::PlainText,
                                I::DosWindow,
                                I::OptionsGeneral,
                                I::OptionsView,
                                I::OptionsEncryption,
                                I::SelectAll};
    for (int position = 0; position < ClipMenuModel::ItemCount; ++position) {
        EXPECT_EQ(ClipMenuModel::itemAt(position), order[static_cast<std::size_t>(position)]);
        EXPECT_EQ(ClipMenuModel::positionOf(order[static_cast<std::size_t>(position)]), position);
    }
}

// commandOf lower-cases the caption, drops the leading blanks and removes only the first &, so
// "&&" leaves one literal &: "    A&&B" becomes "a&b".
TEST(ClipMenuModel, CommandIsTheCaptionLowerCasedWithoutBlanksAndFirstAmpersand)
{
    const std::vector<std::pair<QString, QString>> cases {
        {QStringLiteral("    C&opy"), QStringLiteral("copy")},
        {QStringLiteral("    New Date/&Time Clip"), QStringLiteral("new date/time clip")},
        {QStringLiteral("    Clear &History Sheet"), QStringLiteral("clear history sheet")},
        {QStringLiteral("    Paste without Minimize"), QStringLiteral("paste without minimize")},
        {QStringLiteral("    A&&B"), QStringLiteral("a&b")},
    };
    for (const auto& [caption, command] : cases) {
        EXPECT_EQ(ClipMenuModel::commandOf(caption), command);
    }
}

// For each cell, collapsed and expanded, the model's command for an item must equal the command
// found from that item's caption. On sheet 98, for example, Sort is captioned "Clear &Deleted
// Clips", commandOf gives "clear deleted clips", and commandNamed maps that to ClearDeletedClips.
TEST(ClipMenuModel, EachItemRunsTheCommandItsCaptionNames)
{
    const std::vector<std::pair<const char*, ClipMenuCell>> cells {
        {"clipboard text", cell(true, 0, ClipKind::Text)},
        {"empty library cell", cell(false, 3, ClipKind::Empty)},
        {"library picture", cell(false, 3, ClipKind::Picture)},
        {"library text, two selected", cell(false, 3, ClipKind::Text, 2)},
        {"deleted clips", cell(false, 98, ClipKind::Text)},
        {"history", cell(false, 99, ClipKind::Empty)},
        {"view minimises", withAutoMinimize(cell(false, 21, ClipKind::Encrypted))},
    };
    for (const auto& [name, menuCell] : cells) {
        for (const bool expanded : {false, true}) {
            SCOPED_TRACE(std::string(name) + (expanded ? ", expanded" : ""));
            // Both states are built because expanding changes the More caption to Less, and that
            // caption must name a command as well.
            const ClipMenuModel model(menuCell, expanded);
            for (int position = 0; position < ClipMenuModel::ItemCount; ++position) {
                const I item = ClipMenuModel::itemAt(position);
                EXPECT_EQ(ClipMenuModel::commandNamed(ClipMenuModel::commandOf(model.caption(item))),
                          model.command(item))
                    << model.caption(item).toStdString();
            }
        }
    }
    EXPECT_EQ(ClipMenuModel::commandNamed(QStringLiteral("clear deleted clips")), ClipMenuCommand::ClearDeletedClips);
    // An unknown name yields no command rather than a default one.
    EXPECT_EQ(ClipMenuModel::commandNamed(QStringLiteral("not a command")), std::nullopt);
}

// The key follows the item's current caption, so one item answers different letters on different
// cells. On an empty library cell, 'N' reaches the Edit item captioned "New Text Clip" and 'E'
// reaches nothing. Disabled items never answer, as 'P' shows in the clipboard area, and lower-case
// 'o' still finds "C&opy".
TEST(ClipMenuModel, AccessKeysFireOnlyOnEnabledItemsThatSayTheirText)
{
    struct KeyCase
    {
        const char* name;
        ClipMenuCell cell;
        char key;
        // Empty when the key must select nothing.
        std::optional<I> item;
    };
    const std::vector<KeyCase> cases {
        {"D deletes on an ordinary sheet", cell(false, 3, ClipKind::Text), 'D', I::Delete},
        {"D clears the deleted clips where Delete is off", cell(false, 98, ClipKind::Text), 'D', I::Sort},
        {"D on the history sheet does nothing", cell(false, 99, ClipKind::Text), 'D', std::nullopt},
        {"H clears the history", cell(false, 99, ClipKind::Empty), 'H', I::Sort},
        {"N for a new text clip", cell(false, 3, ClipKind::Empty), 'N', I::Edit},
        {"E needs the caption Edit", cell(false, 3, ClipKind::Empty), 'E', std::nullopt},
        {"G for a new graphic clip", cell(false, 3, ClipKind::Empty), 'G', I::Rename},
        {"T for a new date stamp", cell(false, 3, ClipKind::Empty), 'T', I::Sort},
        {"S needs the caption Sort", cell(false, 3, ClipKind::Empty), 'S', std::nullopt},
        {"S sorts several", cell(false, 3, ClipKind::Text, 2), 'S', I::Sort},
        {"V opens the browser on a picture", cell(false, 3, ClipKind::Picture), 'V', I::Sort},
        {"L clears the clipboard area", cell(true, 0, ClipKind::Text), 'L', I::Sort},
        {"lower-case o copies", cell(true, 0, ClipKind::Text), 'o', I::Copy},
        {"P where Paste is off", cell(true, 0, ClipKind::Text), 'P', std::nullopt},
        {"A selects all", cell(true, 0, ClipKind::Text), 'A', I::SelectAll},
        {"R renames several", cell(false, 3, ClipKind::Text, 2), 'R', I::Rename},
        {"B bulk pastes", cell(false, 3, ClipKind::Text, 2), 'B', I::BulkToDocument},
        {"U bulk pastes across", cell(false, 3, ClipKind::Text, 2), 'U', I::BulkAcross},
        {"K bulk pastes down", cell(false, 3, ClipKind::Text, 2), 'K', I::BulkDown},
        {"the right column has none", cell(true, 0, ClipKind::Text), 'M', std::nullopt},
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        EXPECT_EQ(ClipMenuModel(keyCase.cell).accessKeyItem(QLatin1Char(keyCase.key)), keyCase.item);
    }
}

// disableUnbuilt turns items off by feature, not by cell type alone. Options, naming and text
// editing stay on for a date stamp. Rename, captioned New Graphic Clip, goes off on an empty cell,
// and Edit and Sort go off on a picture.
TEST(ClipMenuModel, ItemsOfFeaturesStillToComeAreDisabled)
{
    ClipMenuModel dateStamp(cell(false, 3, ClipKind::DateStamp));
    dateStamp.disableUnbuilt();
    EXPECT_TRUE(dateStamp.isEnabled(I::Edit));
    EXPECT_TRUE(dateStamp.isEnabled(I::Rename));
    EXPECT_TRUE(dateStamp.isEnabled(I::OptionsGeneral));
    EXPECT_TRUE(dateStamp.isEnabled(I::OptionsView));
    EXPECT_TRUE(dateStamp.isEnabled(I::OptionsEncryption));
    EXPECT_TRUE(dateStamp.isEnabled(I::ClipName));

    ClipMenuModel text(cell(false, 3, ClipKind::Text, 2));
    text.disableUnbuilt();
    EXPECT_TRUE(text.isEnabled(I::Rename));
    EXPECT_TRUE(text.isEnabled(I::Sort));

    // Renaming and recolouring are here; a new graphic clip waits for the picture editor.
    ClipMenuModel empty(cell(false, 3, ClipKind::Empty));
    empty.disableUnbuilt();
    EXPECT_FALSE(empty.isEnabled(I::Rename));
    EXPECT_TRUE(empty.isEnabled(I::Edit));
    EXPECT_EQ(empty.caption(I::Edit), QStringLiteral("    New Text Clip"));
    EXPECT_TRUE(empty.isEnabled(I::NewEncrypted));
    EXPECT_TRUE(empty.isEnabled(I::Sort));

    // In the clipboard area, for text and encrypted clips alike, Edit stays on while NewEncrypted
    // is off.
    for (const ClipKind kind : {ClipKind::Text, ClipKind::Encrypted}) {
        ClipMenuModel clipboardClip(cell(true, 3, kind));
        clipboardClip.disableUnbuilt();
        EXPECT_TRUE(clipboardClip.isEnabled(I::Edit));
        EXPECT_FALSE(clipboardClip.isEnabled(I::NewEncrypted));
    }

    // On a library picture, Edit and also Sort, captioned "View in Picture Browser", are turned
    // off.
    ClipMenuModel picture(cell(false, 3, ClipKind::Picture));
    picture.disableUnbuilt();
    EXPECT_FALSE(picture.isEnabled(I::Edit));
    EXPECT_FALSE(picture.isEnabled(I::Sort));
}

// Each step enables 24 positions, disables the listed ones, shows the given count and hovers the
// start, then makes one move. Down and up skip disabled items and wrap within the shown count.
// Right goes to the same row of the right column, else to the next enabled position below it, else
// upwards: from 3 with 15 to 23 off, it lands on 14. Left mirrors this: from 15 with 0 to 3 off,
// it lands on 4.
TEST(LabelMenuNavigation, MovesOverEnabledItemsAndWraps)
{
    struct Step
    {
        const char* name;
        std::vector<int> disabled;
        int shown;
        int start;
        // The move under test, called through a pointer to member so that one table covers all
        // four directions.
        void (LabelMenuNavigation::*move)();
        int expected;
    };
    const auto down = &LabelMenuNavigation::down;
    const auto up = &LabelMenuNavigation::up;
    const auto right = &LabelMenuNavigation::right;
    const auto left = &LabelMenuNavigation::left;
    const std::vector<Step> steps {
        {"down skips a disabled item", {1}, 24, 0, down, 2},
        {"down wraps after the last shown", {}, 12, 11, down, 0},
        {"down wraps past disabled first items", {0, 1}, 12, 11, down, 2},
        {"down wraps after 23 when wide", {}, 24, 23, down, 0},
        {"up wraps to the last shown", {}, 12, 0, up, 11},
        {"up wraps to the last enabled", {11}, 12, 0, up, 10},
        {"up skips disabled", {4, 5}, 24, 6, up, 3},
        {"right to the same row", {}, 24, 3, right, 15},
        {"right on to the next enabled", {15}, 24, 3, right, 16},
        {"right back up when none is below", {15, 16, 17, 18, 19, 20, 21, 22, 23}, 24, 3, right, 14},
        {"right does nothing when narrow", {}, 12, 3, right, 3},
        {"right does nothing from the right column", {}, 24, 15, right, 15},
        {"left to the same row", {}, 24, 15, left, 3},
        {"left on to the previous enabled", {3}, 24, 15, left, 2},
        {"left forward when none is above", {0, 1, 2, 3}, 24, 15, left, 4},
        {"left does nothing from the left column", {}, 24, 3, left, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::vector<bool> enabled(24, true);
        for (const int position : step.disabled) {
            enabled[static_cast<std::size_t>(position)] = false;
        }
        // The third argument gives 12 rows per column, so right from 3 lands on 15 and left from
        // 15 lands on 3.
        LabelMenuNavigation navigation(enabled, step.shown, 12);
        navigation.hover(step.start);
        // ASSERT ends the case if hover refused the start, since the move's result would then mean
        // nothing.
        ASSERT_EQ(navigation.position(), step.start);
        (navigation.*step.move)();
        EXPECT_EQ(navigation.position(), step.expected);
    }
}

// hover ignores a disabled position (5) and one past the shown count (15 while 12 are shown),
// keeping position 0. Once 24 are shown, 15 can be hovered.
TEST(LabelMenuNavigation, TheMouseMovesThePositionOnlyToEnabledShownItems)
{
    std::vector<bool> enabled(24, true);
    enabled[5] = false;
    LabelMenuNavigation navigation(enabled, 12, 12);
    navigation.hover(5);
    EXPECT_EQ(navigation.position(), 0);
    navigation.hover(15);
    EXPECT_EQ(navigation.position(), 0);
    navigation.setShown(24);
    navigation.hover(15);
    EXPECT_EQ(navigation.position(), 15);
    // Narrowing hides the position: the keyboard starts over at the top.
    navigation.setShown(12);
    EXPECT_EQ(navigation.position(), 0);
}

TEST(LabelMenuPlacement, OpensAtThePointerAndStaysOnItsScreen)
{
    struct PlaceCase
    {
        const char* name;
        QPoint cursor;
        QSize menu;
        QRect screen;
        QPoint expected;
    };
    const QRect first(0, 0, 1000, 800);
    const QRect second(1000, 0, 1000, 800);
    // The last argument, 7, is an offset: the top-left normally sits 7 up and left of the pointer,
    // so (100,100) gives (93,93). If the menu would then run past the right or bottom edge, it
    // flips to end 7 beyond the pointer: 900 - 200 + 7 = 707. A result still off the screen is
    // clamped to its edge, so 1002 - 7 = 995 becomes 1000 and 50 - 900 + 7 becomes 0.
    const std::vector<PlaceCase> cases {
        {"pointer inside the corner", {100, 100}, {200, 300}, first, {93, 93}},
        {"flips left at the right edge", {900, 100}, {200, 300}, first, {707, 93}},
        {"flips up at the bottom", {100, 700}, {200, 300}, first, {93, 407}},
        {"second monitor corner", {1990, 790}, {200, 300}, second, {1797, 497}},
        {"second monitor left edge", {1002, 100}, {200, 300}, second, {1000, 93}},
        {"flipped past the top is kept on", {100, 50}, {200, 900}, first, {93, 0}},
        {"menu at the top-left corner", {0, 0}, {200, 300}, first, {0, 0}},
        {"a screen that starts above zero", {500, -700}, {200, 300}, QRect(0, -800, 1000, 800), {493, -707}},
    };
    for (const PlaceCase& placeCase : cases) {
        SCOPED_TRACE(placeCase.name);
        const QRect placed = placeLabelMenu(placeCase.cursor, placeCase.menu, placeCase.screen, 7);
        EXPECT_EQ(placed.topLeft(), placeCase.expected);
        // Placement moves the menu but never changes its size.
        EXPECT_EQ(placed.size(), placeCase.menu);
    }
}

// The left edge stays while the new width fits: 1100 + 300 = 1400 is inside 2000. Otherwise the
// menu moves left by half the new width: 1800 + 300 passes 2000, so x becomes 1800 - 150 = 1650.
// In the third case, 1900 - 200 = 1700 still overflows by 100.
TEST(LabelMenuPlacement, WideningPastTheEdgeMovesLeftByHalfTheWidth)
{
    const QRect screen(1000, 0, 1000, 800);
    EXPECT_EQ(widenLabelMenu(QRect(1100, 50, 150, 300), QSize(300, 300), screen), QRect(1100, 50, 300, 300));
    EXPECT_EQ(widenLabelMenu(QRect(1800, 50, 150, 300), QSize(300, 300), screen), QRect(1650, 50, 300, 300));
    // Still past after the half step: kept on the screen.
    EXPECT_EQ(widenLabelMenu(QRect(1900, 50, 100, 300), QSize(400, 300), screen), QRect(1600, 50, 400, 300));
}
