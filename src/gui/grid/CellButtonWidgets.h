#pragma once

#include "gui/grid/CellButtons.h"

#include <QObject>

#include <array>
#include <optional>
#include <vector>

class QToolButton;
class QWidget;

namespace corvane {

// The buttons over the hovered cell as widgets on the grid's viewport. A left click presses a button; a
// right press asks to toggle the caption size, or with Shift to hide the buttons; a right click on FF is
// FF's own right-button action.
class CellButtonWidgets : public QObject
{
    Q_OBJECT

public:
    explicit CellButtonWidgets(QWidget* viewport);

    // Shows the buttons where the overlay laid them, with the captions the sizes and method call for.
    void show(const std::vector<PlacedButton>& placed, const ButtonSizes& sizes, bool arrowKeys, bool cellNumbers);
    void hideAll();
    // Captions the buttons made so far anew.
    void recaption(const ButtonSizes& sizes, bool arrowKeys, bool cellNumbers);
    // Keeps the buttons on their cell while the grid scrolls.
    void moveBy(QPoint delta);

signals:
    void clicked(corvane::CellButton button, Qt::MouseButton mouseButton);
    void sizeRequested();
    void hideRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* widget(CellButton button, const ButtonSizes& sizes);
    void caption(CellButton button, const ButtonSizes& sizes, bool arrowKeys, bool cellNumbers);
    std::optional<CellButton> buttonOf(const QObject* widget) const;

    QWidget* m_viewport;
    std::array<QToolButton*, 14> m_buttons {};
};

} // namespace corvane
