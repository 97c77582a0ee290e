/*
 * Handles the mouse side of the grid. Press, move and release events become PointerInput and go,
 * with PointerRules, to the pointer state machine m_pointer. The action or result it returns is
 * then carried out: hover, repaint, a drag start with its auto-scroll timer, a drop, a marker
 * move, a menu or a paste. Overlay items such as labels, the jump entry and the bookmark get the
 * first claim on a press. The bookmark's own drag runs outside m_pointer, from press through move
 * to release. While enabled, the last-used pointer marks the last non-empty cell that was pressed.
 */
#include "foundation/ClipPaths.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/MacroLabels.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace corvane {

namespace {

constexpr int WheelRows = 3;

} // namespace

QPoint CellGrid::scrollOffset() const
{
    // The scroll bars count cells, columns horizontally and rows vertically, so pixels are the
    // value times the cell width or row pitch; for example, a vertical value of 4 with rowPitch 18
    // gives 72.
    return QPoint(horizontalScrollBar()->value() * m_metrics.cellWidth,
                  verticalScrollBar()->value() * m_metrics.rowPitch);
}

void CellGrid::setBookmarkPointerEnabled(bool enabled)
{
    // The bookmark is always removed first, so disabling clears it and enabling places it again.
    m_bookmark.remove();
    if (enabled) {
        if (const auto position = m_map.positionOf(CellRef {CellArea::Library, 0})) {
            // Placed beside library cell 0 with the scroll offset added, so its stored place
            // follows the content; bookmarkRect passes the offset back to rect() when reading it.
            m_bookmark.placeBeside(positionRect(*position).translated(scrollOffset()), m_metrics);
        }
    }
    viewport()->update();
}

std::optional<QRect> CellGrid::bookmarkRect() const
{
    return m_bookmark.rect(scrollOffset(), m_metrics);
}

void CellGrid::setLastUsedPointerEnabled(bool enabled)
{
    m_lastUsedPointer = enabled;
    if (!enabled) {
        // Disabling also forgets the marked cell; enabling shows nothing until a cell is pressed.
        m_pointerCell.reset();
    }
    viewport()->update();
}

void CellGrid::showLastUsedPointer(CellRef cell)
{
    // Empty cells never become the last-used cell.
    if (m_lastUsedPointer && !isEmptyCell(cell)) {
        m_pointerCell = cell;
        viewport()->update();
    }
}

PointerInput CellGrid::pointerInput(const QMouseEvent* event) const
{
    const QPoint point = event->position().toPoint();
    return PointerInput {point,
                         cellAtPoint(point),
                         event->button(),
                         event->buttons(),
                         event->modifiers(),
                         geometry().shows(point)};
}

PointerRules CellGrid::pointerRules() const
{
    PointerRules rules;
    rules.dragDistance = m_metrics.dragDistance;
    rules.ringSheet = m_model && ClipPlace::isRing(m_model->sheet);
    // A missing model or a clipboardCount below zero both count as an empty clipboard.
    rules.clipboardEmpty = !m_model || m_model->clipboardCount < 0;
    rules.arrowKeys = m_keys.method() == KeyboardMethod::ArrowKeys;
    rules.isEmpty = [this](CellRef cell) { return isEmptyCell(cell); };
    return rules;
}

void CellGrid::runOverlayPress(const OverlayPress& press, QPoint point)
{
    switch (press.target) {
    case OverlayPress::Target::None:
    case OverlayPress::Target::HotKeyLabel:
        return;
    case OverlayPress::Target::JumpEntry:
        clearJumpEntry();
        return;
    case OverlayPress::Target::CaptureOffLabel:
        emit offLabelClicked(false);
        return;
    case OverlayPress::Target::HistoryOffLabel:
        emit offLabelClicked(true);
        return;
    case OverlayPress::Target::Bookmark:
        m_bookmark.grab(point);
        return;
    case OverlayPress::Target::MacroLabel:
        m_macroLabels->edit(press.label, overlays().hotKeyLabelRect(press.label), m_metrics);
        return;
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    PointerInput input = pointerInput(event);
    const QPoint point = input.point;
    // Overlay items are tested before cells.
    const OverlayPress onOverlay = overlays().press(point, input.button, overlayState());
    if (onOverlay.target != OverlayPress::Target::None) {
        runOverlayPress(onOverlay, point);
        // m_pointer still sees the press, but with no cell, so a later move or release cannot act
        // on the cell beneath the overlay.
        input.cell = {};
        m_pointer.press(input);
        return;
    }
    // A press within the rightmost cellHeight pixels of the marked cell removes the mark; for
    // example, with a right edge of 300 and cellHeight 16, x from 284 on counts.
    if (m_pointerCell && cellRect(*m_pointerCell).contains(point)
        && point.x() >= cellRect(*m_pointerCell).right() - m_metrics.cellHeight) {
        m_pointerCell.reset();
        viewport()->update();
    }
    // Repaints only when the state machine reports that the press changed something visible.
    if (m_pointer.press(input)) {
        viewport()->update();
    }
    const CellRef cell = input.cell;
    if (!cell.isValid()) {
        return;
    }
    // Focus is taken only for a press on a cell, so the keys then reach keyPressEvent.
    setFocus();
    showLastUsedPointer(cell);
    if (cell.area == CellArea::Library) {
        // A press on a library cell closes any open macro label editor.
        m_macroLabels->closeEditor();
    }
}

void CellGrid::setPointerCursor(PointerCursor cursor)
{
    switch (cursor) {
    case PointerCursor::Unchanged:
        return;
    case PointerCursor::Move:
        viewport()->setCursor(Qt::DragMoveCursor);
        return;
    case PointerCursor::Copy:
        viewport()->setCursor(Qt::DragCopyCursor);
        return;
    case PointerCursor::Forbidden:
        viewport()->setCursor(Qt::ForbiddenCursor);
        return;
    case PointerCursor::Sweep:
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // While the bookmark is dragged, moves go only to it, bounded by the rect of the last library
    // cell in content coordinates.
    if (m_bookmark.isDragged()) {
        const QRect last = positionRect(*m_map.positionOf(CellRef {CellArea::Library, CellMap::LibraryCells - 1}))
                               .translated(scrollOffset());
        m_bookmark.dragTo(point, last, m_metrics);
        viewport()->update();
        return;
    }
    const PointerInput input = pointerInput(event);
    const PointerMove moved = m_pointer.move(input, pointerRules());
    setPointerCursor(moved.cursor);
    switch (moved.action) {
    case PointerMove::Action::Hover:
        // Buttons are shown unless the m_previewOnly callback is set and returns true for this
        // cell and these modifiers.
        hover(input.cell, !(m_previewOnly && m_previewOnly(input.cell, input.modifiers)));
        return;
    case PointerMove::Action::SelectionChanged:
        viewport()->update();
        return;
    case PointerMove::Action::DragStarted:
        clearHover();
        viewport()->update();
        // The timer drives dragTick for as long as the drag lasts.
        m_dragTimer.start();
        return;
    case PointerMove::Action::None:
    case PointerMove::Action::SweepStarted:
    case PointerMove::Action::DragOver:
        return;
    }
}

void CellGrid::dragTick()
{
    // Reads the global button and cursor state rather than events, so a release or move outside
    // the viewport is still noticed.
    const PointerTick tick = m_pointer.tick(QApplication::mouseButtons() != Qt::NoButton,
                                            viewport()->mapFromGlobal(QCursor::pos()),
                                            viewport()->size());
    if (tick.stopped) {
        m_dragTimer.stop();
        viewport()->unsetCursor();
        return;
    }
    // Scrolls by whole columns and rows; a tick with both at zero scrolls nothing.
    if (tick.columns != 0 || tick.rows != 0) {
        scrollBy(tick.columns, tick.rows);
    }
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ends a bookmark drag does nothing else.
    if (m_bookmark.release()) {
        return;
    }
    const PointerRelease released = m_pointer.release(pointerInput(event), pointerRules());
    // The release that ends a drag never also sets the marker, opens a menu or pastes.
    if (released.dragEnded) {
        m_dragTimer.stop();
        viewport()->unsetCursor();
        if (released.drop) {
            emit dropRequested(released.drop->dragged, released.drop->move, released.drop->target);
        }
        return;
    }
    // The marker moves to the number of the released cell.
    if (released.marker.isValid()) {
        setMarkerCell(m_map.numberOf(released.marker));
    }
    if (released.menu.isValid()) {
        // A right click on a cell's number is about the numbers, not the clip.
        if (const auto label = numberLabelAt(event->position().toPoint())) {
            // The colour choice opens at the label's bottom-right corner in global coordinates.
            emit cellNumberColoursRequested(viewport()->mapToGlobal(label->bottomRight()));
            return;
        }
        emit menuRequested(released.menu);
        return;
    }
    // Reached only when no menu was requested.
    if (released.selectionCleared) {
        viewport()->update();
    }
    if (released.paste.isValid()) {
        emit pasteRequested(released.paste, released.control);
    }
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CellRef cell = cellAtPoint(event->position().toPoint());
    // A double click on an empty cell closes the window; anywhere else it acts as a second press.
    if (cell.isValid() && isEmptyCell(cell)) {
        emit closeRequested();
        return;
    }
    mousePressEvent(event);
}

void CellGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        return;
    }
    // One notch is 120 units, and smaller high-resolution deltas still count as one notch; for
    // example, a delta of -240 is 2 notches, giving 6 one-row steps down.
    const int notches = std::max(1, std::abs(delta) / 120);
    for (int step = 0; step < WheelRows * notches; ++step) {
        // A negative delta scrolls down. QScrollBar clamps each step to its range, so extra steps
        // at either end do nothing.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (delta < 0 ? 1 : -1));
    }
    event->accept();
}

} // namespace corvane
