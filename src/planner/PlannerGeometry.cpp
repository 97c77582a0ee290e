#include "planner/PlannerGeometry.h"

#include "foundation/Rounding.h"

#include <algorithm>

namespace corvane {

namespace {

int pixels(int twips, double perPixel)
{
    return static_cast<int>(roundHalfEven(twips / (perPixel > 0 ? perPixel : 15.0)));
}

} // namespace

PlannerGeometry::PlannerGeometry(double twipsPerPixelX, double twipsPerPixelY)
    : headerWidth(pixels(HeaderWidthTwips, twipsPerPixelX))
    , columnPitch(headerWidth + 2)
    , cellHeight(pixels(CellHeightTwips, twipsPerPixelY))
    , rowPitch(cellHeight - 1)
    , weekdayX(pixels(WeekdayXTwips, twipsPerPixelX))
    , weekdayWidth(pixels(WeekdayWidthTwips, twipsPerPixelX))
    , dayNumberX(pixels(DayNumberXTwips, twipsPerPixelX))
    , dayNumberWidth(pixels(DayNumberWidthTwips, twipsPerPixelX))
    , cellX(pixels(CellXTwips, twipsPerPixelX))
    , cellWidth(pixels(CellWidthTwips, twipsPerPixelX))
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
    const int shown = std::clamp(static_cast<int>(roundHalfEven(double(clientWidth) / std::max(columnPitch, 1))),
                                 1,
                                 YearLayout::Months);
    return {shown, YearLayout::Months - shown, shown};
}

PlannerFit fitPlannerRows(int clientHeight, int rowPitch, int highestRow)
{
    const int shown
        = std::clamp(static_cast<int>(roundHalfEven(double(clientHeight) / std::max(rowPitch, 1))), 1, highestRow + 1);
    return {shown, highestRow - shown + 1, shown};
}

} // namespace corvane
