#pragma once

namespace corvane {

class YearLayout;

// The keys that move the planner's marker with the arrow-key method.
enum class PlannerMove { Home, End, Next, Previous, NextMonth, PreviousMonth };

// The day the marker moves to from a day index: Home and End to the first and last day, Down and Up to the
// next and previous day, Right and Left to the same day number in the next or previous month, or that month's
// last day when it is shorter. Stays at the first or last month and day.
int movedMarker(const YearLayout& layout, int index, PlannerMove move);

} // namespace corvane
