/*
 * Tests the pure functions behind hot-key clips: which key and modifier each cell stands for,
 * building the table from the cells that hold clips, mapping stored codes to virtual keys, exact
 * modifier matching, label texts and the send-key sequences that replay a hot key.
 */
#include "capture/HotKeyClipTable.h"
#include "foundation/ViewRecord.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(HotKeyClipTable, CellsStandForKeyCombinations)
{
    // Cells 99 to 134 give A to Z and then 0 to 9 with modifier 1, 223 to 258 with modifier 2 and
    // 347 to 382 with modifier 3; cells 471 to 506 give keys 1 to 12 with modifiers 0, 1 and 2.
    // For example 378 is 347 plus 31, which is past the 26 letters to digit 5 (53) with modifier
    // 3. Any other cell gives key and modifier 0.
    const HotKeyClip cases[] = {
        {98, 0, 0},   {99, 65, 1},  {124, 90, 1}, {125, 48, 1}, {134, 57, 1}, {135, 0, 0},  {223, 65, 2},
        {248, 90, 2}, {249, 48, 2}, {258, 57, 2}, {347, 65, 3}, {372, 90, 3}, {373, 48, 3}, {378, 53, 3},
        {382, 57, 3}, {383, 0, 0},  {470, 0, 0},  {471, 1, 0},  {482, 12, 0}, {483, 1, 1},  {494, 12, 1},
        {495, 1, 2},  {506, 12, 2}, {507, 0, 0},  {0, 0, 0},    {532, 0, 0},
    };
    for (const HotKeyClip& expected : cases) {
        EXPECT_EQ(hotKeyClipOfCell(expected.cell), expected) << expected.cell;
    }
}

TEST(HotKeyClipTable, BuiltFromCellsWithClipsExceptInTheHotKeyView)
{
    const auto holdsClip = [](int cell) { return cell == 378 || cell == 10; };
    // Cell 10 is kept even though it has no key, and the entries are expected in ascending cell
    // order.
    const QList<HotKeyClip> expected {{10, 0, 0}, {378, 53, 3}};
    EXPECT_EQ(buildHotKeyClipTable(holdsClip, 0), expected);
    EXPECT_TRUE(buildHotKeyClipTable(holdsClip, ViewRecord::HotKeyView).isEmpty());
}

// Codes 1 to 12 become F1 to F12 (112 to 123), while digits, letters and the codes 191 and 220
// keep their value; gaps such as 13, 58, 91 and 221, as well as 0 and negatives, give 0.
TEST(HotKeyClipTable, VirtualKeysOfStoredCodes)
{
    const struct
    {
        int code;
        int virtualKey;
    } cases[] = {{0, 0},
                 {1, 112},
                 {12, 123},
                 {13, 0},
                 {47, 0},
                 {48, 48},
                 {57, 57},
                 {58, 0},
                 {65, 65},
                 {90, 90},
                 {91, 0},
                 {191, 191},
                 {220, 220},
                 {221, 0},
                 {-3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(hotKeyVirtualKey(c.code), c.virtualKey) << c.code;
    }
}

// Modifier 0 means neither key, 1 Ctrl only, 2 Alt only and 3 both; an extra key fails the match,
// and 4 matches nothing.
TEST(HotKeyClipTable, ModifiersMatchExactly)
{
    // modifier, ctrl, alt -> match
    const struct
    {
        int modifier;
        bool control;
        bool alt;
        bool matches;
    } cases[] = {
        {0, false, false, true},
        {0, true, false, false},
        {1, true, false, true},
        {1, true, true, false},
        {2, false, true, true},
        {2, true, true, false},
        {3, true, true, true},
        {3, true, false, false},
        {4, true, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hotKeyModifierMatches(c.modifier, c.control, c.alt), c.matches) << c.modifier << c.control << c.alt;
    }
}

TEST(HotKeyClipTable, LabelsAndResentKeys)
{
    const struct
    {
        // Labels run in blocks of 36 (Ctrl, Alt, then Ctrl+Alt, each over A to Z and 0 to 9) and
        // then blocks of 12 function keys; 143 is 120 plus 23, so it falls in the second function
        // block as Alt + F12, and 144 is past the end.
        int label;
        const char* text;
    } labels[] = {{0, "Ctrl + A"},
                  {25, "Ctrl + Z"},
                  {26, "Ctrl + 0"},
                  {35, "Ctrl + 9"},
                  {36, "Alt + A"},
                  {71, "Alt + 9"},
                  {72, "Ctrl + Alt + A"},
                  {107, "Ctrl + Alt + 9"},
                  {108, "F1"},
                  {119, "F12"},
                  {120, "Ctrl + F1"},
                  {143, "Alt + F12"},
                  {144, ""}};
    for (const auto& c : labels) {
        EXPECT_EQ(hotKeyLabelText(c.label), QString::fromLatin1(c.text)) << c.label;
    }
    const struct
    {
        // Ctrl is written ^, Alt % and codes 1 to 12 as braced F keys, while letters are
        // lowercased; code 0 or an unknown modifier gives an empty sequence.
        int code;
        int modifier;
        const char* keys;
    } sequences[] = {{5, 0, "{F5}"},
                     {65, 1, "^a"},
                     {90, 2, "%z"},
                     {53, 3, "^%5"},
                     {191, 1, "^/"},
                     {220, 3, "^%\\"},
                     {0, 1, ""},
                     {65, 7, ""}};
    for (const auto& c : sequences) {
        EXPECT_EQ(hotKeySequence(c.code, c.modifier), QString::fromLatin1(c.keys)) << c.code;
    }
}
