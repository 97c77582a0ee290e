/*
 * Paints a scrollable grid of clipboard and library cells on the viewport, and turns mouse and
 * keyboard input into signals such as pasteRequested, menuRequested, dropRequested, buttonClicked
 * and sheetRequested; the grid never changes the model itself. A CellMap converts between cell
 * numbers, grid positions and CellRefs, and captions from the model are fitted to the cell width
 * and cached, so a cell counts as empty exactly when its cached caption is empty. Scroll bar
 * values count whole cells, and every pixel size comes from design units converted through
 * m_twips, so updateMetrics must run again after the conversion changes. Hover, selection, the
 * marker cell, the paste-letter tables and the drag state are shared by the paint, mouse and key
 * handlers.
 */
#include "mainwindow/CellGrid.h"

#include "capture/HotKeyClipTable.h"
#include "capture/SpecialButtons.h"
#include "foundation/ClipPaths.h"
#include "mainwindow/CellAccessibility.h"
#include "mainwindow/GridFit.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSizeGrip>
#include <QToolButton>
#include <QToolTip>

namespace corvane {

namespace {

// Colours are stored with red in the lowest byte.
QColor colorRefColour(unsigned value)
{
    // Takes byte 0 as red, byte 1 as green and byte 2 as blue, and ignores any higher bits. For
    // example, 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives QColor(0, 0, 255).
    return QColor(static_cast<int>(value & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The hovered cell is filled with the same value as the empty background; cellColour gives this
// colour second priority, after selection.
const QColor BackgroundColour = colorRefColour(0xFEECDD);
const QColor HoverColour = colorRefColour(0xFEECDD);
const QColor BorderColour(96, 96, 96);
const QColor OffLabelColour = colorRefColour(0xC0C0FF);
const QColor HotKeyLabelColour = colorRefColour(0xC0E0FF);
const QColor JumpColour = colorRefColour(0x00FFFF);
const QColor ButtonColour = colorRefColour(0xE0E0E0);
const QColor SlotNumberText = colorRefColour(0x808080);
const QColor PointerColour(0, 90, 200);
const QColor BookmarkColour(200, 60, 0);
const QString BookmarkTip = QStringLiteral(" Book Mark  -  Drag to move ");
// Measured in twips: mouseMoveEvent lets the dragged bookmark's top go this far above the top of
// the grid, after converting it to pixels.
constexpr int BookmarkTopSlack = 60;

// These sizes are in twips and become pixels through m_twips. DragDistance is how far the mouse
// must travel from the press, on either axis, before a drag or a sweep starts.
constexpr int SlotNoWidth = 360;
constexpr int LetterWidth = 240;
constexpr int CaptionMargin = 60;
constexpr int DragDistance = 50;
constexpr int OffLabelWidth = 765;
constexpr int OffLabelHeight = 615;
constexpr int JumpWidth = 2280;
constexpr int JumpHeight = 450;
constexpr int MarkerBorder = 3;
// Each wheel notch scrolls WheelRows rows. In the two special views, rowLimit caps vertical
// scrolling at SpecialViewRows rows.
constexpr int WheelRows = 3;
constexpr int SpecialViewRows = 36;
// The index of the clipboard cell that the capture-off label is centred on; offLabelRect anchors
// to it.
constexpr int CaptureOffCell = 11;
// Hot key label L sits left of library cell FirstLabelledCell + BlockCellStep * (L / 36) + L % 36.
// For example, label 40 gives 99 + 124 + 4 = 227.
constexpr int LabelsPerBlock = 36;
constexpr int FirstLabelledCell = 99;
constexpr int BlockCellStep = 124;
constexpr int DragTickMs = 50;
constexpr int SidewaysDragTicks = 4; // a sideways auto-scroll step waits 200 ms
const QString OffText = QStringLiteral("    Off     Click for On");
const QString HotKeyNote = QStringLiteral("These clips are only activated when you switch back to another view.");
// The note of the two special views covers library cells that neither view uses.
constexpr int NoteFirstRow = 26;
// Together with NoteFirstRow, this makes the note box span rows 26 to 31 of column 0.
constexpr int NoteRows = 6;

// Lists every CellButton, so setOneLetterButtons can re-caption each button widget that has
// already been created. m_buttons is indexed by the enum value.
constexpr std::array<CellButton, 14> AllButtons {CellButton::Txt,
                                                 CellButton::Net,
                                                 CellButton::Eml,
                                                 CellButton::Dial,
                                                 CellButton::FF,
                                                 CellButton::Open,
                                                 CellButton::Run,
                                                 CellButton::Uc,
                                                 CellButton::Lc,
                                                 CellButton::Dos,
                                                 CellButton::Pic1,
                                                 CellButton::Pic2,
                                                 CellButton::Pic3,
                                                 CellButton::Pic4};

// Returns nullopt for any key that is not a navigation key; keyPressEvent and onKeyUp use this to
// tell navigation apart from letter and command keys.
std::optional<NavKey> navKeyOf(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        return NavKey::PageUp;
    case Qt::Key_PageDown:
        return NavKey::PageDown;
    case Qt::Key_End:
        return NavKey::End;
    case Qt::Key_Home:
        return NavKey::Home;
    case Qt::Key_Left:
        return NavKey::Left;
    case Qt::Key_Up:
        return NavKey::Up;
    case Qt::Key_Right:
        return NavKey::Right;
    case Qt::Key_Down:
        return NavKey::Down;
    default:
        return std::nullopt;
    }
}

bool isArrow(NavKey key)
{
    return key == NavKey::Left || key == NavKey::Right || key == NavKey::Up || key == NavKey::Down;
}

// Maps A to T onto sheets 0 to 19 (Key_C gives 2), U onto the trash sheet and V onto the history
// sheet. Any other key gives -1, which onKeyUp never produces because it only passes A to V.
int sheetOfLetter(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_T) {
        return key - Qt::Key_A;
    }
    if (key == Qt::Key_U) {
        return ClipPlace::TrashSheet;
    }
    if (key == Qt::Key_V) {
        return ClipPlace::HistorySheet;
    }
    return -1;
}

} // namespace

// Both scroll bars are always shown, and they refuse focus so that arrow and page keys reach the
// grid. Mouse tracking on the viewport lets hover follow the mouse with no button held. The letter
// table starts at -1, meaning no letter on any number. updateMetrics runs last, so the default
// m_twips already gives usable sizes.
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
    m_letterOnNumber.fill(-1);
    m_letterNumbers.fill(0);
    for (int i = 0; i < HotKeyLabelCount; ++i) {
        m_hotKeyLabels.append(QString());
    }
    m_dragTimer.setInterval(DragTickMs);
    connect(&m_dragTimer, &QTimer::timeout, this, &CellGrid::dragTick);
    installCellAccessibility();
    updateMetrics();
}

CellGrid::~CellGrid() = default;

// Replaces the conversion and recomputes every size that derives from it, including fonts,
// captions and scroll ranges.
void CellGrid::setTwips(const Twips& twips)
{
    m_twips = twips;
    updateMetrics();
}

// The row pitch is one pixel less than the cell height, so each cell's bottom border overlaps the
// top border of the cell below. The drag distance is at least 1 pixel. Captions are refitted
// because fitting depends on both the font and the cell width, and the scroll ranges depend on the
// cell size.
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
    // The font is two thirds of the cell height, with a minimum of 8 pixels. For example, a
    // 21-pixel cell gives a 14-pixel font and a 9-pixel cell gives 8.
    cellFont.setPixelSize(std::max(8, m_cellHeight * 2 / 3));
    setFont(cellFont);
    viewport()->setFont(cellFont);
    fitCaptions();
    updateScrollRanges();
    viewport()->update();
}

// The grid reads the model through this pointer on every paint and query. With a null model,
// fitCaptions leaves every cell empty and cellColour returns the default colours.
void CellGrid::setModel(const SheetModel* model)
{
    m_model = model;
    refresh();
}

// Call this after the model's captions or colours change. If the hovered cell has become empty,
// hover is cleared so its buttons do not stay over a blank cell. Accessibility clients are told
// about the change only when accessibility is active.
void CellGrid::refresh()
{
    fitCaptions();
    if (m_hovered.isValid() && isEmptyCell(m_hovered)) {
        clearHover();
    }
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Both caches are cleared first, so a cell whose model caption is empty shows nothing and counts
// as empty. Only non-empty captions are passed through fitCaption, using the current cell width,
// margin and viewport font.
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

// Does nothing when the layout is unchanged. Otherwise the number-to-cell mapping changes, so
// hover is cleared and, in the two letter methods, the paste letters are placed again against the
// new mapping.
void CellGrid::setLayoutVertical(bool vertical)
{
    if (m_map.isVertical() == vertical) {
        return;
    }
    clearHover();
    m_map.layOut(vertical);
    if (m_method == KeyboardMethod::LettersVertical || m_method == KeyboardMethod::LettersHorizontal) {
        placePasteLetters();
    }
    viewport()->update();
}

// The macro editor and the cell buttons belong to cells of the previous view, so they are hidden.
// The row limit depends on whether the view is special, so the scroll ranges are recomputed.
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

// The cell-number column is shown only with ArrowKeys and outside the hot key view, and the test
// uses m_viewIndex, so setView should run first for the current view. The Dial caption depends on
// whether the method is ArrowKeys, so it is refreshed if that button exists.
void CellGrid::setKeyboardMethod(int method, bool cellNumbers)
{
    m_method = method;
    m_cellNumbers = cellNumbers && method == KeyboardMethod::ArrowKeys && m_viewIndex != ViewRecord::HotKeyView;
    m_jump.clear();
    if (QToolButton* dial = m_buttons[static_cast<std::size_t>(CellButton::Dial)]) {
        dial->setText(buttonCaption(CellButton::Dial, m_sizes.oneLetter, m_method == KeyboardMethod::ArrowKeys));
    }
    viewport()->update();
}

// Any number outside 1..CellCount is replaced by 1; for example, 0 or CellCount + 1 both put the
// marker on cell 1.
void CellGrid::setMarkerCell(int number)
{
    m_markerCell = (number >= 1 && number <= CellMap::CellCount) ? number : 1;
    viewport()->update();
}

// Returns true without placing anything when the method uses no letters. Returns false, with every
// letter cleared, when the helper gives no numbers or any number falls outside 1..CellCount. Each
// letter is recorded both ways: m_letterNumbers[letter] = number and m_letterOnNumber[number] =
// letter, where the second table is indexed directly by cell number. Numbers beyond the letter
// table's size are ignored. Clearing at the start also drops a pending relayout.
bool CellGrid::placePasteLetters()
{
    clearPasteLetters();
    std::vector<int> numbers;
    if (m_method == KeyboardMethod::LettersVertical) {
        numbers = verticalLetterNumbers(m_anchors);
    } else if (m_method == KeyboardMethod::LettersHorizontal) {
        numbers = horizontalLetterNumbers(m_anchors, scrollState());
    } else {
        return true;
    }
    if (numbers.empty()) {
        return false;
    }
    for (std::size_t letter = 0; letter < numbers.size() && letter < m_letterNumbers.size(); ++letter) {
        const int number = numbers[letter];
        if (number < 1 || number > CellMap::CellCount) {
            clearPasteLetters();
            return false;
        }
        m_letterNumbers[letter] = number;
        m_letterOnNumber[static_cast<std::size_t>(number)] = static_cast<int>(letter);
    }
    viewport()->update();
    return true;
}

void CellGrid::clearPasteLetters()
{
    m_letterOnNumber.fill(-1);
    m_letterNumbers.fill(0);
    m_letterRelayoutPending = false;
    viewport()->update();
}

// A letter that has not been placed keeps number 0, which is passed to cellAt as is, so onKeyUp
// checks separately for 0 before using the result.
std::optional<CellRef> CellGrid::letterCell(int letter) const
{
    if (letter < 0 || letter >= LetterAnchors::LetterCount) {
        return std::nullopt;
    }
    return m_map.cellAt(m_letterNumbers[static_cast<std::size_t>(letter)]);
}

// Lets the helper move the letter anchors or the marker back into view. The letters are placed
// again only when their anchors moved.
void CellGrid::keepKeyboardAidsInView()
{
    const AidsInView changed = corvane::keepKeyboardAidsInView(m_method, m_anchors, m_markerCell, scrollState());
    if (changed.lettersMoved) {
        placePasteLetters();
    }
    if (changed.markerMoved) {
        viewport()->update();
    }
}

// Marks the next key release, typically the Escape that closed the menu, to be consumed, so
// onKeyUp does not go on to minimise the window.
void CellGrid::noteMenuUsed()
{
    if (m_method == KeyboardMethod::ArrowKeys) {
        m_menuJustUsed = true;
    }
}

void CellGrid::clearJumpEntry()
{
    m_jump.clear();
    viewport()->update();
}

// Takes a snapshot of the scroll bars together with how many columns and rows fit. Both counts are
// at least 1, so the helpers never see zero even in a tiny viewport.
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

// All or nothing: if either value is outside 0..maximum, both bars go back to 0 and the call
// returns false. For example, (-1, 3) ends at (0, 0).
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

// QScrollBar::setValue clamps to the bar's range, so a step past either end stops at that end.
void CellGrid::scrollBy(int columns, int rows)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columns);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

int CellGrid::rowLimit() const
{
    return ViewRecord::isSpecialView(m_viewIndex) ? SpecialViewRows : CellMap::Rows;
}

// One scroll step is one cell and a page comes from fitAxis. The size correction from fitAxis is
// emitted only when it differs from the last one stored.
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

// Shorter lists are padded with empty strings up to HotKeyLabelCount; longer lists are kept whole.
void CellGrid::setHotKeyLabels(const QStringList& captions)
{
    m_hotKeyLabels = captions;
    while (m_hotKeyLabels.size() < HotKeyLabelCount) {
        m_hotKeyLabels.append(QString());
    }
    viewport()->update();
}

// Converts a grid position to viewport pixels relative to the scroll position. Rows advance by
// m_rowPitch while each rect is m_cellHeight tall, so consecutive rows overlap by one pixel. For
// example, column 3, row 5 with scroll values 1 and 2, width 100 and pitch 20 gives x 200 and y
// 60.
QRect CellGrid::positionRect(GridPosition position) const
{
    return QRect((position.column - horizontalScrollBar()->value()) * m_cellWidth,
                 (position.row - verticalScrollBar()->value()) * m_rowPitch,
                 m_cellWidth,
                 m_cellHeight);
}

// Must add up the same boxes that paintCell draws before the cell body: the number box, minus the
// one pixel it shares with what follows, and then the letter box if a letter is on this number.
int CellGrid::leftLabelWidth(int number) const
{
    int width = 0;
    if (m_cellNumbers) {
        width += m_slotWidth - 1;
    }
    if (number >= 1 && number <= CellMap::CellCount && m_letterOnNumber[static_cast<std::size_t>(number)] >= 0) {
        width += m_letterWidth;
    }
    return width;
}

// Returns the part of the cell to the right of its number and letter boxes, which is where the
// buttons and the pointer are aligned. Returns an empty rect when the cell's number has no
// position.
QRect CellGrid::cellRect(CellRef cell) const
{
    const int number = m_map.numberOf(cell);
    const auto position = CellMap::positionOf(number);
    if (!position) {
        return {};
    }
    return positionRect(*position).adjusted(leftLabelWidth(number), 0, 0, 0);
}

// Negative points are rejected because integer division truncates toward zero, so x = -5 with
// width 100 would otherwise land in column 0. The whole position counts, label boxes included.
// Returns an invalid CellRef when there is no number at that position or no cell for that number.
CellRef CellGrid::cellAtPoint(QPoint point) const
{
    if (point.x() < 0 || point.y() < 0 || m_cellWidth <= 0 || m_rowPitch <= 0) {
        return {};
    }
    const GridPosition position {point.x() / m_cellWidth + horizontalScrollBar()->value(),
                                 point.y() / m_rowPitch + verticalScrollBar()->value()};
    const auto number = CellMap::numberAt(position);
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

// Priority order: selected, hovered, no model (area defaults), clipboard cell colour, the model's
// gap cell in black, then the library cell colour.
QColor CellGrid::cellColour(CellRef cell) const
{
    if (m_selection.contains(cell)) {
        return palette().color(QPalette::Highlight);
    }
    if (cell == m_hovered) {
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

// Draws left to right: an optional number box showing the number padded to three digits (7 shows
// as 007), an optional bold letter box, and then the cell body in whatever width remains. The
// caption is left aligned on a single line, drawn in the highlighted text colour when the cell is
// selected.
void CellGrid::paintCell(QPainter& painter, int number)
{
    const auto cell = m_map.cellAt(number);
    const auto position = CellMap::positionOf(number);
    if (!cell || !position) {
        return;
    }
    const QRect whole = positionRect(*position);
    int left = whole.left();
    if (m_cellNumbers) {
        const QRect slot(left, whole.top(), m_slotWidth, m_cellHeight);
        painter.fillRect(slot, Qt::white);
        painter.setPen(BorderColour);
        painter.drawRect(slot.adjusted(0, 0, -1, -1));
        painter.setPen(SlotNumberText);
        painter.drawText(slot, Qt::AlignCenter, QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
        left += m_slotWidth - 1;
    }
    const int letter = m_letterOnNumber[static_cast<std::size_t>(number)];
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

// Returns the rect of the cell to the left of the label's library cell. It is empty when the label
// index is out of range, when that cell has no position, or when the cell is in column 0.
QRect CellGrid::hotKeyLabelRect(int label) const
{
    if (label < 0 || label >= HotKeyLabelCount) {
        return {};
    }
    const int cell = FirstLabelledCell + BlockCellStep * (label / LabelsPerBlock) + label % LabelsPerBlock;
    const auto position = m_map.positionOf(CellRef {CellArea::Library, cell});
    if (!position || position->column == 0) {
        return {};
    }
    return positionRect({position->column - 1, position->row});
}

// Labels exist only in the special views. The scan returns the first label whose rect holds the
// point, or -1 if none does.
int CellGrid::hotKeyLabelAt(QPoint point) const
{
    if (!ViewRecord::isSpecialView(m_viewIndex)) {
        return -1;
    }
    for (int label = 0; label < HotKeyLabelCount; ++label) {
        if (hotKeyLabelRect(label).contains(point)) {
            return label;
        }
    }
    return -1;
}

// The note's rect starts as one row and is extended by five pitches to cover rows 26 to 31. In the
// macro view, the first label of each block becomes a "Macro" heading and the cell to its right
// gets a "Clip" heading; other labels show the edited macro text there. In the other special view
// they show hotKeyLabelText instead. Labels outside the viewport are skipped.
void CellGrid::paintHotKeyLabels(QPainter& painter)
{
    const QRect note = positionRect({0, NoteFirstRow}).adjusted(0, 0, 0, (NoteRows - 1) * m_rowPitch);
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
    const bool macros = m_viewIndex == ViewRecord::MacroView;
    for (int label = 0; label < HotKeyLabelCount; ++label) {
        const QRect rect = hotKeyLabelRect(label);
        if (rect.isNull() || !rect.intersects(viewport()->rect())) {
            continue;
        }
        const bool heading = macros && label % LabelsPerBlock == 0;
        const QString text = heading ? QStringLiteral("Macro")
            : macros                 ? m_hotKeyLabels.value(label)
                                     : hotKeyLabelText(label);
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

// The label is a fixed twips size, centred horizontally on its anchor cell and top-aligned with
// it, so it may spill over neighbouring cells. The history label anchors to library cell 0 and the
// capture label to clipboard cell CaptureOffCell.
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

// Later layers paint over earlier ones: hot key labels, last-used pointer, bookmark, marker frame,
// off labels, and finally the jump entry box, which is topmost at the viewport's top left. The
// pointer finger is right-aligned inside cellRect.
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
    if (m_method == KeyboardMethod::ArrowKeys) {
        if (const auto position = CellMap::positionOf(m_markerCell)) {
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
    // The history off label appears only on the history sheet, and shows when either history or
    // capture is off.
    if (m_model && m_model->sheet == ClipPlace::HistorySheet && (m_historyOff || m_captureOff)) {
        drawOff(true);
    }
    if (!m_jump.isEmpty()) {
        const QRect jump(0, 0, m_twips.toPixelsX(JumpWidth), m_twips.toPixelsY(JumpHeight));
        painter.fillRect(jump, JumpColour);
        painter.setPen(Qt::black);
        painter.drawRect(jump.adjusted(0, 0, -1, -1));
        QFont big = painter.font();
        big.setPixelSize(jump.height() * 2 / 3);
        big.setBold(true);
        painter.save();
        painter.setFont(big);
        painter.drawText(jump, Qt::AlignCenter, m_jump.text());
        painter.restore();
    }
}

// Paints only from the first visible column and row to one beyond the last fully visible one,
// clamped to the grid. Numbers run down each column first: column 0, row 0 is cell 1 and column 1,
// row 0 is cell Rows + 1. Cells whose rect misses the dirty area are skipped, and the overlays go
// on top.
void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), BackgroundColour);
    const int firstColumn = horizontalScrollBar()->value();
    const int firstRow = verticalScrollBar()->value();
    const int lastColumn = std::min(CellMap::Columns - 1, firstColumn + viewport()->width() / m_cellWidth + 1);
    const int lastRow = std::min(CellMap::Rows - 1, firstRow + viewport()->height() / m_rowPitch + 1);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const int number = column * CellMap::Rows + row + 1;
            if (positionRect({column, row}).intersects(event->rect())) {
                paintCell(painter, number);
            }
        }
    }
    paintOverlays(painter);
}

// Recomputes the ranges after the base class handles the resize. Horizontal letters are placed
// again only when the visible column count crosses between five or fewer and more than five; for
// example, 6 to 5 triggers it but 7 to 6 does not.
void CellGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int columnsBefore = scrollState().visibleColumns;
    updateScrollRanges();
    const int columnsAfter = scrollState().visibleColumns;
    if (m_method == KeyboardMethod::LettersHorizontal && (columnsBefore <= 5) != (columnsAfter <= 5)) {
        placePasteLetters();
    }
}

// dx and dy arrive in scroll units, which are whole cells, so they are multiplied by the cell size
// to move the child buttons and the macro editor along with the cells they belong to.
void CellGrid::scrollContentsBy(int dx, int dy)
{
    for (QToolButton* button : m_buttons) {
        if (button) {
            button->move(button->pos() + QPoint(dx * m_cellWidth, dy * m_rowPitch));
        }
    }
    if (m_macroEditor) {
        m_macroEditor->move(m_macroEditor->pos() + QPoint(dx * m_cellWidth, dy * m_rowPitch));
    }
    viewport()->update();
    emit scrolled();
}

// Counts 120 per notch, with at least one notch, so a small high-resolution delta still scrolls
// three rows. For example, a delta of -240 gives 2 notches, which scrolls 6 rows down. Each step
// goes through setValue and stops at the range ends.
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

// Over an empty cell, hover becomes the area-only ref {area, -1}, and the area preview is
// requested only once until hover moves elsewhere. Over a filled cell, the old buttons are hidden
// and its preview is requested. A selected cell gets the preview but neither hover nor buttons.
// withButtons = false hovers without placing buttons.
void CellGrid::hover(CellRef cell, bool withButtons)
{
    if (!cell.isValid() || cell == m_hovered) {
        return;
    }
    const CellRef areaOnly {cell.area, -1};
    if (isEmptyCell(cell)) {
        if (m_hovered != areaOnly) {
            clearHover();
            m_hovered = areaOnly;
            emit previewRequested(areaOnly);
        }
        return;
    }
    hideCellButtons();
    emit previewRequested(cell);
    if (m_selection.contains(cell)) {
        return;
    }
    if (withButtons) {
        placeButtons(cell);
    }
    m_hovered = cell;
    viewport()->update();
}

void CellGrid::clearHover()
{
    if (m_hovered.isValid()) {
        viewport()->update();
    }
    m_hovered = {};
    hideCellButtons();
}

// Also releases each button's down state and forgets the placed list, so isButtonShown reports
// false for every button afterwards.
void CellGrid::hideCellButtons()
{
    for (QToolButton* button : m_buttons) {
        if (button) {
            button->hide();
            button->setDown(false);
        }
    }
    m_placedButtons.clear();
}

// Creates each widget on first use as a child of the viewport, so it clips and scrolls with the
// cells. The event filter routes its right-button presses through eventFilter. A click reports the
// hovered cell at the moment of the click. The caption is refreshed on every call, and with cell
// numbers the picture buttons show a to d, matching the A to D keys in keyButtons.
QToolButton* CellGrid::buttonWidget(CellButton button)
{
    QToolButton*& widget = m_buttons[static_cast<std::size_t>(button)];
    if (!widget) {
        widget = new QToolButton(viewport());
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setAutoRaise(false);
        widget->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #606060; padding: 0px; "
                                             "font-size: %2px; }")
                                  .arg(ButtonColour.name())
                                  .arg(std::max(8, m_sizes.height * 9 / 20)));
        widget->installEventFilter(this);
        connect(widget, &QToolButton::clicked, this, [this, button] {
            emit buttonClicked(button, Qt::LeftButton, m_hovered);
        });
        widget->hide();
    }
    widget->setText(buttonCaption(button, m_sizes.oneLetter, m_method == KeyboardMethod::ArrowKeys));
    if (button >= CellButton::Pic1) {
        static const char* const tips[] = {" Format one full size ",
                                           " Format one with reduction ",
                                           " Format two full size ",
                                           " Format two with reduction "};
        const int index = static_cast<int>(button) - static_cast<int>(CellButton::Pic1);
        widget->setToolTip(QString::fromLatin1(tips[index]));
        if (m_cellNumbers) {
            widget->setText(QString(QChar(u'a' + index)));
        }
    }
    return widget;
}

// Does nothing without m_query. The special-button choice is asked for only when the query offers
// one and the clip is not a picture. shiftedBy is the width of the label boxes, which is the gap
// between cellRect and the full position rect.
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
    m_placedButtons = layOutCellButtons(rect, query.clip, choice, m_view, m_sizes, viewport()->height(), shiftedBy);
    for (const PlacedButton& placed : m_placedButtons) {
        QToolButton* widget = buttonWidget(placed.button);
        widget->setGeometry(placed.rect);
        widget->show();
        widget->raise();
    }
}

// Re-captions only the widgets that already exist, then lays the buttons out again around the
// hovered cell, because their widths can depend on the captions.
void CellGrid::setOneLetterButtons(bool oneLetter)
{
    m_sizes.oneLetter = oneLetter;
    const CellRef hovered = m_hovered;
    for (const CellButton button : AllButtons) {
        if (m_buttons[static_cast<std::size_t>(button)]) {
            buttonWidget(button);
        }
    }
    if (hovered.isValid()) {
        placeButtons(hovered);
    }
}

bool CellGrid::isButtonShown(CellButton button) const
{
    return std::any_of(m_placedButtons.begin(), m_placedButtons.end(), [button](const PlacedButton& placed) {
        return placed.button == button;
    });
}

// Only a button that is currently placed can be clicked from the keyboard; otherwise nothing is
// emitted and the call returns false.
bool CellGrid::clickButton(CellButton button, Qt::MouseButton mouseButton)
{
    if (!isButtonShown(button)) {
        return false;
    }
    emit buttonClicked(button, mouseButton, m_hovered);
    return true;
}

// Turning the pointer off also forgets its cell, so turning it back on shows nothing until
// showLastUsedPointer names a non-empty cell.
void CellGrid::setLastUsedPointerEnabled(bool enabled)
{
    m_lastUsedPointer = enabled;
    if (!enabled) {
        m_pointerCell.reset();
    }
    viewport()->update();
}

// For example, a 20-pixel cell height gives a 30 by 18 finger.
QSize CellGrid::fingerSize() const
{
    return QSize(m_cellHeight * 3 / 2, m_cellHeight - 2);
}

// The scroll position in pixels. The bookmark is stored in content coordinates, adding this
// offset, so it moves with the cells when the grid scrolls.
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

// Any earlier bookmark is dropped. When the pointer is enabled, the bookmark starts right-aligned
// in library cell 0 and vertically centred on it, stored in content coordinates.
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

// Every tooltip event on the viewport is consumed here; only the bookmark shows a tip, and
// anywhere else the tip is hidden.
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
    return QAbstractScrollArea::viewportEvent(event);
}

// Only non-empty cells receive the pointer, and only while the pointer is enabled.
void CellGrid::showLastUsedPointer(CellRef cell)
{
    if (m_lastUsedPointer && !isEmptyCell(cell)) {
        m_pointerCell = cell;
        viewport()->update();
    }
}

// In the macro editor, shifted keys whose text is not a letter are swallowed, and Return, Enter or
// Escape close the editor and return focus to the grid. A right press on a watched widget is
// consumed: with Shift it hides the buttons, otherwise it asks for button sizing. A right release
// inside the FF button counts as a right-button FF click.
bool CellGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_macroEditor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->modifiers().testFlag(Qt::ShiftModifier) && !text.isEmpty()
            && !(text.front().toLower() >= u'a' && text.front().toLower() <= u'z')) {
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            m_macroEditor->hide();
            setFocus();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (mouse->modifiers().testFlag(Qt::ShiftModifier)) {
                hideCellButtons();
            } else {
                emit sizeButtonsRequested();
            }
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QToolButton*>(watched);
        if (mouse->button() == Qt::RightButton && widget
            && widget == m_buttons[static_cast<std::size_t>(CellButton::FF)]
            && widget->rect().contains(mouse->position().toPoint())) {
            emit buttonClicked(CellButton::FF, Qt::RightButton, m_hovered);
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// The editor is created once, limited to 20 characters, and lowercases text as it is typed while
// keeping the cursor position. Every edit is stored in the label list and announced through
// macroLabelsEdited. It sits 25 twips above the label's rect, with the buttons' height.
void CellGrid::editHotKeyLabel(int label)
{
    if (!m_macroEditor) {
        m_macroEditor = new QLineEdit(viewport());
        m_macroEditor->setObjectName(QStringLiteral("MakroText"));
        m_macroEditor->setMaxLength(20);
        m_macroEditor->installEventFilter(this);
        connect(m_macroEditor, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QString lower = text.toLower();
            if (lower != text) {
                const int cursor = m_macroEditor->cursorPosition();
                m_macroEditor->setText(lower);
                m_macroEditor->setCursorPosition(cursor);
            }
            if (m_editedLabel >= 0 && m_editedLabel < m_hotKeyLabels.size()) {
                m_hotKeyLabels[m_editedLabel] = lower;
                viewport()->update();
                emit macroLabelsEdited();
            }
        });
    }
    m_editedLabel = label;
    const QRect rect = hotKeyLabelRect(label);
    m_macroEditor->setGeometry(rect.left(), rect.top() - m_twips.toPixelsY(25), rect.width(), m_sizes.height);
    m_macroEditor->setText(m_hotKeyLabels.value(label));
    m_macroEditor->selectAll();
    m_macroEditor->show();
    m_macroEditor->raise();
    m_macroEditor->setFocus();
}

// Checks run in order, and each earlier match consumes the press: jump box (dismiss), capture off
// label, history off label, left-button grab of the bookmark, hot key labels (in the macro view
// only non-heading labels open the editor), and finally cells. m_pressCell stays invalid unless a
// cell is hit, which later disables release actions and drags.
void CellGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_pressPoint = point;
    m_pressButton = event->button();
    m_pressCell = {};
    if (!m_jump.isEmpty() && QRect(0, 0, m_twips.toPixelsX(JumpWidth), m_twips.toPixelsY(JumpHeight)).contains(point)) {
        clearJumpEntry();
        return;
    }
    if (m_captureOff && offLabelRect(false).contains(point)) {
        emit offLabelClicked(false);
        return;
    }
    if (m_model && m_model->sheet == ClipPlace::HistorySheet && (m_historyOff || m_captureOff)
        && offLabelRect(true).contains(point)) {
        emit offLabelClicked(true);
        return;
    }
    const auto bookmark = bookmarkRect();
    if (bookmark && bookmark->contains(point) && event->button() == Qt::LeftButton) {
        m_movingBookmark = true;
        m_bookmarkGrab = point;
        return;
    }
    const int label = hotKeyLabelAt(point);
    if (label >= 0) {
        if (m_viewIndex == ViewRecord::MacroView && label % LabelsPerBlock != 0) {
            editHotKeyLabel(label);
        }
        return;
    }
    // A press within one cell height of the pointer cell's right edge, where the finger is drawn,
    // removes the pointer; the press still goes on to the cell under it.
    if (m_pointerCell && cellRect(*m_pointerCell).contains(point)
        && point.x() >= cellRect(*m_pointerCell).right() - m_cellHeight) {
        m_pointerCell.reset();
        viewport()->update();
    }
    const CellRef cell = cellAtPoint(point);
    m_pressCell = cell;
    if (!cell.isValid()) {
        return;
    }
    setFocus();
    // A press outside the selection, or in the other area, drops the selection; a press inside it
    // keeps the selection so it can be dragged.
    if (!m_selection.isEmpty() && (m_selection.area() != cell.area || !m_selection.contains(cell))) {
        m_selection.clear();
        viewport()->update();
    }
    showLastUsedPointer(cell);
    if (cell.area == CellArea::Library && m_macroEditor && m_macroEditor->isVisible()) {
        m_macroEditor->hide();
    }
}

// Drags the whole selection when it lies in the pressed cell's area, otherwise just the pressed
// cell. The left button moves and the right button copies. The drag timer then handles
// auto-scrolling until release.
void CellGrid::startDrag(CellRef cell, Qt::MouseButton button)
{
    m_dragged.clear();
    if (!m_selection.isEmpty() && m_selection.area() == cell.area) {
        for (const int index : m_selection.indexes()) {
            m_dragged.append({cell.area, index});
        }
    } else {
        m_dragged.append(cell);
    }
    m_dragMove = button == Qt::LeftButton;
    m_selection.clear();
    clearHover();
    m_drag = DragKind::Clips;
    m_dragTimer.start();
    viewport()->setCursor(Qt::DragMoveCursor);
}

// While the bookmark is held, its x stays between 0 and the position that right-aligns it with the
// last library cell, and its y stays between BookmarkTopSlack above the top and that cell's top.
// During a sweep, each non-empty cell passed over toggles; during a clip drag only the cursor
// changes, and only library cells accept a drop.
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
    const CellRef cell = cellAtPoint(point);
    if (m_drag == DragKind::Sweep) {
        if (cell.isValid() && !isEmptyCell(cell)) {
            m_selection.toggle(cell);
            viewport()->update();
        }
        return;
    }
    if (m_drag == DragKind::Clips) {
        viewport()->setCursor(cell.area == CellArea::Library ? (m_dragMove ? Qt::DragMoveCursor : Qt::DragCopyCursor)
                                                             : Qt::ForbiddenCursor);
        return;
    }
    if (!cell.isValid()) {
        return;
    }
    mouseOverCell(cell, event);
}

// A left-button move starting on an empty cell and still over an empty cell, beyond the drag
// distance, begins a sweep selection. Shift alone toggles non-empty cells. A far enough move from
// a non-empty pressed cell starts a clip drag, except from library cells of a ring sheet.
// Otherwise hover follows, unless blocked by Ctrl or Alt, or by Shift too in the clipboard area.
void CellGrid::mouseOverCell(CellRef cell, QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    const QPoint moved = event->position().toPoint() - m_pressPoint;
    const bool farEnough = std::abs(moved.x()) >= m_dragDistance || std::abs(moved.y()) >= m_dragDistance;
    const bool empty = isEmptyCell(cell);
    if (buttons.testFlag(Qt::LeftButton) && empty && farEnough && m_pressCell.isValid() && isEmptyCell(m_pressCell)) {
        m_drag = DragKind::Sweep;
        m_selection.forgetLastToggled();
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
    if (modifiers == Qt::ShiftModifier) {
        if (!empty) {
            m_selection.toggle(cell);
            viewport()->update();
        }
        return;
    }
    const bool ringSheet = m_model && ClipPlace::isRing(m_model->sheet);
    const bool mayDrag = cell.area == CellArea::Clipboard || !ringSheet;
    if (buttons != Qt::NoButton && farEnough && m_pressCell.isValid() && !isEmptyCell(m_pressCell) && mayDrag) {
        startDrag(m_pressCell, buttons.testFlag(Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton);
        return;
    }
    const Qt::KeyboardModifiers blocking = cell.area == CellArea::Clipboard
        ? (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
        : (Qt::ControlModifier | Qt::AltModifier);
    if (cell == m_hovered || (modifiers & blocking)) {
        return;
    }
    hover(cell, true);
}

// Clears the drag state before anything else, so it ends even without a drop. Only a clip drag
// released over a library cell emits a drop, carrying the target's index; releasing over the
// clipboard or outside the cells discards the dragged list.
void CellGrid::finishDrag(QPoint point)
{
    const DragKind kind = m_drag;
    m_drag = DragKind::None;
    m_dragTimer.stop();
    viewport()->unsetCursor();
    if (kind != DragKind::Clips) {
        return;
    }
    const CellRef target = cellAtPoint(point);
    if (target.area == CellArea::Library && !m_dragged.isEmpty()) {
        emit dropRequested(m_dragged, m_dragMove, target.index);
    }
    m_dragged.clear();
}

// If no mouse button is held any more, for instance because the release happened outside and was
// never delivered, the drag is abandoned without a drop. A pointer above or below the viewport
// scrolls one row every 50 ms tick; beside it, one column every fourth tick, with the count reset
// once the pointer is back inside horizontally.
void CellGrid::dragTick()
{
    if (QApplication::mouseButtons() == Qt::NoButton) {
        m_drag = DragKind::None;
        m_dragTimer.stop();
        viewport()->unsetCursor();
        return;
    }
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    if (cursor.y() > viewport()->height()) {
        scrollBy(0, 1);
    } else if (cursor.y() < 0) {
        scrollBy(0, -1);
    }
    if (cursor.x() > viewport()->width() || cursor.x() < 0) {
        if (++m_sidewaysTicks >= SidewaysDragTicks) {
            m_sidewaysTicks = 0;
            scrollBy(cursor.x() < 0 ? -1 : 1, 0);
        }
    } else {
        m_sidewaysTicks = 0;
    }
}

// A click acts only when the release uses the same button as the press and the press was on a
// cell. In ArrowKeys mode it moves the marker to that cell. A right click asks for the menu on
// library cells, or on clipboard cells when clipboardCount is not negative. A left click clears
// the selection and pastes a non-empty cell, with Ctrl passed along.
void CellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_movingBookmark) {
        m_movingBookmark = false;
        return;
    }
    if (m_drag != DragKind::None) {
        finishDrag(event->position().toPoint());
        return;
    }
    const CellRef cell = m_pressCell;
    m_pressCell = {};
    if (!cell.isValid() || event->button() != m_pressButton) {
        return;
    }
    if (m_method == KeyboardMethod::ArrowKeys) {
        setMarkerCell(m_map.numberOf(cell));
    }
    if (event->button() == Qt::RightButton) {
        if (cell.area == CellArea::Library || (m_model && m_model->clipboardCount >= 0)) {
            emit menuRequested(cell);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!m_selection.isEmpty()) {
        m_selection.clear();
        viewport()->update();
    }
    if (!isEmptyCell(cell)) {
        emit pasteRequested(cell, event->modifiers().testFlag(Qt::ControlModifier));
    }
}

// A double click on an empty cell asks to close. Otherwise it is treated as another press, so the
// following release can paste again.
void CellGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CellRef cell = cellAtPoint(event->position().toPoint());
    if (cell.isValid() && isEmptyCell(cell)) {
        emit closeRequested();
        return;
    }
    mousePressEvent(event);
}

// Scrolls the marker into view, then moves the real mouse cursor 1200 twips into the marker cell
// and hovers it with buttons, so the buttons show as if the mouse had arrived there.
void CellGrid::showMarker()
{
    GridScroll scroll = scrollState();
    scrollToMarker(m_markerCell, scroll);
    horizontalScrollBar()->setValue(scroll.hScroll);
    verticalScrollBar()->setValue(scroll.vScroll);
    viewport()->update();
    const auto cell = m_map.cellAt(m_markerCell);
    const auto position = CellMap::positionOf(m_markerCell);
    if (!cell || !position) {
        return;
    }
    const QRect rect = positionRect(*position);
    QCursor::setPos(viewport()->mapToGlobal(QPoint(rect.left() + m_twips.toPixelsX(1200), rect.center().y())));
    hover(*cell, true);
}

// If the letters cannot be placed from the current anchors, the anchor is reset to the visible
// area and placement is tried once more; a second failure leaves no letters.
void CellGrid::relayoutLetters()
{
    if (!placePasteLetters()) {
        resetLetterAnchor(m_method, m_anchors, scrollState());
        placePasteLetters();
    }
}

// ArrowKeys moves the marker. Vertical letters may re-place the letters at once or only on key
// release. Horizontal letters re-place them when the anchor moved. Any other method just scrolls.
// The helpers change the scroll copy, which is then applied all or nothing.
void CellGrid::onArrowKey(NavKey key)
{
    GridScroll scroll = scrollState();
    switch (m_method) {
    case KeyboardMethod::ArrowKeys:
        m_markerCell = markerAfterKey(m_markerCell, key);
        showMarker();
        return;
    case KeyboardMethod::LettersVertical: {
        const LetterChange change = moveVerticalLetters(key, m_anchors, scroll);
        setScrollPositions(scroll.hScroll, scroll.vScroll);
        if (change == LetterChange::Replace) {
            relayoutLetters();
        } else if (change == LetterChange::ReplaceOnRelease) {
            m_letterRelayoutPending = true;
        }
        return;
    }
    case KeyboardMethod::LettersHorizontal:
        if (moveHorizontalLetters(key, m_anchors, scroll) != LetterChange::None) {
            setScrollPositions(scroll.hScroll, scroll.vScroll);
            relayoutLetters();
        } else {
            setScrollPositions(scroll.hScroll, scroll.vScroll);
        }
        return;
    default:
        scrollWithArrow(key, scroll);
        setScrollPositions(scroll.hScroll, scroll.vScroll);
        return;
    }
}

// Most commands act on key release in onKeyUp; the press handles only navigation, H (hiding
// buttons in ArrowKeys mode) and Shift. Alt+Enter is ignored, and Ctrl+Down is left for the
// release, which opens the menu. With no keyboard method, only the four arrows navigate. Shift
// toggles the hovered marker cell's selection once per marker position, tracked through
// m_lastKeySelected.
void CellGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (m_method == KeyboardMethod::ArrowKeys && modifiers == Qt::NoModifier && key == Qt::Key_H) {
        hideCellButtons();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers.testFlag(Qt::AltModifier)) {
        return;
    }
    const auto nav = navKeyOf(key);
    if (nav && !(*nav == NavKey::Down && modifiers.testFlag(Qt::ControlModifier))) {
        if (m_method != KeyboardMethod::None || isArrow(*nav)) {
            onArrowKey(*nav);
        }
        return;
    }
    if (key == Qt::Key_Shift && m_method == KeyboardMethod::ArrowKeys && !event->isAutoRepeat()) {
        if (m_markerCell != m_lastKeySelected) {
            m_lastKeySelected = m_markerCell;
            const auto cell = m_map.cellAt(m_markerCell);
            if (cell && *cell == m_hovered && !isEmptyCell(*cell)) {
                m_selection.forgetLastToggled();
                m_selection.toggle(*cell);
                viewport()->update();
            }
        }
        return;
    }
    event->accept();
}

// Auto-repeated releases are dropped, so commands fire once per physical key release.
void CellGrid::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        return;
    }
    onKeyUp(event);
}

// Each letter clicks its button only if that button is currently placed. D tries Dos before the
// fourth picture button, and A to D otherwise click the picture buttons. S asks for button sizing,
// P pastes the marker cell after scrolling to it, and M does the same and then asks for its menu.
void CellGrid::keyButtons(int key, Qt::KeyboardModifiers modifiers)
{
    struct Binding
    {
        int key;
        CellButton button;
    };
    static constexpr Binding bindings[] = {
        {Qt::Key_N, CellButton::Net},
        {Qt::Key_T, CellButton::Txt},
        {Qt::Key_E, CellButton::Eml},
        {Qt::Key_I, CellButton::Dial},
        {Qt::Key_D, CellButton::Dos},
        {Qt::Key_F, CellButton::FF},
        {Qt::Key_O, CellButton::Open},
        {Qt::Key_R, CellButton::Run},
        {Qt::Key_U, CellButton::Uc},
        {Qt::Key_L, CellButton::Lc},
    };
    for (const Binding& binding : bindings) {
        if (binding.key == key && !(key == Qt::Key_F && modifiers.testFlag(Qt::ControlModifier))
            && clickButton(binding.button)) {
            return;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_D
        && clickButton(static_cast<CellButton>(static_cast<int>(CellButton::Pic1) + key - Qt::Key_A))) {
        return;
    }
    const auto cell = m_map.cellAt(m_markerCell);
    switch (key) {
    case Qt::Key_S:
        emit sizeButtonsRequested();
        return;
    case Qt::Key_P:
    case Qt::Key_M:
        if (cell) {
            showMarker();
            emit pasteRequested(*cell, false);
            if (key == Qt::Key_M) {
                emit menuRequested(*cell);
            }
        }
        return;
    default:
        return;
    }
}

// Does nothing while the window is minimised, and F1 to F12 are ignored. After a menu, the next
// release is consumed if it is Escape. Home, End and the page keys set the scroll bars directly; a
// page moves by the visible rows minus one, so one row stays in view. For example, vScroll 10 with
// 8 visible rows gives 17, clamped to the maximum.
void CellGrid::onKeyUp(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (window() && window()->isMinimized()) {
        return;
    }
    if (m_menuJustUsed) {
        m_menuJustUsed = false;
        if (key == Qt::Key_Escape) {
            return;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return;
    }
    const auto marker = m_map.cellAt(m_markerCell);
    if (key == Qt::Key_Down && control && m_method == KeyboardMethod::ArrowKeys) {
        if (marker) {
            showMarker();
            emit menuRequested(*marker);
        }
        return;
    }
    const auto nav = navKeyOf(key);
    if (m_method == KeyboardMethod::LettersVertical && nav && isArrow(*nav) && m_letterRelayoutPending) {
        m_letterRelayoutPending = false;
        relayoutLetters();
    }
    switch (key) {
    case Qt::Key_Home:
        setScrollPositions(0, 0);
        break;
    case Qt::Key_End:
        setScrollPositions(horizontalScrollBar()->maximum(), verticalScrollBar()->maximum());
        break;
    case Qt::Key_PageDown: {
        const GridScroll scroll = scrollState();
        verticalScrollBar()->setValue(std::min(scroll.vScroll + scroll.visibleRows - 1, scroll.vMaximum));
        break;
    }
    case Qt::Key_PageUp: {
        const GridScroll scroll = scrollState();
        verticalScrollBar()->setValue(std::max(scroll.vScroll - scroll.visibleRows + 1, 0));
        break;
    }
    default:
        break;
    }
    // Escape first dismisses a pending jump entry; only a second Escape asks for the window to be
    // minimised.
    if (key == Qt::Key_Escape) {
        if (!m_jump.isEmpty()) {
            clearJumpEntry();
        } else {
            emit minimizeRequested();
        }
        return;
    }
    // Shift with A to V switches sheets outside the special views. In ArrowKeys mode it also marks
    // the next Escape to be consumed, as after a menu.
    if (modifiers == Qt::ShiftModifier && key >= Qt::Key_A && key <= Qt::Key_V
        && !ViewRecord::isSpecialView(m_viewIndex)) {
        const int sheet = sheetOfLetter(key);
        if (sheet >= 0) {
            if (m_method == KeyboardMethod::ArrowKeys) {
                m_menuJustUsed = true;
            }
            emit sheetRequested(sheet);
        }
        return;
    }
    if (m_method == KeyboardMethod::ArrowKeys && modifiers == Qt::NoModifier && key != Qt::Key_H) {
        keyButtons(key, modifiers);
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_method == KeyboardMethod::ArrowKeys) {
        if (marker) {
            emit pasteRequested(*marker, control);
        }
        return;
    }
    // In number-jump mode each key goes to the jump entry, which returns a number only once the
    // entry is complete; the marker then moves there and is shown.
    if (m_cellNumbers) {
        if (const auto number = m_jump.press(key)) {
            m_markerCell = *number;
            showMarker();
        }
        viewport()->update();
    }
    // The key's letter must be placed and map to a cell. Ctrl+Alt hovers that cell without buttons
    // and clicks its Txt button; otherwise the cell is pasted, with Ctrl passed along.
    if (m_method == KeyboardMethod::LettersVertical || m_method == KeyboardMethod::LettersHorizontal) {
        const int letter = letterOfKey(key);
        const auto cell = letterCell(letter);
        if (letter < 0 || !cell || m_letterNumbers[static_cast<std::size_t>(letter)] == 0) {
            return;
        }
        if (control && modifiers.testFlag(Qt::AltModifier)) {
            hover(*cell, false);
            emit buttonClicked(CellButton::Txt, Qt::LeftButton, *cell);
            return;
        }
        emit pasteRequested(*cell, control);
    }
}

} // namespace corvane
