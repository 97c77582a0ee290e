/*
 * Turns key presses and mouse gestures on the sheets window into Outcomes, tracking three pieces
 * of state: the cursor, the origin of a keyboard move and the row being renamed. The widget calls
 * press, rename or drop and acts on the Action returned. Once rename has opened the box,
 * renameClosed must follow when it goes away, which returns the cursor and shrinks the Tab cycle
 * again.
 */
#include "gui/sheets/SheetsNavigation.h"

#include "foundation/ClipPaths.h"

namespace corvane {

// Rows 20 and 21 map to the two special ClipPlace sheets; any other row, Exit and the rename box
// included, comes back unchanged.
int SheetsNavigation::sheetOfRow(int row)
{
    if (row == SheetRows) {
        return ClipPlace::TrashSheet;
    }
    if (row == SheetRows + 1) {
        return ClipPlace::HistorySheet;
    }
    return row;
}

// The inverse of sheetOfRow, except that any number outside 0 to 19 other than the two special
// sheets gives -1.
int SheetsNavigation::rowOfSheet(int sheet)
{
    if (sheet == ClipPlace::TrashSheet) {
        return SheetRows;
    }
    if (sheet == ClipPlace::HistorySheet) {
        return SheetRows + 1;
    }
    return isSheetRow(sheet) ? sheet : -1;
}

SheetsNavigation::Outcome SheetsNavigation::drop(int from, int onto)
{
    if (!isSheetRow(from) || !isSheetRow(onto) || from == onto) {
        return {};
    }
    return {Action::Swap, from, onto};
}

SheetsNavigation::Outcome SheetsNavigation::rename(int row)
{
    if (!isSheetRow(row)) {
        return {};
    }
    m_renaming = row;
    m_cursor = RenameBox;
    return {Action::Rename, row};
}

void SheetsNavigation::renameClosed()
{
    // Only a cursor still on the box goes back to the renamed row; clearing m_renaming then drops
    // the box from the Tab cycle.
    if (m_cursor == RenameBox) {
        m_cursor = m_renaming;
    }
    m_renaming = -1;
}

// Wraps over 0 to cycleEnd, and adding end + 1 keeps the sum non-negative before the modulo. With
// Exit as the end, -1 from row 0 gives (0 - 1 + 22 + 1) % 23 = 22, the Exit item, and +1 from 22
// gives 0.
void SheetsNavigation::step(int by)
{
    const int end = cycleEnd();
    m_cursor = (m_cursor + by + end + 1) % (end + 1);
}

// The first move remembers where it began, and only when the cursor is on a sheet row; later moves
// keep that origin.
void SheetsNavigation::moveMarker(int to)
{
    if (m_moveOrigin < 0) {
        if (!isSheetRow(m_cursor)) {
            return;
        }
        m_moveOrigin = m_cursor;
    }
    m_cursor = to;
}

SheetsNavigation::Outcome SheetsNavigation::press(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Tab:
        step(1);
        return {};
    case Qt::Key_Backtab:
        step(-1);
        return {};
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int by = key == Qt::Key_Down ? 1 : -1;
        if (ctrl) {
            const int from = isSheetRow(m_cursor) ? m_cursor : 0;
            moveMarker((from + by + SheetRows) % SheetRows);
        } else {
            step(by);
        }
        return {};
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A pending move is finished first, so Enter drops before it can commit a rename or select
        // a row.
        if (m_moveOrigin >= 0) {
            const int origin = m_moveOrigin;
            m_moveOrigin = -1;
            return drop(origin, m_cursor);
        }
        if (m_cursor == RenameBox) {
            return {Action::CommitRename, m_renaming};
        }
        if (m_cursor == ExitItem) {
            return {Action::Close};
        }
        if (ctrl) {
            return rename(m_cursor);
        }
        return {Action::Select, m_cursor};
    case Qt::Key_Escape:
        if (m_moveOrigin >= 0) {
            m_moveOrigin = -1;
            return {};
        }
        if (m_renaming >= 0) {
            return {Action::CancelRename, m_renaming};
        }
        return {Action::Close};
    case Qt::Key_X:
        m_cursor = ExitItem;
        return {};
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_V) {
        // With any modifier held a letter moves the sheet under the cursor there.
        const bool modified = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != 0;
        const int row = key - Qt::Key_A;
        if (!modified) {
            m_cursor = row;
        } else if (isSheetRow(row)) {
            moveMarker(row);
        }
    }
    return {};
}

} // namespace corvane
