/*
 * Drives the grid's hover state. A pointer or keyboard move reaches hover, which asks the overlay
 * how to treat the cell. hover then emits a preview request and, for a plain cell, lays out and
 * shows that cell's buttons. The overlay holds the hovered cell and the laid-out buttons, and
 * m_buttonWidgets displays them, so hideCellButtons always clears both together. Clicks reach
 * clickButton, which fires only for a button the overlay reports as shown. Viewport tooltips are
 * answered here only for the bookmark.
 */
#include "capture/SpecialButtons.h"
#include "gui/grid/CellButtonWidgets.h"
#include "gui/grid/CellGrid.h"

#include <QHelpEvent>
#include <QToolTip>

namespace corvane {

namespace {

const QString BookmarkTip = QStringLiteral(" Book Mark  -  Drag to move ");

} // namespace

void CellGrid::hover(CellRef cell, bool withButtons)
{
    // Read before hover() replaces the hovered cell, so the Area case knows whether an old
    // highlight needs a repaint.
    const bool wasHovered = m_overlay.hovered().isValid();
    // The overlay decides from the cell, whether it is empty and whether it is selected; None
    // means there is nothing to change.
    switch (m_overlay.hover(cell, isEmptyCell(cell), m_selection.contains(cell))) {
    case ButtonOverlay::Hover::None:
        return;
    case ButtonOverlay::Hover::Area:
        hideCellButtons();
        if (wasHovered) {
            viewport()->update();
        }
        // In the Area case the preview is of the overlay's hovered cell, which can differ from the
        // cell passed in.
        emit previewRequested(m_overlay.hovered());
        return;
    case ButtonOverlay::Hover::Selected:
        hideCellButtons();
        emit previewRequested(cell);
        return;
    case ButtonOverlay::Hover::Cell:
        hideCellButtons();
        emit previewRequested(cell);
        // With withButtons false the cell is still previewed and repainted but keeps no buttons;
        // keyboard paste-as-text relies on that.
        if (withButtons) {
            placeButtons(cell);
        }
        viewport()->update();
        return;
    }
}

void CellGrid::clearHover()
{
    if (m_overlay.hovered().isValid()) {
        viewport()->update();
    }
    m_overlay.clear();
    hideCellButtons();
}

void CellGrid::hideCellButtons()
{
    m_buttonWidgets->hideAll();
    m_overlay.hideButtons();
}

ButtonSizes CellGrid::buttonSizes() const
{
    ButtonSizes sizes = m_metrics.buttons;
    sizes.oneLetter = m_oneLetterButtons;
    return sizes;
}

void CellGrid::placeButtons(CellRef cell)
{
    // Old buttons are hidden first, so a missing query leaves none shown.
    hideCellButtons();
    if (!m_query) {
        return;
    }
    const ClipQuery query = m_query(cell);
    // Pictures get no special-button choice, and the query's choice callback is called only when
    // it is set.
    const SpecialButtonChoice choice = query.choice && !query.clip.picture ? query.choice() : SpecialButtonChoice {};
    const QRect rect = cellRect(cell);
    const auto position = m_map.positionOf(cell);
    // The horizontal offset between the cell's drawn rect and its grid position's rect, or 0 when
    // the cell has no position; the button layout uses it.
    const int shiftedBy = position ? rect.left() - positionRect(*position).left() : 0;
    const ButtonSizes sizes = buttonSizes();
    m_overlay.setButtons(layOutCellButtons(rect, query.clip, choice, m_view, sizes, viewport()->height(), shiftedBy));
    m_buttonWidgets->show(m_overlay.buttons(),
                          sizes,
                          m_keys.method() == KeyboardMethod::ArrowKeys,
                          m_keys.cellNumbers());
}

void CellGrid::setOneLetterButtons(bool oneLetter)
{
    m_oneLetterButtons = oneLetter;
    const CellRef hovered = m_overlay.hovered();
    // Captions follow one-letter mode even with nothing hovered; buttons are laid out again only
    // for a hovered cell, since their sizes may change.
    m_buttonWidgets->recaption(buttonSizes(), m_keys.method() == KeyboardMethod::ArrowKeys, m_keys.cellNumbers());
    if (hovered.isValid()) {
        placeButtons(hovered);
    }
}

bool CellGrid::isButtonShown(CellButton button) const
{
    return m_overlay.isShown(button);
}

bool CellGrid::clickButton(CellButton button, Qt::MouseButton mouseButton)
{
    if (!isButtonShown(button)) {
        return false;
    }
    // Carries the hovered cell, so the receiver acts on the cell whose buttons were shown.
    emit buttonClicked(button, mouseButton, m_overlay.hovered());
    return true;
}

bool CellGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto bookmark = bookmarkRect();
        if (bookmark && bookmark->contains(help->pos())) {
            QToolTip::showText(help->globalPos(), BookmarkTip, viewport());
        } else {
            QToolTip::hideText();
        }
        // Every tooltip event is consumed here, so the base class never shows one for the
        // viewport.
        return true;
    }
    if (event->type() == QEvent::Leave) {
        // The overlay learns the pointer left, and the event still goes on to the base class.
        m_overlay.pointerLeft();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace corvane
