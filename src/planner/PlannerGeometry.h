#pragma once

#include "foundation/Twips.h"
#include "planner/PlannerCalendar.h"

#include <QRect>

namespace corvane {

// The planner's drawing sizes in pixels, from its design in twips at the screen's twips per pixel.
struct PlannerGeometry
{
    static constexpr int HeaderWidthTwips = 2670;
    static constexpr int WeekdayXTwips = 0;
    static constexpr int WeekdayWidthTwips = 240;
    static constexpr int DayNumberXTwips = 210;
    static constexpr int DayNumberWidthTwips = 270;
    static constexpr int CellXTwips = 450;
    static constexpr int CellWidthTwips = 2220;
    static constexpr int CellHeightTwips = 255;

    explicit PlannerGeometry(const Twips& twips);

    int headerWidth;
    int columnPitch; // P: the header's width and two pixels
    int cellHeight;
    int rowPitch; // R: the day cell's height less one pixel
    int weekdayX;
    int weekdayWidth;
    int dayNumberX;
    int dayNumberWidth;
    int cellX;
    int cellWidth;

    // Where a day's parts sit on the unscrolled background; row 0 lies under the month names.
    QRect cellRect(const DayCell& day) const;
    QRect weekdayRect(const DayCell& day) const;
    QRect dayNumberRect(const DayCell& day) const;
    QRect headerRect(int column) const;
};

// How many whole columns or rows the window shows after a resize, and the scroll bar that goes with it.
struct PlannerFit
{
    int shown = 1;
    int scrollMaximum = 0;
    int pageStep = 1;

    bool operator==(const PlannerFit&) const = default;
};

// Columns: round(width / P), at most twelve and at least one.
PlannerFit fitPlannerColumns(int clientWidth, int columnPitch);
// Rows: round(height / R), at most the highest row used plus one (row 0 included) and at least one.
PlannerFit fitPlannerRows(int clientHeight, int rowPitch, int highestRow);

} // namespace corvane
