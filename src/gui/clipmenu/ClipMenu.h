#pragma once

#include "gui/clipmenu/ClipMenuModel.h"
#include "gui/common/FormStyle.h"
#include "gui/labelmenu/LabelMenu.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

// The clip menu on screen: the label menu filled from the model, with More / Less widening it in place.
class ClipMenu : public QObject
{
    Q_OBJECT

public:
    // expandedChanged stores the new width state (the options record) when More / Less is chosen.
    ClipMenu(ClipMenuModel model, const FormStyle& style, std::function<void(bool expanded)> expandedChanged);
    ~ClipMenu() override;

    // Opens at the pointer and returns what the chosen item does; none when closed without a choice.
    std::optional<ClipMenuCommand> exec(QPoint cursor, int inset);

signals:
    void shown();

private:
    std::vector<LabelMenu::Item> items() const;
    bool toggleWidth(int position);

    ClipMenuModel m_model;
    std::function<void(bool)> m_expandedChanged;
    std::unique_ptr<LabelMenu> m_menu;
};

} // namespace corvane
