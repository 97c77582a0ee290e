#pragma once

#include "planner/PlannerCalendar.h"

#include <memory>
#include <vector>

namespace corvane {

// What the open planner remembers between events: the year shown, the marker, and the selected days.
struct PlannerState
{
    int year = 0;
    std::unique_ptr<YearLayout> layout;
    int markerDay = 0;
    std::vector<bool> selected;
    int selectedCount = 0;
    int hoveredDay = -1;
    // Whether the planner was the foreground window at the last tick: a tray click then sends it away.
    bool foreground = false;
    bool editorOpen = false;

    QDate dateOf(int index) const { return layout->days()[static_cast<std::size_t>(index)].date; }
    bool isSelected(int index) const { return selected[static_cast<std::size_t>(index)]; }
    void setSelected(int index, bool on)
    {
        if (selected[static_cast<std::size_t>(index)] != on) {
            selected[static_cast<std::size_t>(index)] = on;
            selectedCount += on ? 1 : -1;
        }
    }
};

} // namespace corvane
