/*
 * Puts a ClipMenuModel behind a LabelMenu. The model decides captions, enabled states, how many
 * items show and which command each position runs; the menu handles display, keys and choosing.
 * Positions are translated only through ClipMenuModel::itemAt and positionOf, so items(), the
 * access-key lookup and exec agree on order. Choosing the More item keeps the menu open, flips the
 * model's expanded state, reports it through the callback and refills the same menu in place.
 */
#include "gui/clipmenu/ClipMenu.h"

namespace corvane {

ClipMenu::ClipMenu(ClipMenuModel model, const FormStyle& style, std::function<void(bool expanded)> expandedChanged)
    : m_model(std::move(model))
    , m_expandedChanged(std::move(expandedChanged))
{
    LabelMenu::Keys keys;
    // A key the model does not know gives nullopt, so the menu ignores it.
    keys.accessKey = [this](QChar key) -> std::optional<int> {
        const std::optional<ClipMenuItem> item = m_model.accessKeyItem(key);
        if (!item) {
            return std::nullopt;
        }
        return ClipMenuModel::positionOf(*item);
    };
    // Only the position whose item is More returns true and keeps the menu open; every other
    // choice closes it.
    keys.keepOpen = [this](int position) { return toggleWidth(position); };
    m_menu = std::make_unique<LabelMenu>(items(),
                                         m_model.shownCount(),
                                         ClipMenuModel::ColumnLength,
                                         style,
                                         std::move(keys));
    m_menu->setWindowTitle(QStringLiteral("Clip menu"));
    connect(m_menu.get(), &LabelMenu::shown, this, &ClipMenu::shown);
}

ClipMenu::~ClipMenu() = default;

std::vector<LabelMenu::Item> ClipMenu::items() const
{
    std::vector<LabelMenu::Item> result;
    // All ItemCount entries are always built, and the shown count passed alongside decides how
    // many appear.
    for (int position = 0; position < ClipMenuModel::ItemCount; ++position) {
        const ClipMenuItem item = ClipMenuModel::itemAt(position);
        result.push_back({m_model.caption(item), m_model.isEnabled(item)});
    }
    return result;
}

bool ClipMenu::toggleWidth(int position)
{
    if (ClipMenuModel::itemAt(position) != ClipMenuItem::More) {
        return false;
    }
    m_model.setExpanded(!m_model.isExpanded());
    if (m_expandedChanged) {
        m_expandedChanged(m_model.isExpanded());
    }
    // The menu is refilled after the flip so captions and the shown count follow the new width.
    m_menu->setItems(items(), m_model.shownCount());
    return true;
}

std::optional<ClipMenuCommand> ClipMenu::exec(QPoint cursor, int inset)
{
    const std::optional<int> position = m_menu->exec(cursor, inset);
    if (!position) {
        return std::nullopt;
    }
    return m_model.command(ClipMenuModel::itemAt(*position));
}

} // namespace corvane
