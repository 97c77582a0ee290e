/*
 * Builds the clip menu's state for one right-clicked cell from three fixed tables (the navigation
 * order, each item's default command and each command's caption) plus per-model arrays of commands
 * and enabled flags indexed by item. The constructor copies the default commands, then swaps the
 * command behind some items and switches items off according to whether the cell is in the
 * clipboard area, a ring sheet or the library. Captions are looked up through the item's current
 * command, so a swap changes the caption too, and access keys are matched against those captions.
 * disableUnbuilt is a separate step the caller applies after construction.
 */
#include "gui/clipmenu/ClipMenuModel.h"

#include "foundation/ClipPaths.h"

namespace corvane {

namespace {

using Item = ClipMenuItem;

// Screen positions 0 to 11 are the left column and 12 to 23 the right one; for example
// NewEncrypted sits at position 3 although its item index is 12, and SelectAll ends the right
// column at 23.
constexpr std::array<Item, ClipMenuModel::ItemCount> NavigationOrder {
    Item::Edit,
    Item::Rename,
    Item::Sort,
    Item::NewEncrypted,
    Item::Cut,
    Item::Copy,
    Item::Paste,
    Item::Delete,
    Item::BulkToDocument,
    Item::BulkAcross,
    Item::BulkDown,
    Item::More,
    Item::PasteAndMinimize,
    Item::UpperCase,
    Item::LowerCase,
    Item::ProperCase,
    Item::ClipName,
    Item::ClipNameAndClip,
    Item::PlainText,
    Item::DosWindow,
    Item::OptionsGeneral,
    Item::OptionsView,
    Item::OptionsEncryption,
    Item::SelectAll,
};

using Command = ClipMenuCommand;

// What each item does as the menu is designed, before the cell changes it.
constexpr std::array<Command, ClipMenuModel::ItemCount> DesignCommands {
    Command::Edit,
    Command::Cut,
    Command::Copy,
    Command::Paste,
    Command::Delete,
    Command::SelectAll,
    Command::RenameHighlight,
    Command::SortAToZ,
    Command::BulkToDocument,
    Command::BulkAcross,
    Command::BulkDown,
    Command::More,
    Command::NewEncrypted,
    Command::UpperCase,
    Command::LowerCase,
    Command::ProperCase,
    Command::PlainText,
    Command::DosWindow,
    Command::PasteAndMinimize,
    Command::ClipNameAndClip,
    Command::OptionsGeneral,
    Command::OptionsView,
    Command::OptionsEncryption,
    Command::ClipName,
};

// 34 commands; Captions must hold exactly one entry per command in enum order, since captionOf
// indexes it directly by the command's value.
constexpr int CommandCount = static_cast<int>(Command::ClipName) + 1;

// By command, in the order of the enum.
const std::array<QString, CommandCount> Captions {
    QStringLiteral("    Edit"),
    QStringLiteral("    New Text Clip"),
    QStringLiteral("    Cut"),
    QStringLiteral("    C&opy"),
    QStringLiteral("    Paste"),
    QStringLiteral("    Delete"),
    QStringLiteral("    Select &All"),
    QStringLiteral("    Rename / Highlight"),
    QStringLiteral("    Highlight / &Rename"),
    QStringLiteral("    New &Graphic Clip"),
    QStringLiteral("    Sort A to Z"),
    QStringLiteral("    C&lear the Clipboard"),
    QStringLiteral("    Clear &Deleted Clips"),
    QStringLiteral("    Clear &History Sheet"),
    QStringLiteral("    View in Picture Browser"),
    QStringLiteral("    New Date/&Time Clip"),
    QStringLiteral("    Bulk Paste to Document"),
    QStringLiteral("    B&ulk Paste to Cells Across"),
    QStringLiteral("    Bul&k Paste to Cells Down"),
    QStringLiteral("    More  ---->"),
    QStringLiteral("    <----  Less"),
    QStringLiteral("    New Encrypted Clip"),
    QStringLiteral("    Paste in Upper Case"),
    QStringLiteral("    Paste in Lower Case"),
    QStringLiteral("    Paste in Proper Case"),
    QStringLiteral("    Paste Plain Text"),
    QStringLiteral("    Paste to DOS Window"),
    QStringLiteral("    Paste and Minimize"),
    QStringLiteral("    Paste without Minimize"),
    QStringLiteral("    Paste Clip Name and Clip"),
    QStringLiteral("    Options General"),
    QStringLiteral("    Options This View"),
    QStringLiteral("    Options Encryption"),
    QStringLiteral("    Paste Clip Name"),
};

const QString& captionOf(Command command)
{
    return Captions[static_cast<std::size_t>(command)];
}

// One access-key rule: the key, the item it picks, and the text that item's current caption must
// contain, "&" included, for the rule to apply.
struct AccessKey
{
    char key;
    Item item;
    const char* text;
};

// In this order: D deletes the cell where Delete is enabled and clears the deleted-clips ring elsewhere.
constexpr std::array<AccessKey, 18> AccessKeys {{
    {'E', Item::Edit, "Edit"},
    {'N', Item::Edit, "New"},
    {'R', Item::Rename, "Rename"},
    {'G', Item::Rename, "&Grap"},
    {'S', Item::Sort, "Sort"},
    {'L', Item::Sort, "C&lear"},
    {'H', Item::Sort, "&Hist"},
    {'D', Item::Delete, "Delete"},
    {'D', Item::Sort, "&Deleted"},
    {'V', Item::Sort, "View"},
    {'T', Item::Sort, "Date/"},
    {'C', Item::Cut, "Cut"},
    {'O', Item::Copy, "C&opy"},
    {'P', Item::Paste, "Paste"},
    {'A', Item::SelectAll, "Select"},
    {'B', Item::BulkToDocument, "Bulk"},
    {'U', Item::BulkAcross, "B&ulk"},
    {'K', Item::BulkDown, "Bul&k"},
}};

// The item's value as an index into the per-item arrays DesignCommands, m_commands and m_enabled.
constexpr std::size_t at(Item item)
{
    return static_cast<std::size_t>(item);
}

} // namespace

// No range check: position must be 0 to ItemCount - 1.
ClipMenuItem ClipMenuModel::itemAt(int position)
{
    return NavigationOrder[static_cast<std::size_t>(position)];
}

int ClipMenuModel::positionOf(ClipMenuItem item)
{
    for (int position = 0; position < ItemCount; ++position) {
        if (NavigationOrder[static_cast<std::size_t>(position)] == item) {
            return position;
        }
    }
    // Not reached for any listed item, since NavigationOrder holds each of the 24 items exactly
    // once.
    return -1;
}

QString ClipMenuModel::commandOf(const QString& caption)
{
    // Example: "    C&opy" becomes "    c&opy", then "c&opy" once the four blanks go, then "copy";
    // "    More  ---->" keeps its inner blanks and arrow as "more  ---->".
    QString command = caption.toLower();
    qsizetype blanks = 0;
    while (blanks < command.size() && command[blanks] == QLatin1Char(' ')) {
        ++blanks;
    }
    command.remove(0, blanks);
    const qsizetype ampersand = command.indexOf(QLatin1Char('&'));
    if (ampersand >= 0) {
        command.remove(ampersand, 1);
    }
    return command;
}

std::optional<ClipMenuCommand> ClipMenuModel::commandNamed(const QString& name)
{
    for (int command = 0; command < CommandCount; ++command) {
        // The name is compared as given, so it must already be in command-string form: "Copy" or
        // "c&opy" find nothing, "copy" finds Command::Copy.
        if (commandOf(captionOf(static_cast<Command>(command))) == name) {
            return static_cast<Command>(command);
        }
    }
    return std::nullopt;
}

QString ClipMenuModel::caption(ClipMenuItem item) const
{
    return captionOf(command(item));
}

ClipMenuModel::ClipMenuModel(const ClipMenuCell& cell, bool expanded)
    : m_commands(DesignCommands)
    , m_kind(cell.kind)
{
    // Everything starts enabled; the branches below switch items off or back on.
    m_enabled.fill(true);
    const bool empty = cell.kind == ClipKind::Empty;
    const bool several = cell.selectedCount >= 2;
    // The three options items are disabled only on the hot-key and macro sheets.
    const bool optionsSheet = cell.sheet != ClipPlace::HotKeySheet && cell.sheet != ClipPlace::MacroSheet;
    // The case and plain-text pastes need one non-empty, non-picture cell with fewer than two
    // cells selected.
    const bool textPastes = !several && !empty && cell.kind != ClipKind::Picture;
    const auto enable = [this](Item item, bool enabled) { m_enabled[at(item)] = enabled; };
    const auto enableBulk = [&](bool enabled) {
        enable(Item::BulkToDocument, enabled);
        enable(Item::BulkAcross, enabled);
        enable(Item::BulkDown, enabled);
    };
    for (const Item item : {Item::UpperCase, Item::LowerCase, Item::ProperCase, Item::PlainText, Item::DosWindow}) {
        enable(item, textPastes);
    }
    enable(Item::ClipNameAndClip, !empty);
    enable(Item::OptionsGeneral, optionsSheet);
    enable(Item::OptionsView, optionsSheet);
    enable(Item::OptionsEncryption, optionsSheet);

    // Clipboard area: nothing can be pasted or created here, and Sort becomes Clear the Clipboard,
    // enabled when ClipboardCount is 0 or more, that is when the area holds a clip.
    if (cell.clipboardArea) {
        enable(Item::Paste, false);
        enable(Item::NewEncrypted, false);
        enable(Item::Cut, !empty);
        enable(Item::Copy, !empty);
        enable(Item::Delete, !empty);
        enable(Item::Edit, !empty && !several);
        enable(Item::Rename, !empty && !several);
        m_commands[at(Item::Sort)] = Command::ClearClipboard;
        enable(Item::Sort, cell.clipboardCount >= 0);
        enableBulk(several);
        if (several) {
            enable(Item::ClipNameAndClip, false);
        }
    } else if (ClipPlace::isRing(cell.sheet)) {
        // Ring sheets: items Edit through BulkDown (indices 0 to 10) are first all switched off,
        // leaving More on, and then Copy, the bulk pastes and Sort are turned back on below.
        for (std::size_t index = 0; index <= at(Item::BulkDown); ++index) {
            m_enabled[index] = false;
        }
        enable(Item::Copy, !empty);
        enableBulk(!empty && several);
        m_commands[at(Item::Sort)]
            = cell.sheet == ClipPlace::TrashSheet ? Command::ClearDeletedClips : Command::ClearHistorySheet;
        enable(Item::Sort, true);
        enable(Item::NewEncrypted, false);
    } else {
        // Library sheet: Paste only goes into an empty cell, and only when the cut/copy list holds
        // something.
        enable(Item::Paste, !cell.cutCopyListEmpty && empty);
        enable(Item::Cut, !empty);
        enable(Item::Copy, !empty);
        enable(Item::Delete, !empty);
        if (several) {
            enable(Item::Edit, false);
            // With two or more cells selected, the rename item highlights the selection and Sort
            // sorts it, so Sort keeps its design command here.
            m_commands[at(Item::Rename)] = Command::HighlightRename;
            enable(Item::Sort, true);
            enableBulk(true);
            enable(Item::ClipNameAndClip, false);
        } else {
            if (empty) {
                // An empty single cell turns Edit into New Text Clip and Rename into New Graphic
                // Clip.
                m_commands[at(Item::Edit)] = Command::NewTextClip;
                m_commands[at(Item::Rename)] = Command::NewGraphicClip;
            }
            enable(Item::Sort, false);
            enableBulk(false);
            if (cell.kind == ClipKind::Picture) {
                m_commands[at(Item::Sort)] = Command::ViewInPictureBrowser;
                enable(Item::Sort, true);
            }
        }
        // Example: an empty library cell with nothing selected gets New Date/Time Clip on Sort and
        // an enabled New Encrypted Clip, the one case that enables it; the same cell with one cell
        // selected gets both switched off.
        const bool fresh = empty && cell.selectedCount == 0;
        if (fresh) {
            m_commands[at(Item::Sort)] = Command::NewDateTimeClip;
            enable(Item::Sort, true);
        }
        enable(Item::NewEncrypted, fresh);
    }

    enable(Item::PasteAndMinimize, !several && !empty);
    enable(Item::ClipName, !several && !empty);
    // When the view already auto-minimizes, this item offers Paste without Minimize instead.
    m_commands[at(Item::PasteAndMinimize)]
        = cell.autoMinimize ? Command::PasteWithoutMinimize : Command::PasteAndMinimize;
    setExpanded(expanded);
}

void ClipMenuModel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // Only the More item's command changes here; shownCount reads m_expanded to show 12 or 24
    // positions.
    m_commands[at(Item::More)] = expanded ? Command::Less : Command::More;
}

std::optional<ClipMenuItem> ClipMenuModel::accessKeyItem(QChar key) const
{
    const QChar upper = key.toUpper();
    // Rules are tried in AccessKeys order and the first that fits wins; the key is upper-cased, so
    // 'n' and 'N' act alike. Example: N picks Edit only while its caption is "New Text Clip",
    // since "    Edit" lacks "New".
    for (const AccessKey& access : AccessKeys) {
        if (upper == QLatin1Char(access.key) && m_enabled[at(access.item)]
            && caption(access.item).contains(QLatin1String(access.text))) {
            return access.item;
        }
    }
    return std::nullopt;
}

void ClipMenuModel::disableUnbuilt()
{
    // Reads the commands the constructor chose, so it must run after construction, and it
    // overrides whatever the cell branch enabled.
    const auto disable = [this](Item item) { m_enabled[at(item)] = false; };
    // The picture editor and the picture browser come later.
    if (m_kind == ClipKind::Picture) {
        disable(Item::Edit);
    }
    // Rename carries New Graphic Clip only on an empty library cell with fewer than two cells
    // selected.
    if (command(Item::Rename) == Command::NewGraphicClip) {
        disable(Item::Rename);
    }
    if (command(Item::Sort) == Command::ViewInPictureBrowser) {
        disable(Item::Sort);
    }
}

} // namespace corvane
