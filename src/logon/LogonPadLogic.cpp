/*
 * Works out how the arrow keys move the highlight in the logon set window, whether an item paste
 * fills a form, and the help panel texts of the two logon windows. Both highlight moves skip items
 * without a caption and use shown() as their only test. The help functions map a key string to a
 * text and give an empty text for a key they do not know. logonOption picks the mouse button for
 * form filling, and the "mb" and "item" texts describe the buttons from that same option.
 */
#include "logon/LogonPadLogic.h"

namespace corvane {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// An index outside 0..ItemCount-1 counts as not shown, so callers may pass -1 or any current
// value.
bool shown(const LogonSet& set, int index)
{
    return index >= 0 && index < LogonSet::ItemCount && !set.items[index].caption.isEmpty();
}

} // namespace

int LogonItemHighlight::step(const LogonSet& set, int current, bool forward)
{
    int index = current;
    // With no highlight, the start is placed so that a forward step lands on item 0 and a backward
    // step on the last item, since 0 minus one wraps to ItemCount-1.
    if (index < 0) {
        index = forward ? LogonSet::ItemCount - 1 : 0;
    }
    // ItemCount + 1 steps let the walk come back to the current item when it is the only one
    // shown; with none shown the loop ends and gives -1.
    for (int steps = 0; steps < LogonSet::ItemCount + 1; ++steps) {
        // Going back adds ItemCount-1 instead of subtracting 1, so the remainder never goes
        // negative: with 20 items, a step back from 0 gives 19.
        index = (index + (forward ? 1 : LogonSet::ItemCount - 1)) % LogonSet::ItemCount;
        if (shown(set, index)) {
            return index;
        }
    }
    return -1;
}

int LogonItemHighlight::across(const LogonSet& set, int current, bool right)
{
    // Items 0..9 form the left column and 10..19 the right one, RowsPerColumn being half of
    // ItemCount.
    const bool inLeftColumn = current >= 0 && current < RowsPerColumn;
    const bool inRightColumn = current >= RowsPerColumn && current < LogonSet::ItemCount;
    if ((right && !inLeftColumn) || (!right && !inRightColumn)) {
        return current;
    }
    // With 20 items, Right from 3 searches 13 to 19 and Left from 13 searches 3 to 9; the first
    // item with a caption wins.
    const int first = right ? current + RowsPerColumn : current - RowsPerColumn;
    const int end = right ? LogonSet::ItemCount : RowsPerColumn;
    for (int index = first; index < end; ++index) {
        if (shown(set, index)) {
            return index;
        }
    }
    return current;
}

bool logonFormFill(bool rightButton, int logonOption)
{
    // An option other than 0 or -1 gives no form filling on either button.
    return rightButton ? logonOption == -1 : logonOption == 0;
}

QString logonSetHelp(const QString& key, int logonOption, const QString& buttonName)
{
    // Every nonzero option is described as form filling on the right button.
    const bool onRight = logonOption != 0;
    const QString quoted = QLatin1Char('"') + buttonName + QLatin1Char('"');
    if (key == QLatin1String("help")) {
        return QStringLiteral("Help Panel.") + Crlf + Crlf
            + QStringLiteral("If you use the Windows magnifier, you can freeze the help display while you move the "
                             "mouse here by holding down the Ctrl key.")
            + Crlf + Crlf + QStringLiteral("You can also click here to cancel.");
    }
    if (key == QLatin1String("mb")) {
        const QString formFilling = onRight ? QStringLiteral("Form filling on the right mouse button.")
                                            : QStringLiteral("Form filling on the left mouse button.");
        const QString plain = onRight ? QStringLiteral("Plain paste on the left mouse button.")
                                      : QStringLiteral("Plain paste on the right mouse button.");
        return QStringLiteral("You have...") + Crlf + Crlf + formFilling + Crlf + plain + Crlf + Crlf
            + QStringLiteral("Click to switch.");
    }
    if (key == QLatin1String("memt")) {
        return QStringLiteral("Type the character numbers you require here.") + Crlf + Crlf
            + QStringLiteral("As well as 1 to 9 you can use L for last and P for penultimate. ");
    }
    if (key == QLatin1String("I")) {
        return QStringLiteral("Pastes the required characters to a single input field.") + Crlf + Crlf
            + QStringLiteral("Before clicking ") + quoted + QStringLiteral(", click in the field to select it.");
    }
    if (key == QLatin1String("II")) {
        return QStringLiteral("Pastes the required characters to separate single character fields.") + Crlf + Crlf
            + QStringLiteral("Before clicking ") + quoted + QStringLiteral(", click in the first field to select it.");
    }
    if (key == QLatin1String("D")) {
        return QStringLiteral("Selects the required characters in standard drop down boxes") + Crlf + Crlf
            + QStringLiteral("Double click on the first dropdown box to select it before clicking \"D\"");
    }
    if (key == QLatin1String("see")) {
        return QStringLiteral("Displays the required characters in the input field for three seconds.");
    }
    if (key == QLatin1String("item")) {
        const QString justPastes = QStringLiteral("Just pastes.");
        const QString fills = QStringLiteral("Clears existing text, pastes and tabs to next field.");
        // For a nonzero option the left click and Enter just paste, and the right click and
        // Shift+Enter fill the form; option 0 swaps them.
        return QStringLiteral("Left click or Enter key...") + Crlf + (onRight ? justPastes : fills) + Crlf + Crlf
            + QStringLiteral("Right click or Shift+Enter...") + Crlf + (onRight ? fills : justPastes) + Crlf + Crlf;
    }
    // An unknown key gives an empty text.
    return {};
}

QString logonListHelp(const QString& key)
{
    if (key == QLatin1String("item")) {
        return QStringLiteral("Ensure cursor is in correct field then click to paste. Keyboard users type \"P\"");
    }
    if (key == QLatin1String("panel")) {
        return QStringLiteral("Shows help for the item the mouse is over");
    }
    if (key == QLatin1String("back")) {
        return QStringLiteral("Moves the cursor back one field.");
    }
    if (key == QLatin1String("forward")) {
        return QStringLiteral("Moves the cursor forward one field.");
    }
    if (key == QLatin1String("close")) {
        return QStringLiteral("Hide logon clips.");
    }
    if (key == QLatin1String("logon")) {
        return QStringLiteral("Clicks the OK or Logon button after you have pasted the clips.");
    }
    // An unknown key gives an empty text.
    return {};
}

} // namespace corvane
