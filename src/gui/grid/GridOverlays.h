#pragma once

#include "gui/grid/CellMap.h"
#include "gui/grid/GridGeometry.h"
#include "gui/grid/GridMetrics.h"

#include <QPoint>
#include <QRect>
#include <Qt>

#include <optional>

namespace corvane {

// Which of the things drawn over the cells are shown now.
struct OverlayState
{
    // A cell number is being typed.
    bool jumpEntry = false;
    bool captureOffLabel = false;
    bool historyOffLabel = false;
    std::optional<QRect> bookmark {};
    // Views 9 and 10 label their cells.
    int viewIndex = 0;
};

// What a press on the overlays hit; a press that hits one goes no further, to the cells below.
struct OverlayPress
{
    enum class Target {
        None,
        JumpEntry,
        CaptureOffLabel,
        HistoryOffLabel,
        Bookmark, // only the left button takes hold of the finger
        HotKeyLabel, // a label that is only read
        MacroLabel, // a macro name, edited in place
    };
    Target target = Target::None;
    int label = -1;

    bool operator==(const OverlayPress&) const = default;
};

// Where the things drawn over the cells stand in viewport pixels (the jump entry, the "Off" labels, the
// labels of views 9 and 10 and their note, a cell's number box), and which of them a press hits first
// where they overlap: the jump entry, the clipboard area's "Off", the history sheet's "Off", the bookmark
// finger, then the labels.
class GridOverlays
{
public:
    GridOverlays(const GridMetrics& metrics, const GridGeometry& geometry, const CellMap& map);

    QRect jumpEntryRect() const;
    QRect offLabelRect(bool history) const;
    // A label of views 9 and 10, null when its cell is in the first column.
    QRect hotKeyLabelRect(int label) const;
    // The note below the labels.
    QRect noteRect() const;
    // The label under a point in the view shown, -1 for none.
    int hotKeyLabelAt(QPoint point, int viewIndex) const;
    // The number box of the cell under a point.
    std::optional<QRect> numberLabelAt(QPoint point) const;

    OverlayPress press(QPoint point, Qt::MouseButton button, const OverlayState& shown) const;

private:
    GridMetrics m_metrics;
    GridGeometry m_geometry;
    const CellMap& m_map;
};

} // namespace corvane
