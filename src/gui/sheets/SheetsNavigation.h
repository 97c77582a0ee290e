#pragma once

#include <Qt>

namespace corvane {

// The keyboard and mouse decisions of the sheets window, without its widgets. Rows 0 to 19 are sheets A to T,
// rows 20 and 21 the deleted clips (98) and the history (99); the cursor may also stand on the Exit item or,
// while a name is edited, on the rename box.
class SheetsNavigation
{
public:
    static constexpr int SheetRows = 20;
    static constexpr int RowCount = 22;
    static constexpr int ExitItem = 22;
    static constexpr int RenameBox = 23;

    enum class Action {
        None,
        Select, // row: show that sheet and close
        Rename, // row: open the rename box over its name
        CommitRename, // take the typed name
        CancelRename, // close the rename box, the name unchanged
        Swap, // row and target: exchange the two sheets
        Close,
    };
    struct Outcome
    {
        Action action = Action::None;
        int row = -1;
        int target = -1;
        bool operator==(const Outcome&) const = default;
    };

    // The sheet number a row stands for.
    static int sheetOfRow(int row);
    // The row that shows a sheet; -1 for a sheet without a row.
    static int rowOfSheet(int sheet);
    // Only sheets A to T can be dragged, renamed, or dropped on.
    static bool isSheetRow(int row) { return row >= 0 && row < SheetRows; }
    // A drop of one row on another swaps them unless it is the same row or not a sheet row.
    static Outcome drop(int from, int onto);

    int cursor() const { return m_cursor; }
    void setCursor(int cursor) { m_cursor = cursor; }
    // The origin of a keyboard move; -1 while no move marker is shown.
    int moveOrigin() const { return m_moveOrigin; }
    int renamingRow() const { return m_renaming; }

    Outcome press(int key, Qt::KeyboardModifiers modifiers);
    // A right click, or Ctrl+Enter, on a row; nothing on rows U and V.
    Outcome rename(int row);
    // The rename box was closed, its name taken or not.
    void renameClosed();

private:
    void step(int by);
    void moveMarker(int to);
    int cycleEnd() const { return m_renaming >= 0 ? RenameBox : ExitItem; }

    int m_cursor = 0;
    int m_moveOrigin = -1;
    int m_renaming = -1;
};

} // namespace corvane
