/*
 * Builds a QMenuBar from a list of menu descriptions and turns each action's trigger into one
 * triggered signal that carries a command and a view number. Actions are stored by command and
 * view, and menus and submenus by title, so that lookups and the final show(model) pass can set
 * the checked, enabled and visible states. Checkable View items and checkable submenu items share
 * exclusive action groups, one per submenu name.
 */
#include "gui/menubar/MenuBar.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace corvane {

// Parented to the bar, so it is destroyed with the bar.
MenuBar::MenuBar(QMenuBar& bar, const QList<MenuBarMenu>& model)
    : QObject(&bar)
{
    for (const MenuBarMenu& entry : model) {
        // An entry with no items becomes a plain action on the bar itself, registered with view
        // -1.
        if (entry.items.isEmpty()) {
            QAction* action = bar.addAction(entry.title);
            const MenuCommand command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { emit triggered(command, -1); });
            m_actions[{command, -1}] = action;
            continue;
        }
        QMenu* menu = bar.addMenu(entry.title);
        m_menus[entry.title] = menu;
        const QString title = entry.title;
        // The opening and closing of each menu are relayed, with its title on opening.
        connect(menu, &QMenu::aboutToShow, this, [this, title] { emit menuAboutToShow(title); });
        connect(menu, &QMenu::aboutToHide, this, &MenuBar::menuClosed);
        std::map<QString, QActionGroup*> radios;
        for (const MenuBarItem& item : entry.items) {
            QMenu* target = menu;
            if (!item.submenu.isEmpty()) {
                // Submenus are looked up by name among all stored menus, so an item that names an
                // existing one adds to it instead of creating another.
                auto found = m_menus.find(item.submenu);
                if (found == m_menus.end()) {
                    found = m_menus.emplace(item.submenu, menu->addMenu(item.submenu)).first;
                }
                target = found->second;
            }
            QAction* action = addItem(*target, item);
            // The views and the planner's start choices are one choice each.
            if (item.command == MenuCommand::View || !item.submenu.isEmpty()) {
                // There is one group per submenu name within this menu, and View items outside a
                // submenu share the group under the empty name. QActionGroup is exclusive by
                // default, so checking one member unchecks the others.
                QActionGroup*& group = radios[item.submenu];
                if (!group) {
                    group = new QActionGroup(menu);
                }
                // Non-checkable items stay outside the group.
                if (item.checkable) {
                    group->addAction(action);
                }
            }
        }
    }
    // Applies the initial states from the same model.
    show(model);
}

QAction* MenuBar::addItem(QMenu& menu, const MenuBarItem& item)
{
    if (item.separatorBefore) {
        menu.addSeparator();
    }
    QAction* action = menu.addAction(item.caption);
    if (!item.shortcut.isEmpty()) {
        // The shortcut text is parsed in portable form and works only while the bar's window is
        // active.
        action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setCheckable(item.checkable);
    const MenuCommand command = item.command;
    const int view = item.view;
    connect(action, &QAction::triggered, this, [this, command, view] { emit triggered(command, view); });
    // A later item with the same command and view replaces the earlier one in the map.
    m_actions[{command, view}] = action;
    return action;
}

void MenuBar::show(const QList<MenuBarMenu>& model)
{
    for (const MenuBarMenu& entry : model) {
        if (entry.items.isEmpty()) {
            action(entry.command)->setEnabled(entry.enabled);
            continue;
        }
        for (const MenuBarItem& item : entry.items) {
            QAction* shown = action(item.command, item.view);
            shown->setChecked(item.checked);
            shown->setEnabled(item.enabled);
            shown->setVisible(item.visible);
        }
    }
}

QAction* MenuBar::action(MenuCommand command, int view) const
{
    const auto found = m_actions.find({command, view});
    // An unknown pair gives nullptr.
    return found == m_actions.end() ? nullptr : found->second;
}

QMenu* MenuBar::menu(const QString& title) const
{
    const auto found = m_menus.find(title);
    return found == m_menus.end() ? nullptr : found->second;
}

} // namespace corvane
