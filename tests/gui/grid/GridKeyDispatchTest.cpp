/*
 * Tests GridKeyDispatch on its own, without a widget. It turns key presses and releases into lists
 * of KeyIntent values, given a KeyContext that carries the scroll state, the hovered cell and a
 * predicate for which buttons are shown. Along the way it changes its own marker, jump entry and
 * letters and the CellSelection it shares with the fixture. The fixture builds the dispatcher over
 * its CellMap and CellSelection, so those two members must be declared before it. Each expectation
 * compares the whole intent list, so the order of intents and any extra intent both count.
 */
#include "gui/grid/GridKeyDispatch.h"

#include "gui/grid/CellSelection.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

using namespace corvane;

namespace corvane {

// Declared in corvane so GoogleTest finds it by argument-dependent lookup and prints every
// compared field when an intent comparison fails.
void PrintTo(const KeyIntent& intent, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(intent.kind) << " cell " << static_cast<int>(intent.cell.area) << ":"
         << intent.cell.index << " control " << intent.control << " button " << static_cast<int>(intent.button)
         << " sheet " << intent.sheet << " scroll " << intent.hScroll << "," << intent.vScroll << "}";
}

} // namespace corvane

namespace {

using Kind = KeyIntent::Kind;
using Intents = std::vector<KeyIntent>;

// Sets only the kind, leaving every other field at the KeyIntent default.
KeyIntent make(Kind kind)
{
    KeyIntent intent;
    intent.kind = kind;
    return intent;
}

// Always names a library cell. The control flag marks a paste whose mode Ctrl has inverted.
KeyIntent onCell(Kind kind, int libraryCell, bool control = false)
{
    KeyIntent intent = make(kind);
    intent.cell = {CellArea::Library, libraryCell};
    intent.control = control;
    return intent;
}

// hScroll and vScroll are the position the dispatcher asks the grid to scroll to.
KeyIntent scrollTo(int hScroll, int vScroll)
{
    KeyIntent intent = make(Kind::Scroll);
    intent.hScroll = hScroll;
    intent.vScroll = vScroll;
    return intent;
}

KeyIntent sheet(int number)
{
    KeyIntent intent = make(Kind::Sheet);
    intent.sheet = number;
    return intent;
}

KeyIntent click(CellButton button)
{
    KeyIntent intent = make(Kind::ClickButton);
    intent.button = button;
    return intent;
}

// One table row: the raw method number and cell-number switch passed to setMethod, the key and
// modifiers released, the buttons reported as shown, and the exact intents expected.
struct KeyCase
{
    const char* name;
    int method;
    bool cellNumbers;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::vector<CellButton> shown;
    Intents expected;
};

// The single-column layout: library cell k has cell number k + 26. The marker stands on 42 (library cell
// 16); the vertical letters stand on column 1 from its top, so A is library cell 37, C 39, V 58, X 60.
class GridKeyDispatchFixture : public ::testing::Test
{
protected:
    // The first two values are the current scroll, the next two are where End scrolls to (5, 40),
    // and the last two are the columns and rows shown. Page Down goes to 22 - 1 = 21.
    void SetUp() override { context.scroll = GridScroll {0, 0, 5, 40, 4, 22}; }

    // Resets the method, puts the marker on cell number 42 and anchors the vertical letters at
    // column 1 from the top, then places the letters. The ASSERT only returns from this helper, so
    // the calling test goes on after a failure.
    void use(int method, bool cellNumbers)
    {
        keys.setMethod(method, cellNumbers);
        keys.setMarkerCell(42);
        keys.anchors().vLetterColumn = 1;
        keys.anchors().vLetterRow = 0;
        ASSERT_TRUE(keys.placeLetters(context.scroll));
    }

    // The list is captured by value so the predicate outlives the argument.
    void showButtons(const std::vector<CellButton>& shown)
    {
        context.buttonShown
            = [shown](CellButton button) { return std::find(shown.begin(), shown.end(), button) != shown.end(); };
    }

    // Only presses can be flagged as auto-repeats.
    Intents down(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
    {
        return keys.keyDown({key, modifiers, repeat}, context);
    }

    // Releases are never auto-repeats.
    Intents up(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return keys.keyUp({key, modifiers, false}, context);
    }

    CellMap map;
    CellSelection selection;
    GridKeyDispatch keys {map, selection};
    KeyContext context;
};

} // namespace

TEST_F(GridKeyDispatchFixture, KeyReleasesAskForWhatTheMethodGivesThem)
{
    constexpr auto None = Qt::NoModifier;
    constexpr auto Ctrl = Qt::ControlModifier;
    constexpr auto Shift = Qt::ShiftModifier;
    // With the letters at column 1, A is library cell 37, C 39, X 60 and the digit 1 is 63, while
    // the marker's cell number 42 is library cell 16.
    const std::vector<KeyCase> cases {
        {"letter pastes its cell", 2, false, Qt::Key_A, None, {}, {onCell(Kind::Paste, 37)}},
        {"Ctrl inverts the paste mode", 2, false, Qt::Key_A, Ctrl, {}, {onCell(Kind::Paste, 37, true)}},
        {"Ctrl+C is the Edit menu's Copy", 2, false, Qt::Key_C, Ctrl, {}, {}},
        {"Ctrl+X is the Edit menu's Cut", 2, false, Qt::Key_X, Ctrl, {}, {}},
        {"Ctrl+V is the Edit menu's Paste", 2, false, Qt::Key_V, Ctrl, {}, {}},
        {"Ctrl+Shift+C still pastes", 2, false, Qt::Key_C, Ctrl | Shift, {}, {onCell(Kind::Paste, 39, true)}},
        {"Ctrl+Alt pastes as plain text",
         2,
         false,
         Qt::Key_X,
         Ctrl | Qt::AltModifier,
         {},
         {onCell(Kind::PasteAsText, 60)}},
        {"a digit is a letter too", 2, false, Qt::Key_1, None, {}, {onCell(Kind::Paste, 63)}},
        {"0 is no letter", 2, false, Qt::Key_0, None, {}, {}},
        {"letters do nothing under method 0", 0, false, Qt::Key_A, None, {}, {}},
        {"Escape minimises", 0, false, Qt::Key_Escape, None, {}, {make(Kind::Minimize)}},
        {"function keys are the view menu's", 2, false, Qt::Key_F5, None, {}, {}},
        {"F11 asks for Find and nothing else", 2, true, Qt::Key_F11, None, {}, {make(Kind::Find)}},
        {"Shift+U shows the deleted clips", 0, false, Qt::Key_U, Shift, {}, {sheet(98)}},
        {"Shift+V shows the history", 2, false, Qt::Key_V, Shift, {}, {sheet(99)}},
        {"Shift+C shows sheet 2", 1, false, Qt::Key_C, Shift, {}, {sheet(2)}},
        {"Shift+W is no sheet", 0, false, Qt::Key_W, Shift, {}, {}},
        {"Home scrolls to the top left", 0, false, Qt::Key_Home, None, {}, {scrollTo(0, 0)}},
        {"End scrolls to the far corner", 2, false, Qt::Key_End, None, {}, {scrollTo(5, 40)}},
        {"Page Down keeps one row", 0, false, Qt::Key_PageDown, None, {}, {scrollTo(0, 21)}},
        {"Enter pastes the marker's cell", 1, false, Qt::Key_Return, None, {}, {onCell(Kind::Paste, 16)}},
        {"Ctrl+Enter inverts the mode", 1, false, Qt::Key_Enter, Ctrl, {}, {onCell(Kind::Paste, 16, true)}},
        {"Enter does nothing under letters", 2, false, Qt::Key_Return, None, {}, {}},
        {"Ctrl+Down opens the marker's menu",
         1,
         false,
         Qt::Key_Down,
         Ctrl,
         {},
         {make(Kind::ShowMarker), onCell(Kind::Menu, 16)}},
        {"P pastes the marker's cell",
         1,
         false,
         Qt::Key_P,
         None,
         {},
         {make(Kind::ShowMarker), onCell(Kind::Paste, 16)}},
        {"M pastes and opens the menu",
         1,
         false,
         Qt::Key_M,
         None,
         {},
         {make(Kind::ShowMarker), onCell(Kind::Paste, 16), onCell(Kind::Menu, 16)}},
        {"S sizes the buttons", 1, false, Qt::Key_S, None, {}, {make(Kind::SizeButtons)}},
        {"N presses Net when shown", 1, false, Qt::Key_N, None, {CellButton::Net}, {click(CellButton::Net)}},
        {"N does nothing without Net", 1, false, Qt::Key_N, None, {CellButton::Txt}, {}},
        {"D presses Dos first",
         1,
         false,
         Qt::Key_D,
         None,
         {CellButton::Dos, CellButton::Pic4},
         {click(CellButton::Dos)}},
        {"D reaches the fourth picture button",
         1,
         false,
         Qt::Key_D,
         None,
         {CellButton::Pic4},
         {click(CellButton::Pic4)}},
        {"button keys want no modifier", 1, false, Qt::Key_N, Ctrl, {CellButton::Net}, {}},
        {"a digit goes to the jump entry", 1, true, Qt::Key_5, None, {}, {make(Kind::Repaint)}},
    };
    // use() runs for each case, resetting the method, marker and letters, and showButtons replaces
    // the shown set.
    for (const KeyCase& c : cases) {
        use(c.method, c.cellNumbers);
        showButtons(c.shown);
        EXPECT_EQ(up(c.key, c.modifiers), c.expected) << c.name;
    }
}

// With no keyboard method, Down scrolls one row, while Page Down does nothing on press and
// Alt+Return does nothing at all.
TEST_F(GridKeyDispatchFixture, KeyPressesMoveTheMarkerOrScroll)
{
    use(KeyboardMethod::None, false);
    EXPECT_EQ(down(Qt::Key_Down), (Intents {scrollTo(0, 1)}));
    // Paging is done on release.
    EXPECT_TRUE(down(Qt::Key_PageDown).empty());
    EXPECT_TRUE(down(Qt::Key_Return, Qt::AltModifier).empty());

    // Under the arrow-key method, H hides the buttons. Down moves the marker from 42 to 43 and
    // Right takes it from 43 to 105, each returning ShowMarker.
    use(KeyboardMethod::ArrowKeys, false);
    EXPECT_EQ(down(Qt::Key_H), (Intents {make(Kind::HideButtons)}));
    EXPECT_EQ(down(Qt::Key_Down), (Intents {make(Kind::ShowMarker)}));
    EXPECT_EQ(keys.markerCell(), 43);
    EXPECT_EQ(down(Qt::Key_Right), (Intents {make(Kind::ShowMarker)}));
    EXPECT_EQ(keys.markerCell(), 105);
    // Ctrl+Down is the menu key, acted on at its release.
    EXPECT_TRUE(down(Qt::Key_Down, Qt::ControlModifier).empty());
    EXPECT_EQ(keys.markerCell(), 105);
}

// Right moves the vertical letters, scrolls to 0, 0 and asks for a repaint. Down at vScroll 30
// only scrolls and leaves the letters in place until the release places them again, which the
// check sees as letter 0's value rising by 17.
TEST_F(GridKeyDispatchFixture, VerticalLettersMoveOnPressAndArePlacedAgainOnRelease)
{
    use(KeyboardMethod::LettersVertical, false);
    EXPECT_EQ(down(Qt::Key_Right), (Intents {scrollTo(0, 0), make(Kind::Repaint)}));
    EXPECT_EQ(keys.letters().numberOf(0), 2 * 62 + 1);
    context.scroll.vScroll = 30;
    EXPECT_EQ(down(Qt::Key_Down), (Intents {scrollTo(0, 30)}));
    EXPECT_EQ(keys.letters().numberOf(0), 2 * 62 + 1);
    EXPECT_EQ(up(Qt::Key_Down), (Intents {make(Kind::Repaint)}));
    EXPECT_EQ(keys.letters().numberOf(0), 2 * 62 + 17 + 1);
}

// noteMenuUsed makes the next Escape do nothing, and the one after it minimises.
TEST_F(GridKeyDispatchFixture, EscapeThatClosedAMenuDoesNotMinimise)
{
    use(KeyboardMethod::ArrowKeys, true);
    keys.noteMenuUsed();
    EXPECT_TRUE(up(Qt::Key_Escape).empty());
    EXPECT_EQ(up(Qt::Key_Escape), (Intents {make(Kind::Minimize)}));
    // A sheet switch by key counts as a menu under the arrow-key method.
    EXPECT_EQ(up(Qt::Key_B, Qt::ShiftModifier), (Intents {sheet(1)}));
    EXPECT_TRUE(up(Qt::Key_Escape).empty());
    // Escape clears a jump entry before it minimises.
    up(Qt::Key_4);
    EXPECT_EQ(keys.jump().text(), QStringLiteral("4"));
    EXPECT_EQ(up(Qt::Key_Escape), (Intents {make(Kind::Repaint)}));
    EXPECT_TRUE(keys.jump().isEmpty());
}

// The third digit completes the jump: 0, 7, 7 moves the marker to 77 and returns ShowMarker
// followed by Repaint.
TEST_F(GridKeyDispatchFixture, ThreeDigitsJumpTheMarker)
{
    use(KeyboardMethod::ArrowKeys, true);
    up(Qt::Key_0);
    up(Qt::Key_7);
    EXPECT_EQ(up(Qt::Key_7), (Intents {make(Kind::ShowMarker), make(Kind::Repaint)}));
    EXPECT_EQ(keys.markerCell(), 77);
    // Numbers are only shown with the arrow-key method.
    keys.setMethod(KeyboardMethod::LettersVertical, true);
    EXPECT_FALSE(keys.cellNumbers());
}

TEST_F(GridKeyDispatchFixture, ShiftSelectsTheHoveredMarkerCellOnceUntilTheSelectionIsCleared)
{
    use(KeyboardMethod::ArrowKeys, false);
    const CellRef marker {CellArea::Library, 16};
    // Not hovered: nothing is selected, but the cell counts as done.
    EXPECT_TRUE(down(Qt::Key_Shift).empty());
    context.hovered = marker;
    EXPECT_TRUE(down(Qt::Key_Shift).empty());
    EXPECT_FALSE(selection.contains(marker));

    // Cell number 43 is library cell 17. When it is hovered, Shift selects it and asks for a
    // repaint.
    keys.setMarkerCell(43);
    context.hovered = {CellArea::Library, 17};
    EXPECT_EQ(down(Qt::Key_Shift), (Intents {make(Kind::Repaint)}));
    EXPECT_TRUE(selection.contains({CellArea::Library, 17}));
    // A held Shift repeats; a second press on the same cell toggles nothing.
    EXPECT_TRUE(down(Qt::Key_Shift, Qt::ShiftModifier, true).empty());
    EXPECT_TRUE(down(Qt::Key_Shift, Qt::ShiftModifier).empty());
    EXPECT_TRUE(selection.contains({CellArea::Library, 17}));
    // Once the selection is cleared, Shift selects the same cell again.
    selection.clear();
    EXPECT_EQ(down(Qt::Key_Shift), (Intents {make(Kind::Repaint)}));
    EXPECT_TRUE(selection.contains({CellArea::Library, 17}));
}

// With four columns the band has five rows, so Z has no cell (numberOf gives 0) and releasing Z
// does nothing.
TEST_F(GridKeyDispatchFixture, TheHorizontalBandFollowsTheColumnsShownAcrossAResize)
{
    keys.setMethod(KeyboardMethod::LettersHorizontal, false);
    GridScroll narrow {0, 0, 5, 40, 4, 22};
    ASSERT_TRUE(keys.placeLetters(narrow));
    EXPECT_EQ(keys.letters().numberOf(25), 0); // Z: the five-row band has 25 letters
    context.scroll = narrow;
    EXPECT_TRUE(up(Qt::Key_Z).empty());

    // Seven columns give a three-row band that reaches letter index 26. Six columns change nothing
    // (false), and five bring back the five-row band (true).
    GridScroll wide {0, 0, 2, 40, 7, 22};
    EXPECT_TRUE(keys.fitLettersToWindow(wide));
    EXPECT_EQ(keys.anchors().bandRows, 3);
    EXPECT_EQ(keys.letters().numberOf(26), 8 * 62 + 3); // "1", the 27th letter
    GridScroll six {0, 0, 3, 40, 6, 22};
    EXPECT_FALSE(keys.fitLettersToWindow(six));
    GridScroll five {0, 0, 4, 40, 5, 22};
    EXPECT_TRUE(keys.fitLettersToWindow(five));
    EXPECT_EQ(keys.anchors().bandRows, 5);
    // Cleared letters stay cleared.
    keys.clearLetters();
    EXPECT_FALSE(keys.fitLettersToWindow(wide));
    EXPECT_FALSE(keys.letters().isPlaced());
}

// Ctrl + N asks for the cell number colours only while numbers are shown under the arrow-key method;
// N alone stays the Net button's key.
TEST_F(GridKeyDispatchFixture, ControlNOpensTheCellNumberColoursWhileNumbersAreShown)
{
    // Ctrl+N asks for the cell number colours only under the arrow-key method with numbers shown.
    // Under letters it may paste but never asks for the colours, and a plain N with Net shown does
    // not ask for them either.
    use(KeyboardMethod::ArrowKeys, true);
    EXPECT_EQ(up(Qt::Key_N, Qt::ControlModifier), Intents {make(Kind::CellNumberColours)});
    use(KeyboardMethod::ArrowKeys, false);
    EXPECT_TRUE(up(Qt::Key_N, Qt::ControlModifier).empty());
    use(KeyboardMethod::LettersVertical, false);
    const Intents letters = up(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(std::count(letters.begin(), letters.end(), make(Kind::CellNumberColours)), 0);
    use(KeyboardMethod::ArrowKeys, true);
    showButtons({CellButton::Net});
    const Intents plain = up(Qt::Key_N);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), make(Kind::CellNumberColours)), 0);
}
