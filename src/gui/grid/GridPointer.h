#pragma once

#include "gui/grid/CellMap.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <Qt>

#include <functional>
#include <optional>

namespace corvane {

class CellSelection;

// One mouse event as the grid sees it.
struct PointerInput
{
    QPoint point;
    // The cell under the point, none off the grid.
    CellRef cell;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    // Whether the window shows the point: a cell under the scroll bars or beyond the window is hidden.
    bool shown = true;
};

// What the grid holds that the pointer's rules depend on.
struct PointerRules
{
    int dragDistance = 3;
    // Clips on the deleted clips and history sheets cannot be dragged.
    bool ringSheet = false;
    bool clipboardEmpty = false;
    bool arrowKeys = false;
    std::function<bool(CellRef)> isEmpty;
};

enum class PointerCursor { Unchanged, Move, Copy, Forbidden, Sweep };

struct PointerMove
{
    enum class Action { None, Hover, SelectionChanged, SweepStarted, DragStarted, DragOver };
    Action action = Action::None;
    PointerCursor cursor = PointerCursor::Unchanged;
};

struct PointerDrop
{
    QList<CellRef> dragged;
    bool move = true;
    int target = -1;
};

struct PointerRelease
{
    bool dragEnded = false;
    std::optional<PointerDrop> drop;
    bool selectionCleared = false;
    // Under the arrow-key method the marker goes to the clicked cell.
    CellRef marker;
    CellRef paste;
    bool control = false;
    CellRef menu;
};

struct PointerTick
{
    bool stopped = false;
    int columns = 0;
    int rows = 0;
};

// The mouse on the cells: a press remembers its cell; a move hovers, selects (Shift, or a sweep started on
// an empty cell) or starts a clip drag once the pointer has moved far enough; a release pastes, opens the
// clip menu or drops the dragged clips; a drag scrolls the window while the pointer is outside it.
class GridPointer
{
public:
    explicit GridPointer(CellSelection& selection);

    // A press on the cells; a press on anything else comes with no cell. True when the selection was cleared.
    bool press(const PointerInput& input);
    PointerMove move(const PointerInput& input, const PointerRules& rules);
    PointerRelease release(const PointerInput& input, const PointerRules& rules);
    // The drag's timer: buttonsDown is whether a mouse button is still held, cursor relative to the viewport.
    PointerTick tick(bool buttonsDown, QPoint cursor, QSize viewport);

    bool isDragging() const { return m_drag != Drag::None; }

private:
    enum class Drag { None, Clips, Sweep };

    PointerCursor startDrag(CellRef cell, Qt::MouseButton button);

    CellSelection& m_selection;
    QPoint m_pressPoint;
    CellRef m_pressCell;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Drag m_drag = Drag::None;
    bool m_dragMove = true;
    QList<CellRef> m_dragged;
    int m_sidewaysTicks = 0;
};

} // namespace corvane
