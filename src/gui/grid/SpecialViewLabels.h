#pragma once

#include "gui/grid/CellMap.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The labels beside the cells of views 9 and 10: the key combination of each hot-key cell, the name of
// each macro slot (with a heading at the top of each block in view 10), and the note panel below them.
class SpecialViewLabels
{
public:
    static constexpr int Count = 144;
    static constexpr int PerBlock = 36;
    static constexpr int NoteFirstRow = 26;
    static constexpr int NoteRows = 6;
    static constexpr int MacroNameLength = 20;

    // Where a label stands: the position left of its cell; none when that cell is in the first column.
    static std::optional<GridPosition> position(int label, const CellMap& map);
    // The label at a grid position in the view shown; -1 for none, and always outside views 9 and 10.
    static int labelAt(GridPosition position, int viewIndex, const CellMap& map);
    static bool isHeading(int label, int viewIndex);
    // "Macro" on the headings of view 10, the macro names on its slots, the key combinations in view 9.
    static QString text(int label, int viewIndex, const QStringList& macroNames);
    // Only the macro slots of view 10 are named in place.
    static bool isEditable(int label, int viewIndex);
    // Typing into a macro name: with Shift held only the letters a to z are taken.
    static bool takesTyped(const QString& text, bool shift);
};

} // namespace corvane
