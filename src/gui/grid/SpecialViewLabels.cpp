/*
 * Converts between the 144 labels of the special views and grid positions. Labels come in blocks
 * of PerBlock (36), and block b starts at library cell 99 + 124·b; label 40 (block 1, offset 4)
 * therefore sits on cell 227. position goes from label to cell to the grid position one column to
 * the left, and labelAt reverses that. The remaining functions choose the text, the headings and
 * what can be edited from the view index.
 */
#include "gui/grid/SpecialViewLabels.h"

#include "capture/HotKeyClipTable.h"
#include "foundation/ViewRecord.h"

namespace corvane {

namespace {

constexpr int FirstLabelledCell = 99;
constexpr int BlockCellStep = 124;

bool inRange(int label)
{
    return label >= 0 && label < SpecialViewLabels::Count;
}

} // namespace

std::optional<GridPosition> SpecialViewLabels::position(int label, const CellMap& map)
{
    if (!inRange(label)) {
        return std::nullopt;
    }
    const int cell = FirstLabelledCell + BlockCellStep * (label / PerBlock) + label % PerBlock;
    const auto cellPosition = map.positionOf(CellRef {CellArea::Library, cell});
    // A cell in column 0 has no room on its left, so its label has no position.
    if (!cellPosition || cellPosition->column == 0) {
        return std::nullopt;
    }
    return GridPosition {cellPosition->column - 1, cellPosition->row};
}

int SpecialViewLabels::labelAt(GridPosition position, int viewIndex, const CellMap& map)
{
    if (!ViewRecord::isSpecialView(viewIndex)) {
        return -1;
    }
    // The label stands one column left of its cell, so the cell is looked up one column to the
    // right of the position.
    const auto number = CellMap::numberAt({position.column + 1, position.row});
    const auto cell = number ? map.cellAt(*number) : std::nullopt;
    if (!cell || cell->area != CellArea::Library || cell->index < FirstLabelledCell) {
        return -1;
    }
    const int block = (cell->index - FirstLabelledCell) / BlockCellStep;
    const int offset = (cell->index - FirstLabelledCell) % BlockCellStep;
    const int label = block * PerBlock + offset;
    // Offsets from PerBlock to 123 fall in the gap between blocks and carry no label; cell 135
    // gives offset 36 and so -1.
    return offset < PerBlock && inRange(label) ? label : -1;
}

bool SpecialViewLabels::isHeading(int label, int viewIndex)
{
    return viewIndex == ViewRecord::MacroView && inRange(label) && label % PerBlock == 0;
}

QString SpecialViewLabels::text(int label, int viewIndex, const QStringList& macroNames)
{
    if (isHeading(label, viewIndex)) {
        return QStringLiteral("Macro");
    }
    // Outside the macro view the text comes from the hot-key table; a macro label beyond the name
    // list gives an empty string.
    return viewIndex == ViewRecord::MacroView ? macroNames.value(label) : hotKeyLabelText(label);
}

bool SpecialViewLabels::isEditable(int label, int viewIndex)
{
    return viewIndex == ViewRecord::MacroView && inRange(label) && !isHeading(label, viewIndex);
}

bool SpecialViewLabels::takesTyped(const QString& text, bool shift)
{
    // Without Shift, or for a key that produces no text, the key is always taken; with Shift held
    // only a letter a to z, in either case, passes.
    if (!shift || text.isEmpty()) {
        return true;
    }
    const QChar first = text.front().toLower();
    return first >= u'a' && first <= u'z';
}

} // namespace corvane
