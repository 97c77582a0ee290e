/*
 * Handles the keyboard side of the grid. A press or release is passed to the key handler m_keys
 * together with a snapshot of grid state from keyContext. The handler answers with a list of
 * intents, and runKeyIntents carries them out in order. The handler also holds the keyboard
 * method, the marker cell, the paste letters and the jump entry; the setters here forward to it
 * and repaint. m_keysDown records presses seen while the grid had focus, so that a release without
 * a matching press is ignored.
 */
#include "gui/grid/CellButtonWidgets.h"
#include "gui/grid/CellGrid.h"

#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>

namespace corvane {

void CellGrid::setKeyboardMethod(int method, bool cellNumbers)
{
    // Cell numbers stay off in the hot-key view whatever the caller passes.
    m_keys.setMethod(method, cellNumbers && m_viewIndex != ViewRecord::HotKeyView);
    m_buttonWidgets->recaption(buttonSizes(), method == KeyboardMethod::ArrowKeys, m_keys.cellNumbers());
    viewport()->update();
}

void CellGrid::setMarkerCell(int number)
{
    m_keys.setMarkerCell(number);
    viewport()->update();
}

bool CellGrid::placePasteLetters()
{
    const bool placed = m_keys.placeLetters(scrollState());
    viewport()->update();
    return placed;
}

void CellGrid::clearPasteLetters()
{
    m_keys.clearLetters();
    viewport()->update();
}

std::optional<CellRef> CellGrid::letterCell(int letter) const
{
    // The handler turns the letter into a cell number and the map turns that number into a cell;
    // numbers outside 1..558 yield nothing.
    return m_map.cellAt(m_keys.letters().numberOf(letter));
}

void CellGrid::keepKeyboardAidsInView()
{
    const AidsInView changed = m_keys.keepAidsInView(scrollState());
    // Repaints only when a letter or the marker actually moved.
    if (changed.lettersMoved || changed.markerMoved) {
        viewport()->update();
    }
}

void CellGrid::noteMenuUsed()
{
    m_keys.noteMenuUsed();
}

void CellGrid::clearJumpEntry()
{
    m_keys.clearJump();
    viewport()->update();
}

void CellGrid::showMarker()
{
    const int marker = m_keys.markerCell();
    GridScroll scroll = scrollState();
    // scrollToMarker adjusts the local copy of the scroll state, and the scroll bars are then set
    // from it.
    scrollToMarker(marker, scroll);
    horizontalScrollBar()->setValue(scroll.hScroll);
    verticalScrollBar()->setValue(scroll.vScroll);
    viewport()->update();
    const auto cell = m_map.cellAt(marker);
    const auto position = CellMap::positionOf(marker);
    // A marker with no cell or position still scrolls and repaints, but moves no pointer and
    // hovers nothing.
    if (!cell || !position) {
        return;
    }
    const QRect rect = positionRect(*position);
    // Moves the mouse pointer to markerMouseInset pixels inside the marker cell's left edge, at
    // its vertical centre, so the mouse and the hover agree with the marker.
    QCursor::setPos(viewport()->mapToGlobal(QPoint(rect.left() + m_metrics.markerMouseInset, rect.center().y())));
    hover(*cell, true);
}

KeyContext CellGrid::keyContext() const
{
    KeyContext context;
    context.scroll = scrollState();
    const CellRef hovered = m_overlay.hovered();
    // An empty hovered cell is reported as no hover, so key actions never reach an empty cell
    // through the hover.
    context.hovered = hovered.isValid() && !isEmptyCell(hovered) ? hovered : CellRef {};
    context.minimized = window() && window()->isMinimized();
    context.specialView = ViewRecord::isSpecialView(m_viewIndex);
    // The lambda captures this, so the context must not be used after the grid is gone.
    context.buttonShown = [this](CellButton button) { return isButtonShown(button); };
    return context;
}

// Intents run in list order, so a Scroll placed before ShowMarker has already taken effect when
// the marker is shown.
void CellGrid::runKeyIntents(const std::vector<KeyIntent>& intents)
{
    for (const KeyIntent& intent : intents) {
        switch (intent.kind) {
        case KeyIntent::Kind::Repaint:
            viewport()->update();
            break;
        case KeyIntent::Kind::Scroll:
            setScrollPositions(intent.hScroll, intent.vScroll);
            break;
        case KeyIntent::Kind::ShowMarker:
            showMarker();
            break;
        case KeyIntent::Kind::HideButtons:
            hideCellButtons();
            break;
        case KeyIntent::Kind::SizeButtons:
            emit sizeButtonsRequested();
            break;
        case KeyIntent::Kind::ClickButton:
            // clickButton ignores a button the overlay does not show.
            clickButton(intent.button);
            break;
        case KeyIntent::Kind::Paste:
            emit pasteRequested(intent.cell, intent.control);
            break;
        case KeyIntent::Kind::Menu:
            emit menuRequested(intent.cell);
            break;
        case KeyIntent::Kind::PasteAsText:
            // Hovers without buttons first, so the overlay's hovered cell is intent.cell when the
            // Txt click is emitted.
            hover(intent.cell, false);
            emit buttonClicked(CellButton::Txt, Qt::LeftButton, intent.cell);
            break;
        case KeyIntent::Kind::Sheet:
            emit sheetRequested(intent.sheet);
            break;
        case KeyIntent::Kind::Minimize:
            emit minimizeRequested();
            break;
        case KeyIntent::Kind::Find:
            emit findRequested();
            break;
        case KeyIntent::Kind::CellNumberColours:
            // A null point, unlike the mouse path, which passes the position of the number label
            // that was clicked.
            emit cellNumberColoursRequested(QPoint());
            break;
        }
    }
}

void CellGrid::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeats are not recorded, but they still reach the handler with their repeat flag set.
    if (!event->isAutoRepeat()) {
        m_keysDown.insert(event->key());
    }
    runKeyIntents(m_keys.keyDown({event->key(), event->modifiers(), event->isAutoRepeat()}, keyContext()));
    event->accept();
}

void CellGrid::keyReleaseEvent(QKeyEvent* event)
{
    // A non-repeating release whose press was not recorded here, such as a key already held when
    // focus arrived, is dropped; auto-repeat releases always pass.
    if (!event->isAutoRepeat() && !m_keysDown.remove(event->key())) {
        return;
    }
    runKeyIntents(m_keys.keyUp({event->key(), event->modifiers(), event->isAutoRepeat()}, keyContext()));
}

void CellGrid::focusOutEvent(QFocusEvent* event)
{
    // Held keys are forgotten, because their releases will go to another widget.
    m_keysDown.clear();
    QAbstractScrollArea::focusOutEvent(event);
}

} // namespace corvane
