#pragma once

#include "gui/menubar/MenuBarModel.h"

#include <QObject>

#include <map>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;

namespace corvane {

// The menu bar's menus and actions, made from the model. It shows what the model says and reports
// which command was chosen; it decides nothing.
class MenuBar : public QObject
{
    Q_OBJECT

public:
    MenuBar(QMenuBar& bar, const QList<MenuBarMenu>& model);

    // Check marks, enabled states and visibility as the model says now.
    void show(const QList<MenuBarMenu>& model);
    QAction* action(MenuCommand command, int view = -1) const;
    QMenu* menu(const QString& title) const;

signals:
    void triggered(corvane::MenuCommand command, int view);
    // A menu of the bar is about to open; its title as in the model.
    void menuAboutToShow(const QString& title);
    // A menu closed: keys that closed it must not act on the cells.
    void menuClosed();

private:
    QAction* addItem(QMenu& menu, const MenuBarItem& item);

    std::map<std::pair<MenuCommand, int>, QAction*> m_actions;
    std::map<QString, QMenu*> m_menus;
};

} // namespace corvane
