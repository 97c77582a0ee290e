/*
 * Sets the grid up as a scroll area and keeps its metrics, fitted captions, scroll ranges and
 * painting in step with the model and view. Both scroll bars count whole cells: one step is one
 * column or one row. scrollContentsBy turns steps into pixels with the cell width and row pitch.
 * updateMetrics sets the font from the twips first, so captions are measured in it before the
 * ranges are sized. Captions are fitted once into two cached arrays, and an empty fitted caption
 * is what makes a cell empty. Painting gathers the current state into a GridPaintState and hands
 * it to GridPainter.
 */
#include "gui/grid/CellGrid.h"

#include "foundation/ClipPaths.h"
#include "gui/grid/CellAccessibility.h"
#include "gui/grid/CellButtonWidgets.h"
#include "gui/grid/GridFit.h"
#include "gui/grid/GridPainter.h"
#include "gui/grid/MacroLabels.h"
#include "gui/options/CellNumberColours.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <QSizeGrip>

#include <algorithm>

namespace corvane {

namespace {

constexpr int SpecialViewRows = 36;
constexpr int DragTickMs = 50;

} // namespace

CellGrid::CellGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Background"));
    setFocusPolicy(Qt::StrongFocus);
    // Scroll bars never take the focus, so the keys keep reaching the grid.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    auto* sizer = new QSizeGrip(this);
    sizer->setObjectName(QStringLiteral("Sizer"));
    setCornerWidget(sizer);
    // Mouse moves reach the viewport without a pressed button, which is what lets hovering follow
    // the mouse.
    viewport()->setMouseTracking(true);
    // Qt does not fill the viewport's background before paintEvent.
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    m_macroLabels = new MacroLabels(viewport());
    connect(m_macroLabels, &MacroLabels::nameEdited, this, [this] {
        viewport()->update();
        emit macroLabelsEdited();
    });
    // Hands the focus back to the grid so its keys work again after a label edit.
    connect(m_macroLabels, &MacroLabels::editingFinished, this, [this] { setFocus(); });
    m_buttonWidgets = new CellButtonWidgets(viewport());
    // Adds the cell hovered at the moment of the click, which the button widgets do not know.
    connect(m_buttonWidgets, &CellButtonWidgets::clicked, this, [this](CellButton button, Qt::MouseButton mouse) {
        emit buttonClicked(button, mouse, m_overlay.hovered());
    });
    connect(m_buttonWidgets, &CellButtonWidgets::sizeRequested, this, &CellGrid::sizeButtonsRequested);
    connect(m_buttonWidgets, &CellButtonWidgets::hideRequested, this, &CellGrid::hideCellButtons);
    // While the timer runs, dragTick is called every 50 ms.
    m_dragTimer.setInterval(DragTickMs);
    connect(&m_dragTimer, &QTimer::timeout, this, &CellGrid::dragTick);
    installCellAccessibility();
    // Sizes the font, captions and scroll ranges for the default twips before first use.
    updateMetrics();
}

CellGrid::~CellGrid() = default;

void CellGrid::setTwips(const Twips& twips)
{
    m_twips = twips;
    updateMetrics();
}

void CellGrid::updateMetrics()
{
    m_metrics = GridMetrics::at(m_twips);
    // The cells are drawn on the viewport, which may carry a font of its own from the form's dressing.
    QFont cellFont = font();
    // The font must be set before fitCaptions, which measures with the viewport's font; the scroll
    // ranges follow because the cell size sets how many cells fit.
    cellFont.setPixelSize(m_metrics.fontPixels);
    setFont(cellFont);
    viewport()->setFont(cellFont);
    fitCaptions();
    updateScrollRanges();
    viewport()->update();
}

void CellGrid::setModel(const SheetModel* model)
{
    m_model = model;
    refresh();
}

void CellGrid::refresh()
{
    fitCaptions();
    // Captions are fitted first, so a hovered cell whose caption just became empty loses the
    // hover.
    if (m_overlay.hovered().isValid() && isEmptyCell(m_overlay.hovered())) {
        clearHover();
    }
    viewport()->update();
    // The name-change event is sent only while an accessibility client is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CellGrid::fitCaptions()
{
    const QFontMetrics metrics(viewport()->font());
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    // Clearing every caption first means a cell whose caption became empty, or every cell when
    // there is no model, reads as empty.
    for (auto& caption : m_clipboardCaptions) {
        caption.clear();
    }
    for (auto& caption : m_libraryCaptions) {
        caption.clear();
    }
    if (!m_model) {
        return;
    }
    for (int k = 0; k < CellMap::ClipboardCells; ++k) {
        const QString& caption = m_model->clipboard[static_cast<std::size_t>(k)].caption;
        if (!caption.isEmpty()) {
            m_clipboardCaptions[static_cast<std::size_t>(k)]
                = fitCaption(caption, m_metrics.cellWidth, m_metrics.captionMargin, width);
        }
    }
    for (int k = 0; k < CellMap::LibraryCells; ++k) {
        const QString& caption = m_model->library[static_cast<std::size_t>(k)].caption;
        if (!caption.isEmpty()) {
            m_libraryCaptions[static_cast<std::size_t>(k)]
                = fitCaption(caption, m_metrics.cellWidth, m_metrics.captionMargin, width);
        }
    }
}

void CellGrid::setLayoutVertical(bool vertical)
{
    if (m_map.isVertical() == vertical) {
        return;
    }
    // The hover is cleared before the cells move, since the hovered cell's place changes with the
    // layout.
    clearHover();
    m_map.layOut(vertical);
    placePasteLetters();
}

void CellGrid::setView(int viewIndex, const ViewRecord& view)
{
    m_viewIndex = viewIndex;
    m_view = view;
    // The label editor and the cell buttons belong to the old view, and the row limit depends on
    // the view number, so the ranges are redone.
    m_macroLabels->closeEditor();
    hideCellButtons();
    updateScrollRanges();
    viewport()->update();
}

void CellGrid::setCellNumberColours(int choice)
{
    m_numberColours = CellNumberColours::repaired(choice);
    viewport()->update();
}

std::optional<QRect> CellGrid::numberLabelAt(QPoint point) const
{
    // Hidden labels catch no clicks.
    if (!m_keys.cellNumbers()) {
        return std::nullopt;
    }
    return overlays().numberLabelAt(point);
}

GridScroll CellGrid::scrollState() const
{
    GridScroll scroll;
    scroll.hScroll = horizontalScrollBar()->value();
    scroll.vScroll = verticalScrollBar()->value();
    scroll.hMaximum = horizontalScrollBar()->maximum();
    scroll.vMaximum = verticalScrollBar()->maximum();
    const AxisFit columns = fitAxis(viewport()->width(), m_metrics.cellWidth, CellMap::Columns, CellMap::Columns);
    const AxisFit rows = fitAxis(viewport()->height(), m_metrics.rowPitch, CellMap::Rows, rowLimit());
    // At least one column and one row count as visible, even in a viewport smaller than a cell.
    scroll.visibleColumns = std::max(1, columns.visibleCells);
    scroll.visibleRows = std::max(1, rows.visibleCells);
    return scroll;
}

bool CellGrid::setScrollPositions(int hScroll, int vScroll)
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // One bad value resets both: hScroll 3 in range with vScroll -1 sets both to 0 and returns
    // false.
    if (hScroll < 0 || hScroll > h->maximum() || vScroll < 0 || vScroll > v->maximum()) {
        h->setValue(0);
        v->setValue(0);
        return false;
    }
    h->setValue(hScroll);
    v->setValue(vScroll);
    return true;
}

void CellGrid::scrollBy(int columns, int rows)
{
    // Values are in cells; QScrollBar::setValue clamps to the range, so a step past either end
    // stops there.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columns);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

int CellGrid::rowLimit() const
{
    // Special views scroll through 36 rows only.
    return ViewRecord::isSpecialView(m_viewIndex) ? SpecialViewRows : CellMap::Rows;
}

void CellGrid::updateScrollRanges()
{
    const AxisFit columns = fitAxis(viewport()->width(), m_metrics.cellWidth, CellMap::Columns, CellMap::Columns);
    const AxisFit rows = fitAxis(viewport()->height(), m_metrics.rowPitch, CellMap::Rows, rowLimit());
    horizontalScrollBar()->setRange(0, columns.scrollMaximum);
    horizontalScrollBar()->setPageStep(columns.pageStep);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, rows.scrollMaximum);
    verticalScrollBar()->setPageStep(rows.pageStep);
    verticalScrollBar()->setSingleStep(1);
    // sizeCorrectionChanged is emitted only when the correction differs from the last one.
    const QSize correction(columns.correction, rows.correction);
    if (correction != m_correction) {
        m_correction = correction;
        emit sizeCorrectionChanged();
    }
}

void CellGrid::setOffLabels(bool captureOff, bool historyOff)
{
    m_captureOff = captureOff;
    m_historyOff = historyOff;
    viewport()->update();
}

void CellGrid::setHotKeyLabels(const QStringList& captions)
{
    m_macroLabels->setNames(captions);
    viewport()->update();
}

QStringList CellGrid::hotKeyLabels() const
{
    return m_macroLabels->names();
}

GridGeometry CellGrid::geometry() const
{
    return GridGeometry {m_metrics.cellWidth,
                         m_metrics.cellHeight,
                         m_metrics.rowPitch,
                         viewport()->size(),
                         horizontalScrollBar()->value(),
                         verticalScrollBar()->value()};
}

QRect CellGrid::positionRect(GridPosition position) const
{
    return geometry().positionRect(position);
}

GridOverlays CellGrid::overlays() const
{
    return GridOverlays(m_metrics, geometry(), m_map);
}

OverlayState CellGrid::overlayState() const
{
    OverlayState shown;
    shown.jumpEntry = !m_keys.jump().isEmpty();
    shown.captureOffLabel = m_captureOff;
    // The history label shows only on the history sheet, when either history or capture is off.
    shown.historyOffLabel = m_model && m_model->sheet == ClipPlace::HistorySheet && (m_historyOff || m_captureOff);
    shown.bookmark = bookmarkRect();
    shown.viewIndex = m_viewIndex;
    return shown;
}

int CellGrid::leftLabelWidth(int number) const
{
    int width = 0;
    if (m_keys.cellNumbers()) {
        // The number slot and, when a paste letter stands on this cell, the letter take room at
        // the cell's left; letterOn gives a negative value when no letter is there.
        width += m_metrics.slotWidth - 1;
    }
    if (m_keys.letters().letterOn(number) >= 0) {
        width += m_metrics.letterWidth;
    }
    return width;
}

QRect CellGrid::cellRect(CellRef cell) const
{
    const int number = m_map.numberOf(cell);
    const auto position = CellMap::positionOf(number);
    // A number with no grid position gives a null rectangle.
    if (!position) {
        return {};
    }
    // The cell's drawn rectangle starts right of its labels.
    return positionRect(*position).adjusted(leftLabelWidth(number), 0, 0, 0);
}

CellRef CellGrid::cellAtPoint(QPoint point) const
{
    const auto position = geometry().positionAt(point);
    const auto number = position ? CellMap::numberAt(*position) : std::nullopt;
    // A point outside every position, or at a position without a number or cell, gives an invalid
    // CellRef.
    if (!number) {
        return {};
    }
    return m_map.cellAt(*number).value_or(CellRef {});
}

QString CellGrid::shownCaption(CellRef cell) const
{
    if (!cell.isValid()) {
        return {};
    }
    // The index is used unchecked, so a valid cell's index must lie within its area's array.
    if (cell.area == CellArea::Clipboard) {
        return m_clipboardCaptions[static_cast<std::size_t>(cell.index)];
    }
    return m_libraryCaptions[static_cast<std::size_t>(cell.index)];
}

bool CellGrid::isEmptyCell(CellRef cell) const
{
    // With no model every caption is empty, so every cell counts as empty.
    return shownCaption(cell).isEmpty();
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The marker is drawn only under the arrow-key method, and the last-used finger only when that
    // pointer is enabled and has a cell.
    const GridPaintState state {
        .metrics = m_metrics,
        .shown = geometry(),
        .map = m_map,
        .model = m_model,
        .caption = [this](CellRef cell) { return shownCaption(cell); },
        .selection = m_selection,
        .hovered = m_overlay.hovered(),
        .cellNumbers = m_keys.cellNumbers(),
        .numberColours = m_numberColours,
        .letters = m_keys.letters(),
        .marker = m_keys.method() == KeyboardMethod::ArrowKeys ? std::optional<int>(m_keys.markerCell()) : std::nullopt,
        .jumpEntry = m_keys.jump().text(),
        .overlays = overlayState(),
        .macroNames = m_macroLabels->names(),
        .lastUsed = m_pointerCell && m_lastUsedPointer
            ? std::optional<QRect>(m_metrics.fingerAt(cellRect(*m_pointerCell)))
            : std::nullopt,
        .palette = palette(),
    };
    // Only the region in the event is painted.
    GridPainter(painter, state).paint(event->rect());
}

void CellGrid::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the viewport first, and the ranges are then computed from its new
    // size.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    if (m_keys.fitLettersToWindow(scrollState())) {
        viewport()->update();
    }
    // QSize is null only when both sizes are 0, that is, when the window already shows whole
    // cells.
    if (m_correction.isNull()) {
        emit scrolled();
    }
}

void CellGrid::scrollContentsBy(int dx, int dy)
{
    // dx and dy are in cells, since each scroll step is one cell: dx = -2 with cells 60 wide moves
    // by -120 pixels.
    const QPoint moved(dx * m_metrics.cellWidth, dy * m_metrics.rowPitch);
    // The buttons and the label editor move with their cell, and the whole viewport is repainted
    // rather than scrolled.
    m_buttonWidgets->moveBy(moved);
    m_macroLabels->moveEditorBy(moved);
    viewport()->update();
    emit scrolled();
}

} // namespace corvane
