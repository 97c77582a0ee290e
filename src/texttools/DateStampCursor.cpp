/*
 * Moves the keyboard cursor among the date stamp editor's positions. These are the text and
 * caption boxes, Save and Cancel, the example and back links, the codes in a left and a right
 * column, and the colour buttons in rows of five. move first leaves editing keys to the text or
 * caption box, then hands each key to its own helper. backLinkShown decides whether the back link
 * can be reached.
 */
#include "texttools/DateStampCursor.h"

#include <algorithm>

namespace corvane::DateStampCursor {

namespace {

constexpr int coloursPerRow = 5;
// Code positions used in the column pairing: positions below 5 are day codes, through 8 month
// codes, from 9 year codes; 15 and 18 are hour codes and 21 the first seconds code.
constexpr int dayCodes = 5;
constexpr int lastMonthCode = 8;
constexpr int secondMonthCode = 6;
constexpr int firstYearCode = 9;
// Shift+Tab from a colour and F3 ("Jump To Commands") go to this code.
constexpr int commandsCode = 4;
constexpr int lastHourCodeOnTheLeftRow = 15;
constexpr int lastHourCode = 18;
constexpr int firstSecondsCode = 21;

bool isCode(int position)
{
    return position >= FirstCode && position <= LastCode;
}

bool isLeftCode(int position)
{
    return position >= FirstCode && position <= LastLeftCode;
}

bool isColour(int position)
{
    return position >= FirstColour && position <= LastColour;
}

int colourRowStart(int position)
{
    // Rounds down to the first colour of the row: an offset of 6 from FirstColour gives offset 5.
    return FirstColour + (position - FirstColour) / coloursPerRow * coloursPerRow;
}

int tab(int position, bool backLinkShown)
{
    switch (position) {
    case Text:
        return Save;
    case Save:
        return Cancel;
    case Cancel:
        return Caption;
    case Caption:
        return ExampleLink;
    case ExampleLink:
        // Tab order: text, Save, Cancel, caption, example link, back link when shown, the codes,
        // the colours, then back to the text.
        return backLinkShown ? BackLink : FirstCode;
    case BackLink:
        return FirstCode;
    default:
        // Any unlisted position that is not a code, such as a colour, goes back to Text.
        return isCode(position) ? FirstColour : Text;
    }
}

int backTab(int position, bool backLinkShown)
{
    switch (position) {
    case Text:
        return FirstColour;
    case Save:
        return Text;
    case Cancel:
        return Save;
    case Caption:
        return Cancel;
    case ExampleLink:
        return Caption;
    case BackLink:
        return ExampleLink;
    default:
        if (isCode(position)) {
            return backLinkShown ? BackLink : ExampleLink;
        }
        // Shift+Tab from a colour, or any other unlisted position, lands on code commandsCode, not
        // on the first code.
        return commandsCode;
    }
}

int vertical(int position, int step)
{
    if (isLeftCode(position)) {
        // Up and Down stay within a column and stop at its ends rather than wrapping.
        return std::clamp(position + step, static_cast<int>(FirstCode), static_cast<int>(LastLeftCode));
    }
    if (isCode(position)) {
        return std::clamp(position + step, static_cast<int>(FirstRightCode), static_cast<int>(LastCode));
    }
    if (isColour(position)) {
        const int target = position + step * coloursPerRow;
        // A colour moves a whole row; at the top or bottom row it stays put.
        return isColour(target) ? target : position;
    }
    return position;
}

int right(int position, bool backLinkShown)
{
    if (position == ExampleLink) {
        return backLinkShown ? BackLink : position;
    }
    if (isLeftCode(position)) {
        if (position < dayCodes) {
            // Day codes pair with the right column row for row: position p goes to FirstRightCode
            // + p.
            return FirstRightCode + position;
        }
        if (position <= lastMonthCode) {
            // Every month code goes to the last hour code, 18.
            return lastHourCode;
        }
        // Year codes map in order: 9 gives 21 and 10 gives 22.
        return firstSecondsCode + position - firstYearCode;
    }
    if (isColour(position)) {
        // Right stops at the last colour of the row instead of moving to the next row.
        return std::min(position + 1, colourRowStart(position) + coloursPerRow - 1);
    }
    return position;
}

int left(int position)
{
    if (position == BackLink) {
        return ExampleLink;
    }
    if (isCode(position) && !isLeftCode(position)) {
        if (position <= lastHourCodeOnTheLeftRow) {
            // Hour codes up to 15 go back to the left code in the same row.
            return position - FirstRightCode;
        }
        if (position <= lastHourCode) {
            // The remaining hour codes, 16 to 18, all go to month code 6.
            return secondMonthCode;
        }
        // Minute and second codes alternate between the year codes: 19 and 21 give 9, while 20 and
        // 22 give 10.
        return firstYearCode + (position - lastHourCode - 1) % 2;
    }
    if (isColour(position)) {
        return std::max(position - 1, colourRowStart(position));
    }
    return position;
}

int pageDown(int position)
{
    if (isLeftCode(position) || position == ExampleLink) {
        // PageDown from the example link or any left code reaches the bottom of the left column;
        // from the back link or a right code it reaches the bottom of the right column.
        return LastLeftCode;
    }
    if (isCode(position) || position == BackLink) {
        return LastCode;
    }
    if (position == Save || position == Cancel) {
        return FirstColour;
    }
    return position;
}

int pageUp(int position, bool backLinkShown)
{
    if (isLeftCode(position)) {
        return ExampleLink;
    }
    if (isCode(position)) {
        // From a right-column code, PageUp goes to the back link when it is shown, else to the top
        // of the right column.
        return backLinkShown ? static_cast<int>(BackLink) : static_cast<int>(FirstRightCode);
    }
    if (isColour(position)) {
        return Save;
    }
    return position;
}

} // namespace

bool keyBelongsToEditBox(int position, Key key)
{
    if (position != Text && position != Caption) {
        return false;
    }
    // In the text or caption box, only Tab, Shift+Tab and the three jump keys move the cursor;
    // every other key is left to the box.
    return key != Key::Tab && key != Key::BackTab && key != Key::ToggleTextCaption && key != Key::Colours
        && key != Key::Codes;
}

int move(int position, Key key, bool backLinkShown)
{
    if (keyBelongsToEditBox(position, key)) {
        return position;
    }
    switch (key) {
    case Key::Tab:
        return tab(position, backLinkShown);
    case Key::BackTab:
        return backTab(position, backLinkShown);
    case Key::Down:
        return vertical(position, 1);
    case Key::Up:
        return vertical(position, -1);
    case Key::Right:
        return right(position, backLinkShown);
    case Key::Left:
        return left(position);
    case Key::PageDown:
        return pageDown(position);
    case Key::PageUp:
        return pageUp(position, backLinkShown);
    case Key::Home:
        return Text;
    case Key::End:
        return LastColour;
    case Key::ToggleTextCaption:
        // Only Text goes to Caption; every other position, Caption included, goes to Text.
        return position == Text ? Caption : Text;
    case Key::Colours:
        return FirstColour;
    case Key::Codes:
        return commandsCode;
    }
    // Reached only for a Key value outside the cases above; the cursor stays where it is.
    return position;
}

} // namespace corvane::DateStampCursor
