#pragma once

#include "foundation/ClipStore.h"

namespace corvane {

enum class DropAction {
    Ignore, // nothing may be dropped here
    Nothing, // a clip dropped on its own cell
    AskOverwrite, // one clip on an occupied cell: the user decides
    TooFewSlots, // not enough consecutive free cells from the target on
    Move,
    Copy,
};

struct DropPlan
{
    DropAction action = DropAction::Ignore;
    int needed = 0;

    bool operator==(const DropPlan&) const = default;
};

// Decides what dropping the dragged clips on library cell target of the shown sheet does. A move counts
// the dragged cells of this sheet as free; a copy never overwrites a clip and never writes past the last
// cell, so it needs as many free cells as a move.
DropPlan planDrop(const Selection& dragged, bool move, int target, const SheetModel& model);

// The consecutive free library cells from target on, stopping at needed; cells in alsoFree count as free.
int countFreeCells(const SheetModel& model, int target, int needed, const Selection& alsoFree);

} // namespace corvane
