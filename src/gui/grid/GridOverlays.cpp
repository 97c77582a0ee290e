/*
 * Locates the overlays drawn above the cells and resolves which one a press lands on, in a fixed
 * order of priority. It keeps copies of the metrics and geometry given at construction, so a later
 * scroll or resize is seen only by a new GridOverlays; the cell map is read by reference.
 */
#include "gui/grid/GridOverlays.h"

#include "gui/grid/SpecialViewLabels.h"

namespace corvane {

namespace {

// The clipboard area's "Off" stands on this cell, the history sheet's on library cell 0.
constexpr int CaptureOffCell = 11;

} // namespace

// The map is held by reference and must outlive this object; metrics and geometry are copied.
GridOverlays::GridOverlays(const GridMetrics& metrics, const GridGeometry& geometry, const CellMap& map)
    : m_metrics(metrics)
    , m_geometry(geometry)
    , m_map(map)
{ }

QRect GridOverlays::jumpEntryRect() const
{
    return QRect(QPoint(0, 0), m_metrics.jumpEntry);
}

QRect GridOverlays::offLabelRect(bool history) const
{
    const CellRef anchor = history ? CellRef {CellArea::Library, 0} : CellRef {CellArea::Clipboard, CaptureOffCell};
    const auto position = m_map.positionOf(anchor);
    // With no position for the anchor the rect is empty, so press never hits that label.
    if (!position) {
        return {};
    }
    const QRect cell = m_geometry.positionRect(*position);
    const QSize size = m_metrics.offLabel;
    // The label is centred across its cell and hangs down from the cell's top, so it may cover
    // neighbouring cells.
    return QRect(QPoint(cell.center().x() - size.width() / 2, cell.top()), size);
}

QRect GridOverlays::hotKeyLabelRect(int label) const
{
    const auto position = SpecialViewLabels::position(label, m_map);
    return position ? m_geometry.positionRect(*position) : QRect();
}

QRect GridOverlays::noteRect() const
{
    // The note starts in the first column and is NoteRows rows tall: with 3 rows and a rowPitch of
    // 15, it grows by 30 pixels.
    return m_geometry.positionRect({0, SpecialViewLabels::NoteFirstRow})
        .adjusted(0, 0, 0, (SpecialViewLabels::NoteRows - 1) * m_geometry.rowPitch);
}

int GridOverlays::hotKeyLabelAt(QPoint point, int viewIndex) const
{
    const auto position = m_geometry.positionAt(point);
    return position ? SpecialViewLabels::labelAt(*position, viewIndex, m_map) : -1;
}

std::optional<QRect> GridOverlays::numberLabelAt(QPoint point) const
{
    const auto position = m_geometry.positionAt(point);
    if (!position) {
        return std::nullopt;
    }
    const QRect whole = m_geometry.positionRect(*position);
    // Only the slotWidth box at the cell's left counts; a point further right in the same cell
    // gives none.
    const QRect label(whole.left(), whole.top(), m_metrics.slotWidth, m_metrics.cellHeight);
    if (!label.contains(point)) {
        return std::nullopt;
    }
    return label;
}

OverlayPress GridOverlays::press(QPoint point, Qt::MouseButton button, const OverlayState& shown) const
{
    using Target = OverlayPress::Target;
    // The jump entry sits at the viewport's top left whatever the scroll.
    if (shown.jumpEntry && jumpEntryRect().contains(point)) {
        return {Target::JumpEntry};
    }
    if (shown.captureOffLabel && offLabelRect(false).contains(point)) {
        return {Target::CaptureOffLabel};
    }
    if (shown.historyOffLabel && offLabelRect(true).contains(point)) {
        return {Target::HistoryOffLabel};
    }
    // Other buttons on the finger fall through to the labels and then to the cells.
    if (shown.bookmark && shown.bookmark->contains(point) && button == Qt::LeftButton) {
        return {Target::Bookmark};
    }
    const int label = hotKeyLabelAt(point, shown.viewIndex);
    if (label >= 0) {
        return {SpecialViewLabels::isEditable(label, shown.viewIndex) ? Target::MacroLabel : Target::HotKeyLabel,
                label};
    }
    return {};
}

} // namespace corvane
