#pragma once

namespace corvane {

// The keyboard cursor of the date stamp editor: a position over its items and the keys that move it.
namespace DateStampCursor {

enum Position {
    Text = -6,
    Save = -5,
    Cancel = -4,
    Caption = -3,
    ExampleLink = -2,
    BackLink = -1,
    FirstCode = 0, // day codes 0-4, month 5-8, year 9-10 in the left column
    LastLeftCode = 10,
    FirstRightCode = 11, // hour codes 11-18, minutes 19-20, seconds 21-22
    LastCode = 22,
    FirstColour = 23, // three rows of five
    LastColour = 37,
};

enum class Key { Tab, BackTab, Down, Up, Right, Left, PageDown, PageUp, Home, End, ToggleTextCaption, Colours, Codes };

// Where the key takes the cursor; the back link counts only while it is shown.
int move(int position, Key key, bool backLinkShown);

// Arrow and page keys belong to the text and caption boxes while the cursor is there.
bool keyBelongsToEditBox(int position, Key key);

} // namespace DateStampCursor

} // namespace corvane
