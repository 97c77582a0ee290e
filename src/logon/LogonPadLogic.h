#pragma once

#include "logon/LogonSet.h"

#include <QString>

namespace corvane {

// The highlight of the items of the logon set window as the arrow keys move it; -1 is no highlight.
class LogonItemHighlight
{
public:
    static constexpr int RowsPerColumn = LogonSet::ItemCount / 2;

    // Down (forward) or Up: the next item with a caption, wrapping between the last and the first; -1 when
    // no item has one.
    static int step(const LogonSet& set, int current, bool forward);
    // Right from the left column, Left from the right column: the first item with a caption at or after the
    // same row of the other column; unchanged when there is none or the key points out of the window.
    static int across(const LogonSet& set, int current, bool right);
};

// Whether the paste of an item empties the field first and moves on with Tab: on the left button (and
// Enter) when the option is 0, on the right button (and Shift+Enter) when it is -1.
bool logonFormFill(bool rightButton, int logonOption);

// The help panel texts of the logon set window, by key ("help", "mb", "memt", "I", "II", "D", "see",
// "item"); buttonName is the button of "I" and "II" as it is captioned.
QString logonSetHelp(const QString& key, int logonOption, const QString& buttonName = QString());

// The help panel texts of the Log On window, by key ("item", "panel", "back", "forward", "close", "logon").
QString logonListHelp(const QString& key);

} // namespace corvane
