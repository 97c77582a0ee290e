/*
 * Converts the grid's twip sizes into pixel sizes for one screen scale. at() fills each pixel
 * field from the twip constants below, and the finger helpers derive their sizes from the
 * resulting cellHeight.
 */
#include "gui/grid/GridMetrics.h"

#include <algorithm>

namespace corvane {

namespace {

// Sizes in twips; at() converts widths with the horizontal scale and heights with the vertical
// one.
constexpr int SlotNoWidth = 360;
constexpr int LetterWidth = 240;
constexpr int CaptionMargin = 60;
constexpr int DragDistance = 50;
constexpr int StandardButtonWidth = 390;
constexpr int OpenButtonWidth = 510;
constexpr int RunButtonWidth = 450;
constexpr int NarrowButtonWidth = 240;
constexpr int ButtonHeight = 300;
constexpr int PictureFrameWidth = 1200;
constexpr int JumpWidth = 2280;
constexpr int JumpHeight = 450;
constexpr int OffLabelWidth = 765;
constexpr int OffLabelHeight = 615;
constexpr int BookmarkTopSlack = 60;
constexpr int MacroEditorLift = 25;
constexpr int MarkerMouseInset = 1200;
constexpr int SmallestFontPixels = 8;

} // namespace

GridMetrics GridMetrics::at(const Twips& twips)
{
    GridMetrics metrics;
    metrics.cellWidth = twips.toPixelsX(CellWidthTwips);
    metrics.cellHeight = twips.toPixelsY(CellHeightTwips);
    // Each row starts one pixel before the previous one ends, so neighbouring rows draw a single
    // shared border.
    metrics.rowPitch = metrics.cellHeight - 1;
    metrics.slotWidth = twips.toPixelsX(SlotNoWidth);
    metrics.letterWidth = twips.toPixelsX(LetterWidth);
    metrics.captionMargin = twips.toPixelsX(CaptionMargin);
    metrics.dragDistance = std::max(1, twips.toPixelsX(DragDistance));
    metrics.buttons.standard = twips.toPixelsX(StandardButtonWidth);
    metrics.buttons.open = twips.toPixelsX(OpenButtonWidth);
    metrics.buttons.run = twips.toPixelsX(RunButtonWidth);
    metrics.buttons.narrow = twips.toPixelsX(NarrowButtonWidth);
    metrics.buttons.height = twips.toPixelsY(ButtonHeight);
    metrics.buttons.pictureFrame = twips.toPixelsX(PictureFrameWidth);
    metrics.jumpEntry = QSize(twips.toPixelsX(JumpWidth), twips.toPixelsY(JumpHeight));
    metrics.offLabel = QSize(twips.toPixelsX(OffLabelWidth), twips.toPixelsY(OffLabelHeight));
    metrics.bookmarkTopSlack = twips.toPixelsY(BookmarkTopSlack);
    metrics.macroEditorLift = twips.toPixelsY(MacroEditorLift);
    metrics.markerMouseInset = twips.toPixelsX(MarkerMouseInset);
    // The font is two thirds of the cell height and never below 8 pixels: a height of 16 gives 10,
    // while a height of 9 gives 6 and so becomes 8.
    metrics.fontPixels = std::max(SmallestFontPixels, metrics.cellHeight * 2 / 3);
    return metrics;
}

QSize GridMetrics::fingerSize() const
{
    // The hand is half again as wide as a cell is high and two pixels lower: a height of 16 gives
    // 24 by 14.
    return QSize(cellHeight * 3 / 2, cellHeight - 2);
}

QRect GridMetrics::fingerAt(const QRect& cell) const
{
    const QSize size = fingerSize();
    // The hand's rightmost pixel is the cell's rightmost pixel: with right 151 and width 24, it
    // starts at 128.
    return QRect(QPoint(cell.right() + 1 - size.width(), cell.center().y() - size.height() / 2), size);
}

} // namespace corvane
