/*
 * Paints an exposed region of the grid from a GridPaintState: the background first, then each
 * visible cell that touches the region, then the overlays on top. Each cell is laid out left to
 * right as an optional number slot, an optional paste letter box and the caption area. The caption
 * area's colour comes from the selection, the hover and the sheet model, in that order. Overlay
 * positions come from a GridOverlays built on the same geometry as the cells, so the overlays and
 * the cells scroll together.
 */
#include "gui/grid/GridPainter.h"

#include "foundation/ViewRecord.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/grid/SpecialViewLabels.h"
#include "gui/options/CellNumberColours.h"

#include <QPainter>

#include <algorithm>

namespace corvane {

namespace {

// Colours are stored with red in the lowest byte.
QColor colorRefColour(unsigned value)
{
    return QColor(static_cast<int>(value & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

const QColor BackgroundColour = colorRefColour(0xFEECDD);
const QColor HoverColour = colorRefColour(0xFEECDD);
const QColor BorderColour(96, 96, 96);
const QColor OffLabelColour = colorRefColour(0xC0C0FF);
const QColor HotKeyLabelColour = colorRefColour(0xC0E0FF);
const QColor JumpColour = colorRefColour(0x00FFFF);
const QColor ButtonColour = colorRefColour(0xE0E0E0);
const QColor PointerColour(0, 90, 200);
const QColor BookmarkColour(200, 60, 0);
constexpr int MarkerBorder = 3;
const QString OffText = QStringLiteral("    Off     Click for On");
const QString HotKeyNote = QStringLiteral("These clips are only activated when you switch back to another view.");

} // namespace

// The overlay helper copies the shown geometry, so the painter must be built after the state's
// scroll and viewport are final.
GridPainter::GridPainter(QPainter& painter, const GridPaintState& state)
    : m_painter(painter)
    , m_state(state)
    , m_overlays(state.metrics, state.shown, state.map)
{ }

void GridPainter::paint(const QRect& exposed)
{
    m_painter.fillRect(exposed, BackgroundColour);
    const GridGeometry& shown = m_state.shown;
    // One column and one row beyond those that fit whole are included to cover a partly shown
    // edge, capped at the grid: a viewport 500 wide with cellWidth 152 and hScroll 2 gives columns
    // 2 to 6.
    const int lastColumn = std::min(CellMap::Columns - 1, shown.hScroll + shown.viewport.width() / shown.cellWidth + 1);
    const int lastRow = std::min(CellMap::Rows - 1, shown.vScroll + shown.viewport.height() / shown.rowPitch + 1);
    for (int column = shown.hScroll; column <= lastColumn; ++column) {
        for (int row = shown.vScroll; row <= lastRow; ++row) {
            const QRect whole = shown.positionRect({column, row});
            // Cells are numbered down each column from 1, so column c, row r is cell c * Rows + r
            // + 1. Cells outside the exposed rect are skipped.
            if (whole.intersects(exposed)) {
                paintCell(column * CellMap::Rows + row + 1, whole);
            }
        }
    }
    // The overlays come last so that they cover the cells.
    paintOverlays();
}

QColor GridPainter::cellColour(CellRef cell) const
{
    // Selection wins over hover, and hover wins over stored colours; without a model, the default
    // colour for the area is used.
    if (m_state.selection.contains(cell)) {
        return m_state.palette.color(QPalette::Highlight);
    }
    if (cell == m_state.hovered) {
        return HoverColour;
    }
    const SheetModel* model = m_state.model;
    if (!model) {
        return cell.area == CellArea::Clipboard ? QColor(SheetModel::ClipboardDefaultColour)
                                                : QColor(SheetModel::SheetDefaultColour);
    }
    // cell.index indexes the model's vectors directly and must lie within them.
    if (cell.area == CellArea::Clipboard) {
        return QColor(
            model->clipboard[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::ClipboardDefaultColour));
    }
    // The library's gap cell is always black.
    if (cell.index == model->gapCell) {
        return Qt::black;
    }
    return QColor(model->library[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::SheetDefaultColour));
}

void GridPainter::paintCell(int number, const QRect& whole)
{
    const auto cell = m_state.map.cellAt(number);
    if (!cell) {
        return;
    }
    const GridMetrics& metrics = m_state.metrics;
    int left = whole.left();
    if (m_state.cellNumbers) {
        const QRect slot(left, whole.top(), metrics.slotWidth, metrics.cellHeight);
        drawBox(slot, Qt::white);
        m_painter.save();
        QFont font = m_painter.font();
        font.setBold(CellNumberColours::bold(m_state.numberColours));
        m_painter.setFont(font);
        m_painter.setPen(CellNumberColours::colour(m_state.numberColours));
        // Numbers are padded to three digits, so cell 7 shows 007.
        m_painter.drawText(slot, Qt::AlignCenter, QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
        m_painter.restore();
        // The next box starts on the slot's last pixel, so the two share a border line.
        left += metrics.slotWidth - 1;
    }
    const int letter = m_state.letters.letterOn(number);
    // letterOn gives a negative value where no letter is placed.
    if (letter >= 0) {
        const QRect box(left, whole.top(), metrics.letterWidth, metrics.cellHeight);
        drawBox(box, ButtonColour);
        m_painter.setPen(Qt::black);
        drawBoldText(box, Qt::AlignCenter, letterCaption(letter).trimmed());
        left += metrics.letterWidth;
    }
    // The caption area takes what is left, up to the cell's right edge.
    const QRect rect(left, whole.top(), whole.right() + 1 - left, metrics.cellHeight);
    drawBox(rect, cellColour(*cell));
    const QString caption = m_state.caption(*cell);
    if (!caption.isEmpty()) {
        m_painter.setPen(m_state.selection.contains(*cell) ? m_state.palette.color(QPalette::HighlightedText)
                                                           : QColor(Qt::black));
        // The text is inset 2 pixels on the left and 1 on the right, and is kept to one line.
        m_painter.drawText(rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
}

void GridPainter::drawBox(const QRect& rect, const QColor& fill)
{
    m_painter.fillRect(rect, fill);
    m_painter.setPen(BorderColour);
    // The outline is drawn one pixel smaller so that, with a one-pixel pen, it stays inside the
    // filled rect.
    m_painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void GridPainter::drawBoldText(const QRect& rect, int flags, const QString& text)
{
    QFont bold = m_painter.font();
    bold.setBold(true);
    // Saving and restoring keeps the bold font from reaching later text.
    m_painter.save();
    m_painter.setFont(bold);
    m_painter.drawText(rect, flags, text);
    m_painter.restore();
}

void GridPainter::paintLabel(const QRect& rect, const QString& text, int flags)
{
    drawBox(rect, HotKeyLabelColour);
    m_painter.setPen(Qt::black);
    m_painter.drawText(rect.adjusted(3, 0, -2, 0), flags, text);
}

void GridPainter::paintHotKeyLabels()
{
    const int rowPitch = m_state.shown.rowPitch;
    const QRect note = m_overlays.noteRect();
    drawBox(note, HotKeyLabelColour);
    m_painter.setPen(Qt::black);
    // The heading sits on the note's first row, and the wrapped text starts one rowPitch lower.
    drawBoldText(note.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Note"));
    m_painter.drawText(note.adjusted(4, rowPitch + 2, -4, -2),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       HotKeyNote);
    const int viewIndex = m_state.overlays.viewIndex;
    const QRect window(QPoint(0, 0), m_state.shown.viewport);
    for (int label = 0; label < SpecialViewLabels::Count; ++label) {
        const QRect rect = m_overlays.hotKeyLabelRect(label);
        // Labels in the first column come back null, and these and labels outside the window are
        // skipped.
        if (rect.isNull() || !rect.intersects(window)) {
            continue;
        }
        paintLabel(rect,
                   SpecialViewLabels::text(label, viewIndex, m_state.macroNames),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        // A heading gets a second label reading Clip in the next column.
        if (SpecialViewLabels::isHeading(label, viewIndex)) {
            paintLabel(rect.translated(m_state.shown.cellWidth, 0),
                       QStringLiteral("Clip"),
                       Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

void GridPainter::paintOffLabel(bool history)
{
    const QRect rect = m_overlays.offLabelRect(history);
    drawBox(rect, OffLabelColour);
    m_painter.setPen(Qt::black);
    m_painter.drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, OffText.trimmed());
}

void GridPainter::paintJumpEntry()
{
    const QRect jump = m_overlays.jumpEntryRect();
    m_painter.fillRect(jump, JumpColour);
    m_painter.setPen(Qt::black);
    m_painter.drawRect(jump.adjusted(0, 0, -1, -1));
    QFont big = m_painter.font();
    // The typed digits fill two thirds of the box height: a 30-pixel box gives a 20-pixel font.
    big.setPixelSize(jump.height() * 2 / 3);
    big.setBold(true);
    m_painter.save();
    m_painter.setFont(big);
    m_painter.drawText(jump, Qt::AlignCenter, m_state.jumpEntry);
    m_painter.restore();
}

void GridPainter::paintOverlays()
{
    const OverlayState& shown = m_state.overlays;
    if (ViewRecord::isSpecialView(shown.viewIndex)) {
        paintHotKeyLabels();
    }
    if (m_state.lastUsed) {
        paintFinger(*m_state.lastUsed, PointerColour);
    }
    if (shown.bookmark) {
        paintFinger(*shown.bookmark, BookmarkColour);
    }
    // The marker frame uses a three-pixel mitred pen, inset so that its thickness stays within the
    // cell rect.
    if (m_state.marker) {
        if (const auto position = CellMap::positionOf(*m_state.marker)) {
            const QRect marker = m_state.shown.positionRect(*position);
            QPen pen(Qt::black);
            pen.setWidth(MarkerBorder);
            pen.setJoinStyle(Qt::MiterJoin);
            m_painter.setPen(pen);
            m_painter.drawRect(marker.adjusted(1, 1, -2, -2));
        }
    }
    // The Off labels and the jump entry are drawn after the fingers and the marker, so they cover
    // them.
    if (shown.captureOffLabel) {
        paintOffLabel(false);
    }
    if (shown.historyOffLabel) {
        paintOffLabel(true);
    }
    if (shown.jumpEntry) {
        paintJumpEntry();
    }
}

void GridPainter::paintFinger(const QRect& rect, const QColor& colour)
{
    // A hand pointing right: the finger a bar, the tip a triangle.
    const int bar = std::max(2, rect.height() / 3);
    // The bar above is a third of the rect height and at least 2 pixels, so a height of 14 gives a
    // 4-pixel bar. The tip is the rect's rightmost pixel at mid height.
    const QPoint tip(rect.right(), rect.center().y());
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(colour);
    // The left half is a box one pixel inside the top and bottom; the right half is a band bar + 2
    // high that narrows to the tip.
    m_painter.drawRect(QRect(rect.left(), rect.top() + 1, rect.width() / 2, rect.height() - 2));
    m_painter.drawPolygon(QPolygon({QPoint(rect.left() + rect.width() / 2, tip.y() - bar / 2 - 1),
                                    QPoint(tip.x() - bar / 2, tip.y() - bar / 2 - 1),
                                    tip,
                                    QPoint(tip.x() - bar / 2, tip.y() + bar / 2 + 1),
                                    QPoint(rect.left() + rect.width() / 2, tip.y() + bar / 2 + 1)}));
    m_painter.restore();
}

} // namespace corvane
