#pragma once

#include "foundation/SheetModel.h"
#include "gui/grid/CellMap.h"
#include "gui/grid/CellSelection.h"
#include "gui/grid/GridGeometry.h"
#include "gui/grid/GridMetrics.h"
#include "gui/grid/GridOverlays.h"
#include "gui/grid/PasteLetters.h"

#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

namespace corvane {

// What the grid shows at one paint.
struct GridPaintState
{
    const GridMetrics& metrics;
    GridGeometry shown;
    const CellMap& map;
    const SheetModel* model = nullptr;
    std::function<QString(CellRef)> caption;
    const CellSelection& selection;
    CellRef hovered;
    bool cellNumbers = false;
    int numberColours = 0;
    const PasteLetters& letters;
    // The marker of the arrow-key method, when that method is on.
    std::optional<int> marker;
    QString jumpEntry;
    OverlayState overlays;
    const QStringList& macroNames;
    // The last-used pointer, when shown.
    std::optional<QRect> lastUsed;
    QPalette palette;
};

// Draws the grid: the cells with their number and letter boxes, then what lies over them (the labels of
// views 9 and 10, the two pointing hands, the marker, the "Off" labels and the jump entry).
class GridPainter
{
public:
    GridPainter(QPainter& painter, const GridPaintState& state);

    void paint(const QRect& exposed);

private:
    QColor cellColour(CellRef cell) const;
    // Draws a cell with its number and letter labels into its whole rectangle.
    void paintCell(int number, const QRect& whole);
    void paintOverlays();
    void paintHotKeyLabels();
    void paintOffLabel(bool history);
    void paintJumpEntry();
    void paintFinger(const QRect& rect, const QColor& colour);
    // A box filled and framed in the border colour, the frame inside the box.
    void drawBox(const QRect& rect, const QColor& fill);
    void drawBoldText(const QRect& rect, int flags, const QString& text);
    // A label of views 9 and 10: filled, framed and its text set in a little from the frame.
    void paintLabel(const QRect& rect, const QString& text, int flags);

    QPainter& m_painter;
    const GridPaintState& m_state;
    GridOverlays m_overlays;
};

} // namespace corvane
