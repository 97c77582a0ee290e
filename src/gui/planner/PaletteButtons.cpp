/*
 * Shows the cell palette as a grid of checkable colour buttons, exactly one of them chosen, with
 * its index kept in m_chosen. A click, or Enter, Return or Space, chooses a button. The arrow keys
 * move the focus within the grid, and Home and End are passed on as signals. One event filter on
 * every button handles these keys and marks the focused button with FocusMark text.
 */
#include "gui/planner/PaletteButtons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace corvane {

namespace {
const QString FocusMark = QStringLiteral("[?]");
}

PaletteButtons::PaletteButtons(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (int i = 0; i < CellPalette::Size; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("ColorOption%1").arg(i));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setMinimumSize(34, 22);
        const QColor colour(CellPalette::toRgb(CellPalette::colours()[static_cast<std::size_t>(i)]));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #808080; }"
                                             "QPushButton:checked { border: 3px solid #000080; }")
                                  .arg(colour.name()));
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        // Buttons fill the grid row by row: index i sits in row i / Columns and column i %
        // Columns.
        layout->addWidget(button, i / Columns, i % Columns);
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
    // Starts with the first colour chosen, so m_chosen always names a button.
    choose(0);
}

ColorRef PaletteButtons::colour() const
{
    return CellPalette::colours()[static_cast<std::size_t>(m_chosen)];
}

void PaletteButtons::setColour(ColorRef colour)
{
    const auto& colours = CellPalette::colours();
    const auto found = std::find(colours.begin(), colours.end(), colour);
    // A colour that is not in the palette falls back to the first one.
    choose(found == colours.end() ? 0 : static_cast<int>(found - colours.begin()));
}

void PaletteButtons::focusChosen()
{
    button(m_chosen)->setFocus();
}

void PaletteButtons::choose(int index)
{
    m_chosen = index;
    for (int i = 0; i < CellPalette::Size; ++i) {
        // Every button is reset, so a click that toggled the chosen button off leaves it checked
        // again.
        button(i)->setChecked(i == index);
    }
}

void PaletteButtons::showFocus()
{
    for (QPushButton* each : m_buttons) {
        // Only the focused button carries the mark; every other button is cleared on each focus
        // change.
        each->setText(each->hasFocus() ? FocusMark : QString());
    }
}

bool PaletteButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        showFocus();
        // Returning false lets the button still handle its own focus event.
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int index = static_cast<int>(std::find(m_buttons.begin(), m_buttons.end(), watched) - m_buttons.begin());
    // The watched object is not one of the buttons, so the event passes through.
    if (index >= CellPalette::Size) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    int target = index;
    switch (key->key()) {
    case Qt::Key_Left:
        // At the edge of a row or column the focus stays where it is. Down also stays put when the
        // row below has no button in that column.
        target = index % Columns > 0 ? index - 1 : index;
        break;
    case Qt::Key_Right:
        target = index % Columns < Columns - 1 ? index + 1 : index;
        break;
    case Qt::Key_Up:
        target = index >= Columns ? index - Columns : index;
        break;
    case Qt::Key_Down:
        target = index + Columns < CellPalette::Size ? index + Columns : index;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        choose(index);
        // Consumed so the button does not also act on the key itself.
        return true;
    case Qt::Key_Home:
        emit homePressed();
        return true;
    case Qt::Key_End:
        emit endPressed();
        return true;
    default:
        return false;
    }
    button(target)->setFocus();
    return true;
}

} // namespace corvane
