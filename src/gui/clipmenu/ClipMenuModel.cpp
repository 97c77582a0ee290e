#include "gui/clipmenu/ClipMenuModel.h"

#include "foundation/ClipPaths.h"

namespace corvane {

namespace {

using Item = ClipMenuItem;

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

const std::array<QString, ClipMenuModel::ItemCount> DesignCaptions {
    QStringLiteral("    Edit"),
    QStringLiteral("    Cut"),
    QStringLiteral("    C&opy"),
    QStringLiteral("    Paste"),
    QStringLiteral("    Delete"),
    QStringLiteral("    Select &All"),
    QStringLiteral("    Rename / Highlight"),
    QStringLiteral("    Sort A to Z"),
    QStringLiteral("    Bulk Paste to Document"),
    QStringLiteral("    B&ulk Paste to Cells Across"),
    QStringLiteral("    Bul&k Paste to Cells Down"),
    QStringLiteral("    More  ---->"),
    QStringLiteral("    New Encrypted Clip"),
    QStringLiteral("    Paste in Upper Case"),
    QStringLiteral("    Paste in Lower Case"),
    QStringLiteral("    Paste in Proper Case"),
    QStringLiteral("    Paste Plain Text"),
    QStringLiteral("    Paste to DOS Window"),
    QStringLiteral("    Paste and Minimize"),
    QStringLiteral("    Paste Clip Name and Clip"),
    QStringLiteral("    Options General"),
    QStringLiteral("    Options This View"),
    QStringLiteral("    Options Encryption"),
    QStringLiteral("    Paste Clip Name"),
};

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

constexpr std::size_t at(Item item)
{
    return static_cast<std::size_t>(item);
}

} // namespace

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
    return -1;
}

QString ClipMenuModel::commandOf(const QString& caption)
{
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

ClipMenuModel::ClipMenuModel(const ClipMenuCell& cell, bool expanded)
    : m_captions(DesignCaptions)
    , m_kind(cell.kind)
{
    m_enabled.fill(true);
    const bool empty = cell.kind == ClipKind::Empty;
    const bool several = cell.selectedCount >= 2;
    const bool optionsSheet = cell.sheet != ClipPlace::HotKeySheet && cell.sheet != ClipPlace::MacroSheet;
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

    if (cell.clipboardArea) {
        enable(Item::Paste, false);
        enable(Item::NewEncrypted, false);
        enable(Item::Cut, !empty);
        enable(Item::Copy, !empty);
        enable(Item::Delete, !empty);
        enable(Item::Edit, !empty && !several);
        enable(Item::Rename, !empty && !several);
        m_captions[at(Item::Sort)] = QStringLiteral("    C&lear the Clipboard");
        enable(Item::Sort, cell.clipboardCount >= 0);
        enableBulk(several);
        if (several) {
            enable(Item::ClipNameAndClip, false);
        }
    } else if (ClipPlace::isRing(cell.sheet)) {
        for (std::size_t index = 0; index <= at(Item::BulkDown); ++index) {
            m_enabled[index] = false;
        }
        enable(Item::Copy, !empty);
        enableBulk(!empty && several);
        m_captions[at(Item::Sort)] = cell.sheet == ClipPlace::TrashSheet ? QStringLiteral("    Clear &Deleted Clips")
                                                                         : QStringLiteral("    Clear &History Sheet");
        enable(Item::Sort, true);
        enable(Item::NewEncrypted, false);
    } else {
        enable(Item::Paste, !cell.cutCopyListEmpty && empty);
        enable(Item::Cut, !empty);
        enable(Item::Copy, !empty);
        enable(Item::Delete, !empty);
        if (several) {
            enable(Item::Edit, false);
            m_captions[at(Item::Rename)] = QStringLiteral("    Highlight / &Rename");
            enable(Item::Sort, true);
            enableBulk(true);
            enable(Item::ClipNameAndClip, false);
        } else {
            if (empty) {
                m_captions[at(Item::Edit)] = QStringLiteral("    New Text Clip");
                m_captions[at(Item::Rename)] = QStringLiteral("    New &Graphic Clip");
            }
            enable(Item::Sort, false);
            enableBulk(false);
            if (cell.kind == ClipKind::Picture) {
                m_captions[at(Item::Sort)] = QStringLiteral("    View in Picture Browser");
                enable(Item::Sort, true);
            }
        }
        const bool fresh = empty && cell.selectedCount == 0;
        if (fresh) {
            m_captions[at(Item::Sort)] = QStringLiteral("    New Date/&Time Clip");
            enable(Item::Sort, true);
        }
        enable(Item::NewEncrypted, fresh);
    }

    enable(Item::PasteAndMinimize, !several && !empty);
    enable(Item::ClipName, !several && !empty);
    m_captions[at(Item::PasteAndMinimize)]
        = cell.autoMinimize ? QStringLiteral("    Paste without Minimize") : QStringLiteral("    Paste and Minimize");
    setExpanded(expanded);
}

void ClipMenuModel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_captions[at(Item::More)] = expanded ? QStringLiteral("    <----  Less") : QStringLiteral("    More  ---->");
}

std::optional<ClipMenuItem> ClipMenuModel::accessKeyItem(QChar key) const
{
    const QChar upper = key.toUpper();
    for (const AccessKey& access : AccessKeys) {
        if (upper == QLatin1Char(access.key) && m_enabled[at(access.item)]
            && m_captions[at(access.item)].contains(QLatin1String(access.text))) {
            return access.item;
        }
    }
    return std::nullopt;
}

void ClipMenuModel::disableUnbuilt()
{
    const auto disable = [this](Item item) { m_enabled[at(item)] = false; };
    // The picture editor and the picture browser come later.
    if (m_kind == ClipKind::Picture) {
        disable(Item::Edit);
    }
    if (caption(Item::Rename) == QStringLiteral("    New &Graphic Clip")) {
        disable(Item::Rename);
    }
    if (caption(Item::Sort) == QStringLiteral("    View in Picture Browser")) {
        disable(Item::Sort);
    }
}

} // namespace corvane
