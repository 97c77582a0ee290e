/*
 * Turns the planner's twips design into pixel rectangles and fits a whole number of columns and
 * rows to the window. Each rectangle is placed by multiplying its column by columnPitch and its
 * row by rowPitch, so a day's parts share a row position and differ only in their x offset.
 */
#include "planner/PlannerGeometry.h"

#include "foundation/Rounding.h"

#include <algorithm>

namespace corvane {

PlannerGeometry::PlannerGeometry(const Twips& twips)
    : headerWidth(twips.toPixelsX(HeaderWidthTwips))
    , columnPitch(headerWidth + 2)
    , cellHeight(twips.toPixelsY(CellHeightTwips))
    , rowPitch(cellHeight - 1)
    , weekdayX(twips.toPixelsX(WeekdayXTwips))
    , weekdayWidth(twips.toPixelsX(WeekdayWidthTwips))
    , dayNumberX(twips.toPixelsX(DayNumberXTwips))
    , dayNumberWidth(twips.toPixelsX(DayNumberWidthTwips))
    , cellX(twips.toPixelsX(CellXTwips))
    , cellWidth(twips.toPixelsX(CellWidthTwips))
{ }

QRect PlannerGeometry::cellRect(const DayCell& day) const
{
    return QRect(day.column * columnPitch + cellX, day.row * rowPitch, cellWidth, cellHeight);
}

QRect PlannerGeometry::weekdayRect(const DayCell& day) const
{
    return QRect(day.column * columnPitch + weekdayX, day.row * rowPitch, weekdayWidth, cellHeight);
}

QRect PlannerGeometry::dayNumberRect(const DayCell& day) const
{
    return QRect(day.column * columnPitch + dayNumberX, day.row * rowPitch, dayNumberWidth, cellHeight);
}

QRect PlannerGeometry::headerRect(int column) const
{
    return QRect(column * columnPitch, 0, headerWidth, cellHeight);
}

PlannerFit fitPlannerColumns(int clientWidth, int columnPitch)
{
    // max guards a zero pitch. Example: width 1000 at P = 180 gives round(5.56) = 6 columns and a
    // scroll maximum of 6.
    const int shown = std::clamp(static_cast<int>(roundHalfEven(double(clientWidth) / std::max(columnPitch, 1))),
                                 1,
                                 YearLayout::Months);
    return {shown, YearLayout::Months - shown, shown};
}

PlannerFit fitPlannerRows(int clientHeight, int rowPitch, int highestRow)
{
    const int shown
        = std::clamp(static_cast<int>(roundHalfEven(double(clientHeight) / std::max(rowPitch, 1))), 1, highestRow + 1);
    // Rows run from 0 to highestRow: with highestRow 37, height 400 and R = 16, 25 rows show and
    // the scroll maximum is 38 - 25 = 13.
    return {shown, highestRow - shown + 1, shown};
}

} // namespace corvane
