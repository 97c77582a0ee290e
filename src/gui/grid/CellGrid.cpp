#include "gui/grid/CellGrid.h"

#include "capture/SpecialButtons.h"
#include "foundation/ClipPaths.h"
#include "gui/grid/CellAccessibility.h"
#include "gui/grid/CellButtonWidgets.h"
#include "gui/grid/GridFit.h"
#include "gui/grid/MacroNameEditor.h"
#include "gui/options/CellNumberColours.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSizeGrip>
#include <QToolTip>

#include <algorithm>

namespace corvane {

namespace {

// Colours are stored with red in the lowest byte.
QColor colorRefColour(unsigned value)
{
    return QColor(static_cast<int>(value & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

const QColor BackgroundColour = colorRefColour(0xFEECDD);
const QColor HoverColour = colorRefColour(0xFEECDD);
const QColor BorderColour(96, 96, 96);
const QColor OffLabelColour = colorRefColour(0xC0C0FF);
const QColor HotKeyLabelColour = colorRefColour(0xC0E0FF);
const QColor JumpColour = colorRefColour(0x00FFFF);
const QColor ButtonColour = colorRefColour(0xE0E0E0);
const QColor PointerColour(0, 90, 200);
const QColor BookmarkColour(200, 60, 0);
const QString BookmarkTip = QStringLiteral(" Book Mark  -  Drag to move ");
constexpr int BookmarkTopSlack = 60;

constexpr int SlotNoWidth = 360;
constexpr int LetterWidth = 240;
constexpr int CaptionMargin = 60;
constexpr int DragDistance = 50;
constexpr int OffLabelWidth = 765;
constexpr int OffLabelHeight = 615;
constexpr int JumpWidth = 2280;
constexpr int JumpHeight = 450;
constexpr int MarkerBorder = 3;
constexpr int WheelRows = 3;
constexpr int SpecialViewRows = 36;
constexpr int CaptureOffCell = 11;
constexpr int DragTickMs = 50;
const QString OffText = QStringLiteral("    Off     Click for On");
const QString HotKeyNote = QStringLiteral("These clips are only activated when you switch back to another view.");

} // namespace

CellGrid::CellGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Background"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    auto* sizer = new QSizeGrip(this);
    sizer->setObjectName(QStringLiteral("Sizer"));
    setCornerWidget(sizer);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    for (int i = 0; i < HotKeyLabelCount; ++i) {
        m_hotKeyLabels.append(QString());
    }
    m_buttonWidgets = new CellButtonWidgets(viewport());
    connect(m_buttonWidgets, &CellButtonWidgets::clicked, this, [this](CellButton button, Qt::MouseButton mouse) {
        emit buttonClicked(button, mouse, m_overlay.hovered());
    });
    connect(m_buttonWidgets, &CellButtonWidgets::sizeRequested, this, &CellGrid::sizeButtonsRequested);
    connect(m_buttonWidgets, &CellButtonWidgets::hideRequested, this, &CellGrid::hideCellButtons);
    m_dragTimer.setInterval(DragTickMs);
    connect(&m_dragTimer, &QTimer::timeout, this, &CellGrid::dragTick);
    installCellAccessibility();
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
    m_cellWidth = m_twips.toPixelsX(DesignCellWidth);
    m_cellHeight = m_twips.toPixelsY(DesignCellHeight);
    m_rowPitch = m_cellHeight - 1;
    m_slotWidth = m_twips.toPixelsX(SlotNoWidth);
    m_letterWidth = m_twips.toPixelsX(LetterWidth);
    m_captionMargin = m_twips.toPixelsX(CaptionMargin);
    m_dragDistance = std::max(1, m_twips.toPixelsX(DragDistance));
    m_sizes.standard = m_twips.toPixelsX(390);
    m_sizes.open = m_twips.toPixelsX(510);
    m_sizes.run = m_twips.toPixelsX(450);
    m_sizes.narrow = m_twips.toPixelsX(240);
    m_sizes.height = m_twips.toPixelsY(300);
    m_sizes.pictureFrame = m_twips.toPixelsX(1200);
    // The cells are drawn on the viewport, which may carry a font of its own from the form's dressing.
    QFont cellFont = font();
    cellFont.setPixelSize(std::max(8, m_cellHeight * 2 / 3));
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
    if (m_overlay.hovered().isValid() && isEmptyCell(m_overlay.hovered())) {
        clearHover();
    }
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CellGrid::fitCaptions()
{
    const QFontMetrics metrics(viewport()->font());
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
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
            m_clipboardCaptions[static_cast<std::size_t>(k)] = fitCaption(caption, m_cellWidth, m_captionMargin, width);
        }
    }
    for (int k = 0; k < CellMap::LibraryCells; ++k) {
        const QString& caption = m_model->library[static_cast<std::size_t>(k)].caption;
        if (!caption.isEmpty()) {
            m_libraryCaptions[static_cast<std::size_t>(k)] = fitCaption(caption, m_cellWidth, m_captionMargin, width);
        }
    }
}

void CellGrid::setLayoutVertical(bool vertical)
{
    if (m_map.isVertical() == vertical) {
        return;
    }
    clearHover();
    m_map.layOut(vertical);
    placePasteLetters();
}

void CellGrid::setView(int viewIndex, const ViewRecord& view)
{
    m_viewIndex = viewIndex;
    m_view = view;
    if (m_macroEditor) {
        m_macroEditor->hide();
    }
    hideCellButtons();
    updateScrollRanges();
    viewport()->update();
}

void CellGrid::setKeyboardMethod(int method, bool cellNumbers)
{
    m_keys.setMethod(method, cellNumbers && m_viewIndex != ViewRecord::HotKeyView);
    m_buttonWidgets->recaption(m_sizes, method == KeyboardMethod::ArrowKeys, m_keys.cellNumbers());
    viewport()->update();
}

void CellGrid::setCellNumberColours(int choice)
{
    m_numberColours = CellNumberColours::repaired(choice);
    viewport()->update();
}

std::optional<QRect> CellGrid::numberLabelAt(QPoint point) const
{
    if (!m_keys.cellNumbers()) {
        return std::nullopt;
    }
    const auto position = geometry().positionAt(point);
    if (!position) {
        return std::nullopt;
    }
    const QRect whole = positionRect(*position);
    const QRect label(whole.left(), whole.top(), m_slotWidth, m_cellHeight);
    if (!label.contains(point)) {
        return std::nullopt;
    }
    return label;
}

void CellGrid::setMarkerCell(int number)
{
    m_keys.setMarkerCell(number);
    viewport()->update();
}

bool CellGrid::placePasteLetters()
{
    const bool placed = m_keys.placeLetters(scrollState());
    viewport()->update();
    return placed;
}

void CellGrid::clearPasteLetters()
{
    m_keys.clearLetters();
    viewport()->update();
}

std::optional<CellRef> CellGrid::letterCell(int letter) const
{
    return m_map.cellAt(m_keys.letters().numberOf(letter));
}

void CellGrid::keepKeyboardAidsInView()
{
    const AidsInView changed = m_keys.keepAidsInView(scrollState());
    if (changed.lettersMoved || changed.markerMoved) {
        viewport()->update();
    }
}

void CellGrid::noteMenuUsed()
{
    m_keys.noteMenuUsed();
}

void CellGrid::clearJumpEntry()
{
    m_keys.clearJump();
    viewport()->update();
}

GridScroll CellGrid::scrollState() const
{
    GridScroll scroll;
    scroll.hScroll = horizontalScrollBar()->value();
    scroll.vScroll = verticalScrollBar()->value();
    scroll.hMaximum = horizontalScrollBar()->maximum();
    scroll.vMaximum = verticalScrollBar()->maximum();
    const AxisFit columns = fitAxis(viewport()->width(), m_cellWidth, CellMap::Columns, CellMap::Columns);
    const AxisFit rows = fitAxis(viewport()->height(), m_rowPitch, CellMap::Rows, rowLimit());
    scroll.visibleColumns = std::max(1, columns.visibleCells);
    scroll.visibleRows = std::max(1, rows.visibleCells);
    return scroll;
}

bool CellGrid::setScrollPositions(int hScroll, int vScroll)
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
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
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columns);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

int CellGrid::rowLimit() const
{
    return ViewRecord::isSpecialView(m_viewIndex) ? SpecialViewRows : CellMap::Rows;
}

void CellGrid::updateScrollRanges()
{
    const AxisFit columns = fitAxis(viewport()->width(), m_cellWidth, CellMap::Columns, CellMap::Columns);
    const AxisFit rows = fitAxis(viewport()->height(), m_rowPitch, CellMap::Rows, rowLimit());
    horizontalScrollBar()->setRange(0, columns.scrollMaximum);
    horizontalScrollBar()->setPageStep(columns.pageStep);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, rows.scrollMaximum);
    verticalScrollBar()->setPageStep(rows.pageStep);
    verticalScrollBar()->setSingleStep(1);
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
    m_hotKeyLabels = captions;
    while (m_hotKeyLabels.size() < HotKeyLabelCount) {
        m_hotKeyLabels.append(QString());
    }
    viewport()->update();
}

GridGeometry CellGrid::geometry() const
{
    return GridGeometry {m_cellWidth,
                         m_cellHeight,
                         m_rowPitch,
                         viewport()->size(),
                         horizontalScrollBar()->value(),
                         verticalScrollBar()->value()};
}

QRect CellGrid::positionRect(GridPosition position) const
{
    return geometry().positionRect(position);
}

int CellGrid::leftLabelWidth(int number) const
{
    int width = 0;
    if (m_keys.cellNumbers()) {
        width += m_slotWidth - 1;
    }
    if (m_keys.letters().letterOn(number) >= 0) {
        width += m_letterWidth;
    }
    return width;
}

QRect CellGrid::cellRect(CellRef cell) const
{
    const int number = m_map.numberOf(cell);
    const auto position = CellMap::positionOf(number);
    if (!position) {
        return {};
    }
    return positionRect(*position).adjusted(leftLabelWidth(number), 0, 0, 0);
}

CellRef CellGrid::cellAtPoint(QPoint point) const
{
    const auto position = geometry().positionAt(point);
    const auto number = position ? CellMap::numberAt(*position) : std::nullopt;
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
    if (cell.area == CellArea::Clipboard) {
        return m_clipboardCaptions[static_cast<std::size_t>(cell.index)];
    }
    return m_libraryCaptions[static_cast<std::size_t>(cell.index)];
}

bool CellGrid::isEmptyCell(CellRef cell) const
{
    return shownCaption(cell).isEmpty();
}

QColor CellGrid::cellColour(CellRef cell) const
{
    if (m_selection.contains(cell)) {
        return palette().color(QPalette::Highlight);
    }
    if (cell == m_overlay.hovered()) {
        return HoverColour;
    }
    if (!m_model) {
        return cell.area == CellArea::Clipboard ? QColor(SheetModel::ClipboardDefaultColour)
                                                : QColor(SheetModel::SheetDefaultColour);
    }
    if (cell.area == CellArea::Clipboard) {
        return QColor(
            m_model->clipboard[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::ClipboardDefaultColour));
    }
    if (cell.index == m_model->gapCell) {
        return Qt::black;
    }
    return QColor(m_model->library[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::SheetDefaultColour));
}

void CellGrid::paintCell(QPainter& painter, int number, const QRect& whole)
{
    const auto cell = m_map.cellAt(number);
    if (!cell) {
        return;
    }
    int left = whole.left();
    if (m_keys.cellNumbers()) {
        const QRect slot(left, whole.top(), m_slotWidth, m_cellHeight);
        painter.fillRect(slot, Qt::white);
        painter.setPen(BorderColour);
        painter.drawRect(slot.adjusted(0, 0, -1, -1));
        painter.save();
        QFont font = painter.font();
        font.setBold(CellNumberColours::bold(m_numberColours));
        painter.setFont(font);
        painter.setPen(CellNumberColours::colour(m_numberColours));
        painter.drawText(slot, Qt::AlignCenter, QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
        painter.restore();
        left += m_slotWidth - 1;
    }
    const int letter = m_keys.letters().letterOn(number);
    if (letter >= 0) {
        const QRect box(left, whole.top(), m_letterWidth, m_cellHeight);
        painter.fillRect(box, ButtonColour);
        painter.setPen(BorderColour);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        painter.drawText(box, Qt::AlignCenter, letterCaption(letter).trimmed());
        painter.restore();
        left += m_letterWidth;
    }
    const QRect rect(left, whole.top(), whole.right() + 1 - left, m_cellHeight);
    painter.fillRect(rect, cellColour(*cell));
    painter.setPen(BorderColour);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QString caption = shownCaption(*cell);
    if (!caption.isEmpty()) {
        painter.setPen(m_selection.contains(*cell) ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
        painter.drawText(rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
}

QRect CellGrid::hotKeyLabelRect(int label) const
{
    const auto position = SpecialViewLabels::position(label, m_map);
    return position ? positionRect(*position) : QRect();
}

int CellGrid::hotKeyLabelAt(QPoint point) const
{
    const auto position = geometry().positionAt(point);
    return position ? SpecialViewLabels::labelAt(*position, m_viewIndex, m_map) : -1;
}

void CellGrid::paintHotKeyLabels(QPainter& painter)
{
    const QRect note = positionRect({0, SpecialViewLabels::NoteFirstRow})
                           .adjusted(0, 0, 0, (SpecialViewLabels::NoteRows - 1) * m_rowPitch);
    painter.fillRect(note, HotKeyLabelColour);
    painter.setPen(BorderColour);
    painter.drawRect(note.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.drawText(note.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Note"));
    painter.restore();
    painter.drawText(note.adjusted(4, m_rowPitch + 2, -4, -2),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     HotKeyNote);
    for (int label = 0; label < HotKeyLabelCount; ++label) {
        const QRect rect = hotKeyLabelRect(label);
        if (rect.isNull() || !rect.intersects(viewport()->rect())) {
            continue;
        }
        const bool heading = SpecialViewLabels::isHeading(label, m_viewIndex);
        const QString text = SpecialViewLabels::text(label, m_viewIndex, m_hotKeyLabels);
        painter.fillRect(rect, HotKeyLabelColour);
        painter.setPen(BorderColour);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        if (heading) {
            const QRect clip = rect.translated(m_cellWidth, 0);
            painter.fillRect(clip, HotKeyLabelColour);
            painter.setPen(BorderColour);
            painter.drawRect(clip.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawText(clip.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Clip"));
        }
    }
}

QRect CellGrid::offLabelRect(bool history) const
{
    const CellRef anchor = history ? CellRef {CellArea::Library, 0} : CellRef {CellArea::Clipboard, CaptureOffCell};
    const auto position = m_map.positionOf(anchor);
    if (!position) {
        return {};
    }
    const QRect cell = positionRect(*position);
    const QSize size(m_twips.toPixelsX(OffLabelWidth), m_twips.toPixelsY(OffLabelHeight));
    return QRect(QPoint(cell.center().x() - size.width() / 2, cell.top()), size);
}

void CellGrid::paintOverlays(QPainter& painter)
{
    if (ViewRecord::isSpecialView(m_viewIndex)) {
        paintHotKeyLabels(painter);
    }
    if (m_pointerCell && m_lastUsedPointer) {
        const QRect cell = cellRect(*m_pointerCell);
        const QSize size = fingerSize();
        paintFinger(painter,
                    QRect(QPoint(cell.right() + 1 - size.width(), cell.center().y() - size.height() / 2), size),
                    PointerColour);
    }
    if (const auto bookmark = bookmarkRect()) {
        paintFinger(painter, *bookmark, BookmarkColour);
    }
    if (m_keys.method() == KeyboardMethod::ArrowKeys) {
        if (const auto position = CellMap::positionOf(m_keys.markerCell())) {
            const QRect marker = positionRect(*position);
            QPen pen(Qt::black);
            pen.setWidth(MarkerBorder);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawRect(marker.adjusted(1, 1, -2, -2));
        }
    }
    const auto drawOff = [&](bool history) {
        const QRect rect = offLabelRect(history);
        painter.fillRect(rect, OffLabelColour);
        painter.setPen(BorderColour);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, OffText.trimmed());
    };
    if (m_captureOff) {
        drawOff(false);
    }
    if (m_model && m_model->sheet == ClipPlace::HistorySheet && (m_historyOff || m_captureOff)) {
        drawOff(true);
    }
    if (!m_keys.jump().isEmpty()) {
        const QRect jump(0, 0, m_twips.toPixelsX(JumpWidth), m_twips.toPixelsY(JumpHeight));
        painter.fillRect(jump, JumpColour);
        painter.setPen(Qt::black);
        painter.drawRect(jump.adjusted(0, 0, -1, -1));
        QFont big = painter.font();
        big.setPixelSize(jump.height() * 2 / 3);
        big.setBold(true);
        painter.save();
        painter.setFont(big);
        painter.drawText(jump, Qt::AlignCenter, m_keys.jump().text());
        painter.restore();
    }
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), BackgroundColour);
    const GridGeometry shown = geometry();
    const int lastColumn = std::min(CellMap::Columns - 1, shown.hScroll + shown.viewport.width() / m_cellWidth + 1);
    const int lastRow = std::min(CellMap::Rows - 1, shown.vScroll + shown.viewport.height() / m_rowPitch + 1);
    for (int column = shown.hScroll; column <= lastColumn; ++column) {
        for (int row = shown.vScroll; row <= lastRow; ++row) {
            const QRect whole = shown.positionRect({column, row});
            if (whole.intersects(event->rect())) {
                paintCell(painter, column * CellMap::Rows + row + 1, whole);
            }
        }
    }
    paintOverlays(painter);
}

void CellGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    if (m_keys.fitLettersToWindow(scrollState())) {
        viewport()->update();
    }
    if (m_correction.isNull()) {
        emit scrolled();
    }
}

void CellGrid::scrollContentsBy(int dx, int dy)
{
    m_buttonWidgets->moveBy(QPoint(dx * m_cellWidth, dy * m_rowPitch));
    if (m_macroEditor) {
        m_macroEditor->move(m_macroEditor->pos() + QPoint(dx * m_cellWidth, dy * m_rowPitch));
    }
    viewport()->update();
    emit scrolled();
}

void CellGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        return;
    }
    const int notches = std::max(1, std::abs(delta) / 120);
    for (int step = 0; step < WheelRows * notches; ++step) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (delta < 0 ? 1 : -1));
    }
    event->accept();
}

void CellGrid::hover(CellRef cell, bool withButtons)
{
    const bool wasHovered = m_overlay.hovered().isValid();
    switch (m_overlay.hover(cell, isEmptyCell(cell), m_selection.contains(cell))) {
    case ButtonOverlay::Hover::None:
        return;
    case ButtonOverlay::Hover::Area:
        hideCellButtons();
        if (wasHovered) {
            viewport()->update();
        }
        emit previewRequested(m_overlay.hovered());
        return;
    case ButtonOverlay::Hover::Selected:
        hideCellButtons();
        emit previewRequested(cell);
        return;
    case ButtonOverlay::Hover::Cell:
        hideCellButtons();
        emit previewRequested(cell);
        if (withButtons) {
            placeButtons(cell);
        }
        viewport()->update();
        return;
    }
}

void CellGrid::clearHover()
{
    if (m_overlay.hovered().isValid()) {
        viewport()->update();
    }
    m_overlay.clear();
    hideCellButtons();
}

void CellGrid::hideCellButtons()
{
    m_buttonWidgets->hideAll();
    m_overlay.hideButtons();
}

void CellGrid::placeButtons(CellRef cell)
{
    hideCellButtons();
    if (!m_query) {
        return;
    }
    const ClipQuery query = m_query(cell);
    const SpecialButtonChoice choice = query.choice && !query.clip.picture ? query.choice() : SpecialButtonChoice {};
    const QRect rect = cellRect(cell);
    const auto position = m_map.positionOf(cell);
    const int shiftedBy = position ? rect.left() - positionRect(*position).left() : 0;
    m_overlay.setButtons(layOutCellButtons(rect, query.clip, choice, m_view, m_sizes, viewport()->height(), shiftedBy));
    m_buttonWidgets->show(m_overlay.buttons(),
                          m_sizes,
                          m_keys.method() == KeyboardMethod::ArrowKeys,
                          m_keys.cellNumbers());
}

void CellGrid::setOneLetterButtons(bool oneLetter)
{
    m_sizes.oneLetter = oneLetter;
    const CellRef hovered = m_overlay.hovered();
    m_buttonWidgets->recaption(m_sizes, m_keys.method() == KeyboardMethod::ArrowKeys, m_keys.cellNumbers());
    if (hovered.isValid()) {
        placeButtons(hovered);
    }
}

bool CellGrid::isButtonShown(CellButton button) const
{
    return m_overlay.isShown(button);
}

bool CellGrid::clickButton(CellButton button, Qt::MouseButton mouseButton)
{
    if (!isButtonShown(button)) {
        return false;
    }
    emit buttonClicked(button, mouseButton, m_overlay.hovered());
    return true;
}

void CellGrid::setLastUsedPointerEnabled(bool enabled)
{
    m_lastUsedPointer = enabled;
    if (!enabled) {
        m_pointerCell.reset();
    }
    viewport()->update();
}

QSize CellGrid::fingerSize() const
{
    return QSize(m_cellHeight * 3 / 2, m_cellHeight - 2);
}

QPoint CellGrid::scrollOffset() const
{
    return QPoint(horizontalScrollBar()->value() * m_cellWidth, verticalScrollBar()->value() * m_rowPitch);
}

void CellGrid::paintFinger(QPainter& painter, const QRect& rect, const QColor& colour) const
{
    // A hand pointing right: the finger a bar, the tip a triangle.
    const int bar = std::max(2, rect.height() / 3);
    const QPoint tip(rect.right(), rect.center().y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawRect(QRect(rect.left(), rect.top() + 1, rect.width() / 2, rect.height() - 2));
    painter.drawPolygon(QPolygon({QPoint(rect.left() + rect.width() / 2, tip.y() - bar / 2 - 1),
                                  QPoint(tip.x() - bar / 2, tip.y() - bar / 2 - 1),
                                  tip,
                                  QPoint(tip.x() - bar / 2, tip.y() + bar / 2 + 1),
                                  QPoint(rect.left() + rect.width() / 2, tip.y() + bar / 2 + 1)}));
    painter.restore();
}

void CellGrid::setBookmarkPointerEnabled(bool enabled)
{
    m_bookmark.reset();
    if (enabled) {
        const auto position = m_map.positionOf(CellRef {CellArea::Library, 0});
        if (position) {
            const QRect cell = positionRect(*position).translated(scrollOffset());
            const QSize size = fingerSize();
            m_bookmark = QPoint(cell.right() + 1 - size.width(), cell.center().y() - size.height() / 2);
        }
    }
    viewport()->update();
}

std::optional<QRect> CellGrid::bookmarkRect() const
{
    if (!m_bookmark) {
        return std::nullopt;
    }
    return QRect(*m_bookmark - scrollOffset(), fingerSize());
}

bool CellGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto bookmark = bookmarkRect();
        if (bookmark && bookmark->contains(help->pos())) {
            QToolTip::showText(help->globalPos(), BookmarkTip, viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    if (event->type() == QEvent::Leave) {
        m_overlay.pointerLeft();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CellGrid::showLastUsedPointer(CellRef cell)
{
    if (m_lastUsedPointer && !isEmptyCell(cell)) {
        m_pointerCell = cell;
        viewport()->update();
    }
}

void CellGrid::editHotKeyLabel(int label)
{
    if (!m_macroEditor) {
        m_macroEditor = new MacroNameEditor(viewport());
        connect(m_macroEditor, &MacroNameEditor::nameEdited, this, [this](int edited, const QString& name) {
            if (edited >= 0 && edited < m_hotKeyLabels.size()) {
                m_hotKeyLabels[edited] = name;
                viewport()->update();
                emit macroLabelsEdited();
            }
        });
        connect(m_macroEditor, &MacroNameEditor::finished, this, [this] { setFocus(); });
    }
    const QRect rect = hotKeyLabelRect(label);
    m_macroEditor->edit(label,
                        QRect(rect.left(), rect.top() - m_twips.toPixelsY(25), rect.width(), m_sizes.height),
                        m_hotKeyLabels.value(label));
}

PointerInput CellGrid::pointerInput(const QMouseEvent* event) const
{
    const QPoint point = event->position().toPoint();
    return PointerInput {point,
                         cellAtPoint(point),
                         event->button(),
                         event->buttons(),
                         event->modifiers(),
                         geometry().shows(point)};
}

PointerRules CellGrid::pointerRules() const
{
    PointerRules rules;
    rules.dragDistance = m_dragDistance;
    rules.ringSheet = m_model && ClipPlace::isRing(m_model->sheet);
    rules.clipboardEmpty = !m_model || m_model->clipboardCount < 0;
    rules.arrowKeys = m_keys.method() == KeyboardMethod::ArrowKeys;
    rules.isEmpty = [this](CellRef cell) { return isEmptyCell(cell); };
    return rules;
}

bool CellGrid::pressOnOverlay(QPoint point, Qt::MouseButton button)
{
    if (!m_keys.jump().isEmpty()
        && QRect(0, 0, m_twips.toPixelsX(JumpWidth), m_twips.toPixelsY(JumpHeight)).contains(point)) {
        clearJumpEntry();
        return true;
    }
    if (m_captureOff && offLabelRect(false).contains(point)) {
        emit offLabelClicked(false);
        return true;
    }
    if (m_model && m_model->sheet == ClipPlace::HistorySheet && (m_historyOff || m_captureOff)
        && offLabelRect(true).contains(point)) {
        emit offLabelClicked(true);
        return true;
    }
    const auto bookmark = bookmarkRect();
    if (bookmark && bookmark->contains(point) && button == Qt::LeftButton) {
        m_movingBookmark = true;
        m_bookmarkGrab = point;
        return true;
    }
    const int label = hotKeyLabelAt(point);
    if (label >= 0) {
        if (SpecialViewLabels::isEditable(label, m_viewIndex)) {
            editHotKeyLabel(label);
        }
        return true;
    }
    return false;
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    PointerInput input = pointerInput(event);
    const QPoint point = input.point;
    if (pressOnOverlay(point, input.button)) {
        input.cell = {};
        m_pointer.press(input);
        return;
    }
    if (m_pointerCell && cellRect(*m_pointerCell).contains(point)
        && point.x() >= cellRect(*m_pointerCell).right() - m_cellHeight) {
        m_pointerCell.reset();
        viewport()->update();
    }
    if (m_pointer.press(input)) {
        viewport()->update();
    }
    const CellRef cell = input.cell;
    if (!cell.isValid()) {
        return;
    }
    setFocus();
    showLastUsedPointer(cell);
    if (cell.area == CellArea::Library && m_macroEditor && m_macroEditor->isVisible()) {
        m_macroEditor->hide();
    }
}

void CellGrid::setPointerCursor(PointerCursor cursor)
{
    switch (cursor) {
    case PointerCursor::Unchanged:
        return;
    case PointerCursor::Move:
        viewport()->setCursor(Qt::DragMoveCursor);
        return;
    case PointerCursor::Copy:
        viewport()->setCursor(Qt::DragCopyCursor);
        return;
    case PointerCursor::Forbidden:
        viewport()->setCursor(Qt::ForbiddenCursor);
        return;
    case PointerCursor::Sweep:
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_movingBookmark && m_bookmark) {
        // Held inside the grid: left edge at 0 or more, top at most the last cell's top.
        const QRect last = positionRect(*m_map.positionOf(CellRef {CellArea::Library, CellMap::LibraryCells - 1}))
                               .translated(scrollOffset());
        const QPoint moved = *m_bookmark + point - m_bookmarkGrab;
        m_bookmark = QPoint(std::clamp(moved.x(), 0, last.right() + 1 - fingerSize().width()),
                            std::clamp(moved.y(), -m_twips.toPixelsY(BookmarkTopSlack), last.top()));
        m_bookmarkGrab = point;
        viewport()->update();
        return;
    }
    const PointerInput input = pointerInput(event);
    const PointerMove moved = m_pointer.move(input, pointerRules());
    setPointerCursor(moved.cursor);
    switch (moved.action) {
    case PointerMove::Action::Hover:
        hover(input.cell, !(m_previewOnly && m_previewOnly(input.cell, input.modifiers)));
        return;
    case PointerMove::Action::SelectionChanged:
        viewport()->update();
        return;
    case PointerMove::Action::DragStarted:
        clearHover();
        viewport()->update();
        m_dragTimer.start();
        return;
    case PointerMove::Action::None:
    case PointerMove::Action::SweepStarted:
    case PointerMove::Action::DragOver:
        return;
    }
}

void CellGrid::dragTick()
{
    const PointerTick tick = m_pointer.tick(QApplication::mouseButtons() != Qt::NoButton,
                                            viewport()->mapFromGlobal(QCursor::pos()),
                                            viewport()->size());
    if (tick.stopped) {
        m_dragTimer.stop();
        viewport()->unsetCursor();
        return;
    }
    if (tick.columns != 0 || tick.rows != 0) {
        scrollBy(tick.columns, tick.rows);
    }
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_movingBookmark) {
        m_movingBookmark = false;
        return;
    }
    const PointerRelease released = m_pointer.release(pointerInput(event), pointerRules());
    if (released.dragEnded) {
        m_dragTimer.stop();
        viewport()->unsetCursor();
        if (released.drop) {
            emit dropRequested(released.drop->dragged, released.drop->move, released.drop->target);
        }
        return;
    }
    if (released.marker.isValid()) {
        setMarkerCell(m_map.numberOf(released.marker));
    }
    if (released.menu.isValid()) {
        // A right click on a cell's number is about the numbers, not the clip.
        if (const auto label = numberLabelAt(event->position().toPoint())) {
            emit cellNumberColoursRequested(viewport()->mapToGlobal(label->bottomRight()));
            return;
        }
        emit menuRequested(released.menu);
        return;
    }
    if (released.selectionCleared) {
        viewport()->update();
    }
    if (released.paste.isValid()) {
        emit pasteRequested(released.paste, released.control);
    }
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CellRef cell = cellAtPoint(event->position().toPoint());
    if (cell.isValid() && isEmptyCell(cell)) {
        emit closeRequested();
        return;
    }
    mousePressEvent(event);
}

void CellGrid::showMarker()
{
    const int marker = m_keys.markerCell();
    GridScroll scroll = scrollState();
    scrollToMarker(marker, scroll);
    horizontalScrollBar()->setValue(scroll.hScroll);
    verticalScrollBar()->setValue(scroll.vScroll);
    viewport()->update();
    const auto cell = m_map.cellAt(marker);
    const auto position = CellMap::positionOf(marker);
    if (!cell || !position) {
        return;
    }
    const QRect rect = positionRect(*position);
    QCursor::setPos(viewport()->mapToGlobal(QPoint(rect.left() + m_twips.toPixelsX(1200), rect.center().y())));
    hover(*cell, true);
}

KeyContext CellGrid::keyContext() const
{
    KeyContext context;
    context.scroll = scrollState();
    const CellRef hovered = m_overlay.hovered();
    context.hovered = hovered.isValid() && !isEmptyCell(hovered) ? hovered : CellRef {};
    context.minimized = window() && window()->isMinimized();
    context.specialView = ViewRecord::isSpecialView(m_viewIndex);
    context.buttonShown = [this](CellButton button) { return isButtonShown(button); };
    return context;
}

void CellGrid::runKeyIntents(const std::vector<KeyIntent>& intents)
{
    for (const KeyIntent& intent : intents) {
        switch (intent.kind) {
        case KeyIntent::Kind::Repaint:
            viewport()->update();
            break;
        case KeyIntent::Kind::Scroll:
            setScrollPositions(intent.hScroll, intent.vScroll);
            break;
        case KeyIntent::Kind::ShowMarker:
            showMarker();
            break;
        case KeyIntent::Kind::HideButtons:
            hideCellButtons();
            break;
        case KeyIntent::Kind::SizeButtons:
            emit sizeButtonsRequested();
            break;
        case KeyIntent::Kind::ClickButton:
            clickButton(intent.button);
            break;
        case KeyIntent::Kind::Paste:
            emit pasteRequested(intent.cell, intent.control);
            break;
        case KeyIntent::Kind::Menu:
            emit menuRequested(intent.cell);
            break;
        case KeyIntent::Kind::PasteAsText:
            hover(intent.cell, false);
            emit buttonClicked(CellButton::Txt, Qt::LeftButton, intent.cell);
            break;
        case KeyIntent::Kind::Sheet:
            emit sheetRequested(intent.sheet);
            break;
        case KeyIntent::Kind::Minimize:
            emit minimizeRequested();
            break;
        case KeyIntent::Kind::Find:
            emit findRequested();
            break;
        case KeyIntent::Kind::CellNumberColours:
            emit cellNumberColoursRequested(QPoint());
            break;
        }
    }
}

void CellGrid::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        m_keysDown.insert(event->key());
    }
    runKeyIntents(m_keys.keyDown({event->key(), event->modifiers(), event->isAutoRepeat()}, keyContext()));
    event->accept();
}

void CellGrid::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && !m_keysDown.remove(event->key())) {
        return;
    }
    runKeyIntents(m_keys.keyUp({event->key(), event->modifiers(), event->isAutoRepeat()}, keyContext()));
}

void CellGrid::focusOutEvent(QFocusEvent* event)
{
    m_keysDown.clear();
    QAbstractScrollArea::focusOutEvent(event);
}

} // namespace corvane
