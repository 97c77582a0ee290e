/*
 * Paints the planner's year grid and turns mouse events into signals about days. Cell positions
 * come from a YearLayout, held by pointer, laid out through PlannerGeometry and shifted by the
 * whole-column and whole-row scroll set with setScroll. m_days holds what each cell shows, one
 * entry per layout day. Painting goes cells, then marker, then today's hand pointer, then the
 * month header band, so the header always covers days scrolled under it. Mouse events are mapped
 * to a day with dayAt and emitted only when a day is hit; moves are further filtered by a drag
 * distance and by m_lastEntered.
 */
#include "gui/planner/PlannerGrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cstdlib>

namespace corvane {

namespace {

const QColor BackgroundColour(0xDD, 0xEC, 0xFE);
const QColor BorderColour(0x80, 0x80, 0x80);
const QColor MarkerColour(0x00, 0x00, 0xC0);
const QColor PointerColour(0x20, 0x40, 0x90);
// A press becomes a drag after 50 twips.
constexpr int DragTwips = 50;

} // namespace

PlannerGrid::PlannerGrid(PlannerGeometry geometry, QWidget* parent)
    : QWidget(parent)
    , m_geometry(geometry)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("Background"));
}

void PlannerGrid::setLayout(const YearLayout& layout, std::vector<PlannerDay> days)
{
    // Only the address is kept, so the layout must stay alive until the next setLayout.
    m_layout = &layout;
    m_days = std::move(days);
    // The days vector is padded with default white, unselected days or cut so it has exactly one
    // entry per layout day; paintEvent and cellRect index the layout with the same index.
    m_days.resize(layout.days().size());
    // Forgets the last entered day, since indices from the old layout no longer name the same
    // cells.
    m_lastEntered = -1;
    update();
}

void PlannerGrid::setDay(int index, const PlannerDay& day)
{
    // An index outside the days is ignored and nothing is repainted.
    if (index < 0 || index >= dayCount()) {
        return;
    }
    m_days[static_cast<std::size_t>(index)] = day;
    // The repaint area extends 3 pixels beyond the cell so that strokes along the cell's edges are
    // redrawn too.
    update(cellRect(index).adjusted(-3, -3, 3, 3));
}

void PlannerGrid::setMarker(int index, bool visible)
{
    m_marker = index;
    m_markerVisible = visible;
    update();
}

void PlannerGrid::setToday(int index)
{
    if (m_today != index) {
        m_today = index;
        update();
    }
}

void PlannerGrid::setScroll(int column, int row)
{
    if (column != m_column || row != m_row) {
        m_column = column;
        m_row = row;
        update();
    }
}

QPoint PlannerGrid::offset() const
{
    // Scrolling is by whole cells. For example, scroll column 2 with a column pitch of 100 shifts
    // everything 200 pixels left.
    return QPoint(-m_column * m_geometry.columnPitch, -m_row * m_geometry.rowPitch);
}

QRect PlannerGrid::cellRect(int index) const
{
    if (!m_layout || index < 0 || index >= dayCount()) {
        return {};
    }
    return m_geometry.cellRect(m_layout->days()[static_cast<std::size_t>(index)]).translated(offset());
}

bool PlannerGrid::showsCellCorner(int index) const
{
    const QRect cell = cellRect(index);
    // The top must lie at least one row pitch down, clear of the month header band, and the left
    // edge must be inside the widget.
    return cell.isValid() && cell.left() >= 0 && cell.left() < width() && cell.top() >= m_geometry.rowPitch
        && cell.top() < height();
}

int PlannerGrid::dayAt(QPoint point) const
{
    // Points in the header band at the top never hit a day, whatever the scroll.
    if (!m_layout || point.y() < m_geometry.cellHeight) {
        return -1; // the month names
    }
    const QPoint p = point - offset();
    const int column = p.x() / m_geometry.columnPitch;
    const int row = p.y() / m_geometry.rowPitch;
    // A point in the gap at the start of a column pitch, before cellX, lies outside any cell.
    if (p.x() - column * m_geometry.columnPitch < m_geometry.cellX) {
        return -1;
    }
    const int index = m_layout->indexAt(column, row);
    // The pitch slot can be larger than the cell, so the hit also has to fall inside the day's
    // actual cell rectangle.
    return index >= 0 && cellRect(index).contains(point) ? index : -1;
}

QRect PlannerGrid::pointerRect() const
{
    const QRect cell = cellRect(m_today);
    if (!cell.isValid()) {
        return {};
    }
    // The pointer is a square 4 pixels shorter than a cell, centred vertically and 2 pixels in
    // from the cell's right edge. With a cell height of 20, it is 16 by 16 and ends 3 pixels
    // before the right edge.
    const int size = m_geometry.cellHeight - 4;
    return QRect(cell.right() - size - 2, cell.center().y() - size / 2, size, size);
}

void PlannerGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColour);
    if (!m_layout) {
        return;
    }
    const QPoint shift = offset();
    const QColor weekendColour = palette().color(QPalette::Button);
    const QRect visible = rect();
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const DayCell& cell = m_layout->days()[i];
        const QRect box = m_geometry.cellRect(cell).translated(shift);
        // Skips cells that are wholly under the header, below the widget, left of it, or whose
        // weekday label starts past the right edge.
        if (box.bottom() < m_geometry.cellHeight || box.top() > visible.bottom() || box.right() < 0
            || m_geometry.weekdayRect(cell).translated(shift).left() > visible.right()) {
            continue;
        }
        // Weekend labels take the palette's button colour, and weekday labels are white.
        const QColor labelColour = isWeekend(cell.date) ? weekendColour : QColor(Qt::white);
        const QRect weekday = m_geometry.weekdayRect(cell).translated(shift);
        const QRect number = m_geometry.dayNumberRect(cell).translated(shift);
        painter.fillRect(weekday, labelColour);
        painter.fillRect(number, labelColour);
        painter.setPen(Qt::black);
        painter.drawText(weekday.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, weekdayLetter(cell.date));
        painter.drawText(number.adjusted(0, 0, -2, 0),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(cell.date.day()));

        const PlannerDay& day = m_days[i];
        // A selected day is painted in the palette's highlight colours instead of its own colour
        // and black text.
        painter.fillRect(box, day.selected ? palette().color(QPalette::Highlight) : day.colour);
        painter.setPen(BorderColour);
        // The rectangle is shrunk by one pixel so that the 1-pixel border stays inside the cell.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        if (!day.caption.isEmpty()) {
            painter.setPen(day.selected ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
            painter.drawText(box.adjusted(3, 0, -2, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             day.caption);
        }
    }
    // The marker is drawn after every cell so that no neighbouring cell paints over its 3-pixel
    // frame.
    if (m_markerVisible) {
        const QRect marker = cellRect(m_marker);
        if (marker.isValid()) {
            painter.setPen(QPen(MarkerColour, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(marker.adjusted(1, 1, -2, -2));
        }
    }
    const QRect finger = pointerRect();
    // The hand is drawn only when its top clears the header band. Otherwise it would poke above
    // the header, which is painted last.
    if (finger.isValid() && finger.top() >= m_geometry.cellHeight) {
        // A hand pointing left at today's cell: a cuff and a finger.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(PointerColour, 1));
        painter.setBrush(QColor(0xFF, 0xE0, 0xB0));
        // The hand is drawn in sixths of the pointer's height, so it scales with the cell height.
        const qreal unit = finger.height() / 6.0;
        QPainterPath hand;
        hand.addRoundedRect(QRectF(finger.left() + 2.5 * unit, finger.top() + 1.5 * unit, 3 * unit, 3.5 * unit),
                            unit,
                            unit);
        hand.addRoundedRect(QRectF(finger.left(), finger.top() + 1.5 * unit, 3.5 * unit, 1.2 * unit),
                            0.6 * unit,
                            0.6 * unit);
        // Simplifying merges the cuff and the finger into one outline, so their overlap shows no
        // inner edge.
        painter.drawPath(hand.simplified());
        painter.setBrush(PointerColour);
        painter.drawRect(QRectF(finger.left() + 5.5 * unit, finger.top() + 1.2 * unit, 0.8 * unit, 4 * unit));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // The month names stay on top while the days scroll under them.
    painter.fillRect(QRect(0, 0, width(), m_geometry.cellHeight), BackgroundColour);
    static const char* const months[] = {"January",
                                         "February",
                                         "March",
                                         "April",
                                         "May",
                                         "June",
                                         "July",
                                         "August",
                                         "September",
                                         "October",
                                         "November",
                                         "December"};
    painter.setPen(Qt::black);
    for (int column = 0; column < YearLayout::Months; ++column) {
        // The header moves only with the horizontal scroll and stays at the top when rows scroll.
        const QRect header = m_geometry.headerRect(column).translated(shift.x(), 0);
        painter.drawText(header, Qt::AlignCenter, QString::fromLatin1(months[column]));
    }
}

void PlannerGrid::mousePressEvent(QMouseEvent* event)
{
    // Kept as the origin for the drag-distance test in mouseMoveEvent.
    m_pressPoint = event->position().toPoint();
    // The first move past the drag distance reports the pressed day too, so a sweep starts with it.
    m_lastEntered = -1;
    const int index = dayAt(m_pressPoint);
    if (index >= 0) {
        emit dayPressed(index, event->button());
    }
}

void PlannerGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->buttons() != Qt::NoButton) {
        // Converts 50 twips to pixels, rounded and at least 1. At 96 dpi, 4800 plus 719 is 5519,
        // and 5519 divided by 1440 gives 3 pixels.
        const int drag = std::max(1, (DragTwips * logicalDpiX() + 719) / 1440);
        // Moves within the drag distance of the press are ignored while a button is held. With no
        // button held, every move is checked.
        if (std::abs(point.x() - m_pressPoint.x()) <= drag && std::abs(point.y() - m_pressPoint.y()) <= drag) {
            return;
        }
    }
    const int index = dayAt(point);
    // Each day is reported once on entry; further moves inside the same day are dropped.
    if (index == m_lastEntered) {
        return;
    }
    // Moving into a gap or the header sets this to -1 without emitting, so coming back to the same
    // day reports it again.
    m_lastEntered = index;
    if (index >= 0) {
        emit dayEntered(index, event->buttons(), event->modifiers());
    }
}

void PlannerGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = dayAt(event->position().toPoint());
    // Reset so the next move, with or without a button held, reports the day under the pointer
    // afresh.
    m_lastEntered = -1;
    if (index >= 0) {
        emit dayReleased(index, event->button());
    }
}

void PlannerGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = dayAt(event->position().toPoint());
    // Only a left-button double click on a day is reported.
    if (index >= 0 && event->button() == Qt::LeftButton) {
        emit dayDoubleClicked(index);
    }
}

bool PlannerGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // A tooltip shows only over today's pointer. Anywhere else, any tooltip already shown is
        // hidden, and the event is consumed either way.
        if (pointerRect().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), QStringLiteral(" Today "), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace corvane
