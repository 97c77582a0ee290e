#pragma once

#include "foundation/SheetModel.h"
#include "foundation/Twips.h"
#include "foundation/ViewRecord.h"
#include "gui/grid/BookmarkFinger.h"
#include "gui/grid/ButtonOverlay.h"
#include "gui/grid/CellButtons.h"
#include "gui/grid/CellMap.h"
#include "gui/grid/CellSelection.h"
#include "gui/grid/GridGeometry.h"
#include "gui/grid/GridKeyDispatch.h"
#include "gui/grid/GridMetrics.h"
#include "gui/grid/GridOverlays.h"
#include "gui/grid/GridPointer.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/grid/SpecialViewLabels.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace corvane {

class CellButtonWidgets;
class MacroLabels;
struct SpecialButtonChoice;

// The cell grid of the main window, drawn in one widget: 558 cells in one of two layouts, the keyboard
// aids, the buttons over the hovered cell and the labels of the two special views. It draws and forwards:
// what a key or the mouse means is decided by GridKeyDispatch, GridPointer, GridOverlays, BookmarkFinger and
// ButtonOverlay, and turns into the signals below. GridMetrics gives its sizes, GridPainter draws it and
// MacroLabels edits the names of view 10. Its code lies in four files: CellGrid.cpp (cells, scrolling,
// painting), CellGridHover.cpp (the hovered cell and its buttons), CellGridMouse.cpp (presses, drags and
// the two pointing hands) and CellGridKeys.cpp (the keyboard aids and the keys).
class CellGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int HotKeyLabelCount = SpecialViewLabels::Count;

    // What the grid asks about the clip under the mouse before it lays the buttons out.
    struct ClipQuery
    {
        HoveredClip clip;
        std::function<SpecialButtonChoice()> choice;
    };

    explicit CellGrid(QWidget* parent = nullptr);
    ~CellGrid() override;

    void setTwips(const Twips& twips);
    const Twips& twips() const { return m_twips; }
    int cellWidth() const { return m_metrics.cellWidth; }
    int rowPitch() const { return m_metrics.rowPitch; }

    // The cells to draw; the model outlives the grid or is replaced before it goes.
    void setModel(const SheetModel* model);
    // Re-reads the model: captions are fitted again, hover and selection stay.
    void refresh();
    void setLayoutVertical(bool vertical);
    const CellMap& cellMap() const { return m_map; }

    // The view shown: its number decides the special labels and the row limit, its record the buttons.
    void setView(int viewIndex, const ViewRecord& view);
    void setKeyboardMethod(int method, bool cellNumbers);
    int keyboardMethod() const { return m_keys.method(); }
    bool cellNumbersShown() const { return m_keys.cellNumbers(); }
    void setMarkerCell(int number);
    // How the cell numbers are drawn (CellNumberColors 0 to 3).
    void setCellNumberColours(int choice);
    int cellNumberColours() const { return m_numberColours; }
    int markerCell() const { return m_keys.markerCell(); }
    LetterAnchors& letterAnchors() { return m_keys.anchors(); }
    // Places the paste letters of the method anew; false when their anchor lies outside the grid.
    bool placePasteLetters();
    void clearPasteLetters();
    // The cell a letter stands on, if it is placed.
    std::optional<CellRef> letterCell(int letter) const;
    void keepKeyboardAidsInView();
    void clearJumpEntry();
    // A menu closed: under the arrow-key method the key that closed it must not act on the grid.
    void noteMenuUsed();
    const JumpEntry& jumpEntry() const { return m_keys.jump(); }

    GridScroll scrollState() const;
    // Sets both scroll positions; false (and both 0) when one is out of range.
    bool setScrollPositions(int hScroll, int vScroll);
    void scrollBy(int columns, int rows);
    // The whole cells the grid can show and the change of its size that shows exactly those.
    QSize sizeCorrection() const { return m_correction; }

    void setOffLabels(bool captureOff, bool historyOff);
    // The 144 captions of the labels beside the cells in views 9 and 10.
    void setHotKeyLabels(const QStringList& captions);
    QStringList hotKeyLabels() const;

    CellSelection& selection() { return m_selection; }
    const CellSelection& selection() const { return m_selection; }
    CellRef hoveredCell() const { return m_overlay.hovered(); }
    // Marks a cell hovered as the mouse does, with buttons when withButtons; an empty cell leaves only its
    // area hovered.
    void hover(CellRef cell, bool withButtons);
    void clearHover();
    void hideCellButtons();
    bool oneLetterButtons() const { return m_oneLetterButtons; }
    void setOneLetterButtons(bool oneLetter);
    // Clicks a visible button as the mouse would; false when it is not shown.
    bool clickButton(CellButton button, Qt::MouseButton mouseButton = Qt::LeftButton);
    bool isButtonShown(CellButton button) const;

    void setClipQuery(std::function<ClipQuery(CellRef)> query) { m_query = std::move(query); }
    // Whether the mouse hovers a cell for its preview alone, without the buttons.
    void setPreviewOnlyHover(std::function<bool(CellRef, Qt::KeyboardModifiers)> previewOnly)
    {
        m_previewOnly = std::move(previewOnly);
    }
    void setLastUsedPointerEnabled(bool enabled);
    // The bookmark finger: shown at library cell 0 and moved by dragging; its place is not kept.
    void setBookmarkPointerEnabled(bool enabled);
    std::optional<QRect> bookmarkRect() const;

    // The cell's rectangle in viewport pixels as it is drawn now; null for an invalid cell.
    QRect cellRect(CellRef cell) const;
    // The cell under a viewport point.
    CellRef cellAtPoint(QPoint point) const;
    QString shownCaption(CellRef cell) const;
    bool isEmptyCell(CellRef cell) const;

signals:
    void pasteRequested(corvane::CellRef cell, bool control);
    void menuRequested(corvane::CellRef cell);
    void previewRequested(corvane::CellRef cell);
    void dropRequested(const QList<corvane::CellRef>& dragged, bool move, int target);
    void buttonClicked(corvane::CellButton button, Qt::MouseButton mouseButton, corvane::CellRef cell);
    void sizeButtonsRequested();
    void sheetRequested(int sheet);
    void minimizeRequested();
    void findRequested();
    void closeRequested();
    void offLabelClicked(bool history);
    // The window shows another part of the grid: it scrolled, or a resize left it showing whole cells.
    void scrolled();
    void sizeCorrectionChanged();
    void macroLabelsEdited();
    // A right click on a cell number (its label's corner, in screen pixels) or Ctrl + N (a null point).
    void cellNumberColoursRequested(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateMetrics();
    void updateScrollRanges();
    void fitCaptions();
    int rowLimit() const;
    GridGeometry geometry() const;
    QRect positionRect(GridPosition position) const;
    GridOverlays overlays() const;
    OverlayState overlayState() const;
    // The cell number label under a viewport point, when numbers are shown.
    std::optional<QRect> numberLabelAt(QPoint point) const;
    int leftLabelWidth(int number) const;
    ButtonSizes buttonSizes() const;
    void placeButtons(CellRef cell);
    void showLastUsedPointer(CellRef cell);
    QPoint scrollOffset() const;
    PointerInput pointerInput(const QMouseEvent* event) const;
    PointerRules pointerRules() const;
    void runOverlayPress(const OverlayPress& press, QPoint point);
    void setPointerCursor(PointerCursor cursor);
    void dragTick();
    KeyContext keyContext() const;
    void runKeyIntents(const std::vector<KeyIntent>& intents);
    void showMarker();

    // Keys pressed while the grid had the focus. The release of a key pressed elsewhere (Esc that closed a
    // dialog or a menu, a menu shortcut) arrives here too, and is not the user's command to the grid.
    QSet<int> m_keysDown;
    Twips m_twips;
    GridMetrics m_metrics = GridMetrics::at(m_twips);
    bool m_oneLetterButtons = false;

    const SheetModel* m_model = nullptr;
    CellMap m_map;
    std::array<QString, CellMap::ClipboardCells> m_clipboardCaptions;
    std::array<QString, CellMap::LibraryCells> m_libraryCaptions;

    int m_numberColours = 0;
    int m_viewIndex = 0;
    ViewRecord m_view;
    QSize m_correction;

    bool m_captureOff = false;
    bool m_historyOff = false;
    MacroLabels* m_macroLabels = nullptr;

    CellSelection m_selection;
    GridKeyDispatch m_keys {m_map, m_selection};
    GridPointer m_pointer {m_selection};
    ButtonOverlay m_overlay;
    CellButtonWidgets* m_buttonWidgets = nullptr;
    std::function<ClipQuery(CellRef)> m_query;
    std::function<bool(CellRef, Qt::KeyboardModifiers)> m_previewOnly;

    bool m_lastUsedPointer = false;
    BookmarkFinger m_bookmark;
    std::optional<CellRef> m_pointerCell;
    QTimer m_dragTimer;
};

} // namespace corvane
