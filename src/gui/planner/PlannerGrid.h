#pragma once

#include "planner/PlannerCalendar.h"
#include "planner/PlannerGeometry.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

namespace corvane {

// What one day cell shows.
struct PlannerDay
{
    QString caption; // already fitted to the cell
    QColor colour = Qt::white;
    bool selected = false;
};

// The planner's background: the month names over twelve columns of day cells, each with its weekday letter
// and day number, scrolled by whole columns and rows. Draws and reports the mouse by day; the planner's
// controller decides what the mouse does.
class PlannerGrid : public QWidget
{
    Q_OBJECT

public:
    explicit PlannerGrid(PlannerGeometry geometry, QWidget* parent = nullptr);

    const PlannerGeometry& plannerGeometry() const { return m_geometry; }
    void setLayout(const YearLayout& layout, std::vector<PlannerDay> days);
    void setDay(int index, const PlannerDay& day);
    const PlannerDay& day(int index) const { return m_days[static_cast<std::size_t>(index)]; }
    int dayCount() const { return static_cast<int>(m_days.size()); }
    void setMarker(int index, bool visible);
    // The day the finger pointer marks as today; -1 for none.
    void setToday(int index);
    void setScroll(int column, int row);
    int scrollColumn() const { return m_column; }
    int scrollRow() const { return m_row; }

    // The day under a point of the widget, or -1.
    int dayAt(QPoint point) const;
    // A day's cell in the widget's coordinates, scrolled.
    QRect cellRect(int index) const;
    // True when the cell's left and top edges lie in the part of the grid the window shows.
    bool showsCellCorner(int index) const;

signals:
    void dayPressed(int index, Qt::MouseButton button);
    // The pointer moved onto another day, more than the drag distance from where a button was pressed.
    void dayEntered(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void dayReleased(int index, Qt::MouseButton button);
    void dayDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPoint offset() const;
    QRect pointerRect() const;

    PlannerGeometry m_geometry;
    const YearLayout* m_layout = nullptr;
    std::vector<PlannerDay> m_days;
    int m_marker = 0;
    bool m_markerVisible = false;
    int m_today = -1;
    int m_column = 0;
    int m_row = 0;
    QPoint m_pressPoint;
    int m_lastEntered = -1;
};

} // namespace corvane
