#pragma once

#include "foundation/Twips.h"
#include "gui/grid/CellButtons.h"

#include <QRect>
#include <QSize>

namespace corvane {

// The grid's sizes: designed in twips, drawn in the pixels they come to at the screen's twips per pixel.
struct GridMetrics
{
    static constexpr int CellWidthTwips = 2280;
    static constexpr int CellHeightTwips = 240;

    static GridMetrics at(const Twips& twips);

    int cellWidth = 0;
    int cellHeight = 0;
    // Neighbouring rows share their border line.
    int rowPitch = 0;
    // The cell number's box and the paste letter's box at a cell's left.
    int slotWidth = 0;
    int letterWidth = 0;
    int captionMargin = 0;
    // How far the mouse moves with a button held before a drag starts; at least a pixel.
    int dragDistance = 0;
    // The hover buttons; whether their captions are one letter is the grid's choice, not a size.
    ButtonSizes buttons;
    // The box that shows a cell number being typed, at the window's top left.
    QSize jumpEntry;
    // The "Off" labels over the clipboard area and the history sheet.
    QSize offLabel;
    // How far above the grid the bookmark finger may be dragged.
    int bookmarkTopSlack = 0;
    // The macro name editor opens this much above its label, so that its frame does not hide the text.
    int macroEditorLift = 0;
    // How far into a cell the mouse is put when the keyboard shows the marker cell.
    int markerMouseInset = 0;
    // The cell font, two thirds of a cell high.
    int fontPixels = 0;

    // The size of a pointing hand drawn over the cells.
    QSize fingerSize() const;
    // A hand at a cell's right end, pointing right, centred on its height.
    QRect fingerAt(const QRect& cell) const;
};

} // namespace corvane
