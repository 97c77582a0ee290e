/*
 * Plans a drop onto library cells from the model's cell occupancy and the dragged selection.
 * listed tells whether a selection holds a given cell of a given sheet. countFreeCells counts the
 * run of usable cells starting at the target.
 */
#include "gui/grid/DragDrop.h"

#include <algorithm>

namespace corvane {

namespace {

bool listed(const Selection& cells, int sheet, int cell)
{
    return std::any_of(cells.begin(), cells.end(), [&](const SelectionEntry& entry) {
        return entry.place == sheet && entry.cell == cell;
    });
}

} // namespace

int countFreeCells(const SheetModel& model, int target, int needed, const Selection& alsoFree)
{
    int free = 0;
    // Stops at the first occupied cell not in alsoFree, at needed, or at the library's end; for
    // example, a target 3 cells before the end with needed 5 gives at most 3.
    for (int cell = target; cell < SheetModel::LibraryCells && free < needed; ++cell) {
        if (model.library[static_cast<std::size_t>(cell)].occupied && !listed(alsoFree, model.sheet, cell)) {
            break;
        }
        ++free;
    }
    return free;
}

DropPlan planDrop(const Selection& dragged, bool move, int target, const SheetModel& model)
{
    // Drops on a ring sheet are ignored, as are empty drags and targets outside the library.
    if (dragged.isEmpty() || target < 0 || target >= SheetModel::LibraryCells || ClipPlace::isRing(model.sheet)) {
        return {};
    }
    // The cells a move empties count as free, the target among them.
    const bool targetOccupied = model.library[static_cast<std::size_t>(target)].occupied
        && !(move && dragged.size() > 1 && listed(dragged, model.sheet, target));
    if (targetOccupied) {
        if (dragged.size() > 1) {
            // Several clips are never dropped onto an occupied cell.
            return {};
        }
        const SelectionEntry& only = dragged.front();
        if (only.place == model.sheet && only.cell == target) {
            // One clip dropped back on its own cell does nothing.
            return {DropAction::Nothing, 1};
        }
        return {DropAction::AskOverwrite, 1};
    }
    const int needed = static_cast<int>(dragged.size());
    // A copy passes an empty selection, so no dragged cell counts as free.
    const int free = countFreeCells(model, target, needed, move ? dragged : Selection());
    if (free < needed) {
        return {DropAction::TooFewSlots, needed};
    }
    return {move ? DropAction::Move : DropAction::Copy, needed};
}

} // namespace corvane
