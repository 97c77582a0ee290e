#pragma once

#include "foundation/ClipKind.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

namespace corvane {

// The items of the clip menu by their index; captions and enabled states follow the right-clicked cell.
enum class ClipMenuItem {
    Edit = 0,
    Cut = 1,
    Copy = 2,
    Paste = 3,
    Delete = 4,
    SelectAll = 5,
    Rename = 6,
    Sort = 7,
    BulkToDocument = 8,
    BulkAcross = 9,
    BulkDown = 10,
    More = 11,
    NewEncrypted = 12,
    UpperCase = 13,
    LowerCase = 14,
    ProperCase = 15,
    PlainText = 16,
    DosWindow = 17,
    PasteAndMinimize = 18,
    ClipNameAndClip = 19,
    OptionsGeneral = 20,
    OptionsView = 21,
    OptionsEncryption = 22,
    ClipName = 23,
};

// What choosing an item does. Several items do one thing or another by the cell: Sort clears the clipboard
// area there, and Edit makes a new text clip in an empty library cell.
enum class ClipMenuCommand {
    Edit,
    NewTextClip,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    RenameHighlight,
    HighlightRename,
    NewGraphicClip,
    SortAToZ,
    ClearClipboard,
    ClearDeletedClips,
    ClearHistorySheet,
    ViewInPictureBrowser,
    NewDateTimeClip,
    BulkToDocument,
    BulkAcross,
    BulkDown,
    More,
    Less,
    NewEncrypted,
    UpperCase,
    LowerCase,
    ProperCase,
    PlainText,
    DosWindow,
    PasteAndMinimize,
    PasteWithoutMinimize,
    ClipNameAndClip,
    OptionsGeneral,
    OptionsView,
    OptionsEncryption,
    ClipName,
};

// The cell a clip menu opens on and what it depends on.
struct ClipMenuCell
{
    bool clipboardArea = false;
    // The sheet shown in the library (0 to 19, 20, 21, 98, 99).
    int sheet = 0;
    ClipKind kind = ClipKind::Empty;
    int selectedCount = 0;
    // ClipboardCount: the highest used clipboard-area number, -1 when the area is empty.
    int clipboardCount = -1;
    bool cutCopyListEmpty = true;
    // The view's AutoMinimize.
    bool autoMinimize = false;
};

// The clip menu's items with their captions, enabled states and access keys. Positions run down the left
// column (0 to 11), then the right one (12 to 23).
class ClipMenuModel
{
public:
    static constexpr int ItemCount = 24;
    static constexpr int ColumnLength = 12;

    // The item on each position of the navigation order.
    static ClipMenuItem itemAt(int position);
    static int positionOf(ClipMenuItem item);
    // The command string of a caption: lower-cased, leading blanks and the first "&" removed.
    static QString commandOf(const QString& caption);
    // The command whose caption gives that command string; none for any other string.
    static std::optional<ClipMenuCommand> commandNamed(const QString& name);

    // The menu set up for the cell, as the right-click sets it before the menu opens.
    explicit ClipMenuModel(const ClipMenuCell& cell, bool expanded = false);

    QString caption(ClipMenuItem item) const;
    ClipMenuCommand command(ClipMenuItem item) const { return m_commands[static_cast<std::size_t>(item)]; }
    bool isEnabled(ClipMenuItem item) const { return m_enabled[static_cast<std::size_t>(item)]; }

    bool isExpanded() const { return m_expanded; }
    // More / Less: shows or hides the right column.
    void setExpanded(bool expanded);
    // Positions on screen: the left column alone, or both.
    int shownCount() const { return m_expanded ? ItemCount : ColumnLength; }

    // The item an access key chooses, when that item is enabled and its caption says the key's text.
    std::optional<ClipMenuItem> accessKeyItem(QChar key) const;

    // Items whose feature is not part of the program yet are shown disabled.
    void disableUnbuilt();

private:
    std::array<ClipMenuCommand, ItemCount> m_commands;
    std::array<bool, ItemCount> m_enabled {};
    ClipKind m_kind = ClipKind::Empty;
    bool m_expanded = false;
};

} // namespace corvane
