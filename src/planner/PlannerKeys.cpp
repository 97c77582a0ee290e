/*
 * Turns a planner key into the day index the marker lands on in a YearLayout, never leaving the
 * layout's year: single steps and Home or End stop at its ends, and month steps keep the day
 * number where the month allows it.
 */
#include "planner/PlannerKeys.h"

#include "planner/PlannerCalendar.h"

#include <algorithm>

namespace corvane {

namespace {

// From 31 January a step of 1 gives the index of the last day of February; from any December day a
// step of 1 returns index unchanged.
int sameDayInMonth(const YearLayout& layout, int index, int monthStep)
{
    const QDate date = layout.days()[static_cast<std::size_t>(index)].date;
    const int month = date.month() + monthStep;
    if (month < 1 || month > YearLayout::Months) {
        return index;
    }
    const QDate first(layout.year(), month, 1);
    return layout.indexOf(QDate(layout.year(), month, std::min(date.day(), first.daysInMonth())));
}

} // namespace

int movedMarker(const YearLayout& layout, int index, PlannerMove move)
{
    const int last = layout.lastIndex();
    // Out-of-range indices are pulled into the year first, so every move starts from a real day.
    index = std::clamp(index, 0, last);
    switch (move) {
    case PlannerMove::Home:
        return 0;
    case PlannerMove::End:
        return last;
    case PlannerMove::Next:
        return std::min(index + 1, last);
    case PlannerMove::Previous:
        return std::max(index - 1, 0);
    case PlannerMove::NextMonth:
        return sameDayInMonth(layout, index, 1);
    case PlannerMove::PreviousMonth:
        return sameDayInMonth(layout, index, -1);
    }
    return index;
}

} // namespace corvane
