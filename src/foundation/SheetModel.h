#pragma once

#include "foundation/ClipCaption.h"

#include <QRgb>
#include <QString>

#include <array>
#include <optional>

namespace corvane {

// What one cell shows.
struct CellModel
{
    QString caption;
    std::optional<QRgb> colour; // a palette colour; nothing shows the place's default
    bool occupied = false;

    QRgb shownColour(QRgb placeDefault) const { return colour.value_or(placeDefault); }
};

// The cells the grid draws: the clipboard area and the library cells of one sheet, with the counters the
// store rebuilds whenever it loads.
struct SheetModel
{
    static constexpr int ClipboardCells = 25;
    static constexpr int LibraryCells = 533;
    static constexpr int LastClipboardNumber = ClipboardCells - 1;
    static constexpr int LastLibraryCell = LibraryCells - 1;
    static inline const QRgb ClipboardDefaultColour = CellPalette::toRgb(CellPalette::ClipboardDefault);
    static inline const QRgb SheetDefaultColour = CellPalette::toRgb(CellPalette::SheetDefault);
    static constexpr QRgb GapColour = 0xFF000000;

    int sheet = 0;
    std::array<CellModel, ClipboardCells> clipboard;
    std::array<CellModel, LibraryCells> library;
    // The highest used clipboard-area number, -1 when the area is empty.
    int clipboardCount = -1;
    // The newest slots of the deleted-clips and history rings, -1 when a ring is empty.
    int trashCounter = -1;
    int historyCounter = -1;
    // On the two ring sheets the gap after the newest clip, drawn black; -1 elsewhere. Holes that deletes
    // leave in a ring are ordinary empty cells.
    int gapCell = -1;

    // The slot that follows a ring's newest slot.
    static constexpr int ringGap(int ringCounter) { return (ringCounter + 1) % LibraryCells; }
};

} // namespace corvane
