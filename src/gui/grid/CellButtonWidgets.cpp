/*
 * Keeps one QToolButton per CellButton on the grid's viewport, created on first use and then
 * reused, and shows, captions, moves or hides them for the buttons placed over the hovered cell.
 * Left clicks come out as clicked(button, Qt::LeftButton) through each button's own clicked
 * signal. Right-button presses are taken by the event filter: with Shift held they emit
 * hideRequested, otherwise sizeRequested, and a right release inside the FF button emits
 * clicked(FF, Qt::RightButton).
 */
#include "gui/grid/CellButtonWidgets.h"

#include <QColor>
#include <QMouseEvent>
#include <QToolButton>

namespace corvane {

namespace {

const QColor ButtonColour(0xE0, 0xE0, 0xE0);

// Indexed by a button's distance from Pic1, so the four entries follow the enum order from Pic1
// on.
constexpr const char* PictureTips[] = {" Format one full size ",
                                       " Format one with reduction ",
                                       " Format two full size ",
                                       " Format two with reduction "};

} // namespace

// The viewport is the parent, so this object and its buttons go away with it.
CellButtonWidgets::CellButtonWidgets(QWidget* viewport)
    : QObject(viewport)
    , m_viewport(viewport)
{ }

QToolButton* CellButtonWidgets::widget(CellButton button, const ButtonSizes& sizes)
{
    // The reference writes the new button into its slot, so each kind is created once.
    QToolButton*& widget = m_buttons[static_cast<std::size_t>(button)];
    if (!widget) {
        widget = new QToolButton(m_viewport);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setAutoRaise(false);
        // The font is 9/20 of the button height, at least 8 pixels: height 30 gives 13. It is set
        // only at creation, so later sizes change geometry but not this font.
        widget->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #606060; padding: 0px; "
                                             "font-size: %2px; }")
                                  .arg(ButtonColour.name())
                                  .arg(std::max(8, sizes.height * 9 / 20)));
        // The filter sees right-button presses and releases, which clicked() does not report.
        widget->installEventFilter(this);
        connect(widget, &QToolButton::clicked, this, [this, button] { emit clicked(button, Qt::LeftButton); });
        widget->hide();
    }
    return widget;
}

void CellButtonWidgets::caption(CellButton button, const ButtonSizes& sizes, bool arrowKeys, bool cellNumbers)
{
    QToolButton* shown = m_buttons[static_cast<std::size_t>(button)];
    shown->setText(buttonCaption(button, sizes.oneLetter, arrowKeys));
    // Buttons from Pic1 on are the picture buttons and get tooltips from PictureTips.
    if (button >= CellButton::Pic1) {
        const int index = static_cast<int>(button) - static_cast<int>(CellButton::Pic1);
        shown->setToolTip(QString::fromLatin1(PictureTips[index]));
        // The digits belong to the jump to a cell number while the numbers are shown.
        if (cellNumbers) {
            // Example: the third picture button, index 2, shows c.
            shown->setText(QString(QChar(u'a' + index)));
        }
    }
}

void CellButtonWidgets::show(const std::vector<PlacedButton>& placed,
                             const ButtonSizes& sizes,
                             bool arrowKeys,
                             bool cellNumbers)
{
    for (const PlacedButton& button : placed) {
        // widget() creates a missing button before caption() reads its slot.
        QToolButton* shown = widget(button.button, sizes);
        caption(button.button, sizes, arrowKeys, cellNumbers);
        shown->setGeometry(button.rect);
        shown->show();
        // Raised so the button lies above the viewport's other children.
        shown->raise();
    }
}

void CellButtonWidgets::hideAll()
{
    for (QToolButton* button : m_buttons) {
        if (button) {
            button->hide();
            // setDown(false) clears a pressed look from a press whose release never arrived.
            button->setDown(false);
        }
    }
}

void CellButtonWidgets::recaption(const ButtonSizes& sizes, bool arrowKeys, bool cellNumbers)
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // Only created buttons are captioned, since caption() uses the slot as it stands.
        if (m_buttons[i]) {
            caption(static_cast<CellButton>(i), sizes, arrowKeys, cellNumbers);
        }
    }
}

void CellButtonWidgets::moveBy(QPoint delta)
{
    // Every created button shifts, shown or hidden.
    for (QToolButton* button : m_buttons) {
        if (button) {
            button->move(button->pos() + delta);
        }
    }
}

std::optional<CellButton> CellButtonWidgets::buttonOf(const QObject* widget) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i] && m_buttons[i] == widget) {
            return static_cast<CellButton>(i);
        }
    }
    return std::nullopt;
}

bool CellButtonWidgets::eventFilter(QObject* watched, QEvent* event)
{
    const auto button = buttonOf(watched);
    // Other widgets and other events go on as usual.
    if (!button || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)) {
        return QObject::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (mouse->modifiers().testFlag(Qt::ShiftModifier)) {
            emit hideRequested();
        } else {
            emit sizeRequested();
        }
        // The press is consumed, so the tool button never goes down.
        return true;
    }
    // A release outside the button does nothing.
    if (*button == CellButton::FF
        && m_buttons[static_cast<std::size_t>(*button)]->rect().contains(mouse->position().toPoint())) {
        // The position is in the button's own coordinates and is checked against its rect; only FF
        // reacts to a right release.
        emit clicked(CellButton::FF, Qt::RightButton);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
