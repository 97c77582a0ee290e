#pragma once

#include "gui/common/FormStyle.h"
#include "gui/labelmenu/LabelMenuNavigation.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QEventLoop;

namespace corvane {

// A borderless menu of label items, as every pop-up menu of the program is: it opens at the pointer,
// highlights the item under the mouse or the keyboard position, closes as soon as the pointer leaves it,
// and returns the chosen position. Items are given in navigation order; a two-column menu shows its
// positions in columns of columnLength.
class LabelMenu : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        QString caption;
        bool enabled = true;
    };

    struct Keys
    {
        // The position an access key chooses; nothing when it chooses none.
        std::function<std::optional<int>(QChar key)> accessKey;
        // A position that does not close the menu when chosen (the clip menu's More / Less): it runs this.
        std::function<bool(int position)> keepOpen;
    };

    LabelMenu(std::vector<Item> items, int shown, int columnLength, const FormStyle& style, Keys keys);

    // Replaces the items (captions after More / Less) and how many positions show; keeps the position.
    void setItems(std::vector<Item> items, int shown);

    // Opens at the pointer with the pointer inset pixels inside the top-left corner and waits for the
    // choice: the chosen position, nothing when the menu was closed without one.
    std::optional<int> exec(QPoint cursor, int inset);

signals:
    // The menu is on screen and painted: the moment a right-click becomes visible.
    void shown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize sizeFor(int shown) const;
    // Where the item of a position is drawn, in the menu's coordinates.
    QRect itemRect(int position) const;
    int positionAt(QPoint point) const;
    void choose(int position);
    void finish(std::optional<int> result);
    void closeWhenLeft();

    std::vector<Item> m_items;
    int m_columnLength;
    int m_shown;
    Keys m_keys;
    LabelMenuNavigation m_navigation;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    QTimer m_leaveTimer;
    QEventLoop* m_loop = nullptr;
    std::optional<int> m_result;
    bool m_announced = false;
};

} // namespace corvane
