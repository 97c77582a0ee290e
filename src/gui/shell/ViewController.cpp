/*
 * Carries out views and sheets on the main window and its grid, keeping the current view's record
 * in AppContext in step with what the window shows. A view switch saves the old view's geometry
 * and layout and stores the new index in the options. It then passes this object, which implements
 * ViewSteps, to applyView. Sheet switches stay inside a view. Layout writes reach disk only when
 * the encoded record differs from m_saved, which tickViewMenu sets once a view is current.
 */
#include "gui/shell/ViewController.h"

#include "capture/HotKeyClipTable.h"
#include "capture/HotKeyHook.h"
#include "capture/MacroTable.h"
#include "foundation/AppContext.h"
#include "foundation/Caption.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/Settings.h"
#include "foundation/StartUp.h"
#include "foundation/Twips.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/CaptureController.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QLayout>

namespace corvane {

ViewController::ViewController(AppContext& context, ClipStore& store, HotKeyHook* hotKeys, MainWindow& window)
    : m_context(context)
    , m_store(store)
    , m_hotKeys(hotKeys)
    , m_window(window)
{
    CellGrid* grid = m_window.grid();
    connect(&m_window, &MainWindow::geometryChanged, this, &ViewController::saveGeometryIntoView);
    connect(grid, &CellGrid::sheetRequested, this, &ViewController::switchSheet);
    // A scroll only sets a flag, and onTick acts on it at most once per tick.
    connect(grid, &CellGrid::scrolled, this, [this] { m_viewMoved = true; });
    // The store keeps the shown cells up to date as it writes; the grid draws them again.
    connect(&m_store, &ClipStore::cellsChanged, grid, &CellGrid::refresh);
}

void ViewController::switchView(int viewIndex)
{
    // Out-of-range indices and the view already shown are ignored, so a repeated menu choice does
    // no work.
    if (viewIndex < 0 || viewIndex >= ViewRecord::Count || viewIndex == m_context.currentView()) {
        return;
    }
    CellGrid* grid = m_window.grid();
    grid->clearJumpEntry();
    // Macro names typed in View 10 belong to the view being left, so they are saved before
    // anything changes.
    if (m_context.currentView() == ViewRecord::MacroView) {
        saveMacroLabels();
    }
    m_switchingView = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Order matters here. Geometry and layout go into the record of the view being left, since
    // currentView() still names it, and only then does the index change.
    saveGeometryIntoView();
    m_context.options.currentView = static_cast<std::uint8_t>(viewIndex);
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    grid->clearPasteLetters();
    grid->hideCellButtons();
    // m_switchingView stays set while applyView runs, so showKeyboardMarker can tell a switch from
    // its other callers.
    applyView(m_context, *this);
    grid->keepKeyboardAidsInView();
    QApplication::restoreOverrideCursor();
    m_switchingView = false;
}

void ViewController::switchSheet(int sheet)
{
    if (ViewRecord::isSpecialView(m_context.currentView())) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The sheet number goes into both the view record and the options. saveLayoutIntoView stores
    // the record before loadSheet reads the options.
    m_context.view.sheet = static_cast<std::uint8_t>(sheet);
    m_context.options.currentSheet = static_cast<std::uint8_t>(sheet);
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    saveLayoutIntoView();
    loadSheet();
    m_window.grid()->placePasteLetters();
    QApplication::restoreOverrideCursor();
}

void ViewController::loadSheet()
{
    m_store.loadSheet(m_context.options.currentSheet);
    CellGrid* grid = m_window.grid();
    grid->clearHover();
    grid->selection().clear();
    grid->setModel(&m_store.model());
    showOffLabels(*grid, m_context.options);
    const int sheet = m_context.options.currentSheet;
    // Edit menus are off on the hot-key and macro sheets and on for every other sheet.
    m_window.setEditMenusEnabled(sheet != ClipPlace::HotKeySheet && sheet != ClipPlace::MacroSheet);
    refreshCaption();
}

void ViewController::reloadCells()
{
    m_store.loadSheet(m_context.options.currentSheet);
    m_window.grid()->refresh();
}

void ViewController::refreshCaption()
{
    m_window.setWindowTitle(mainCaption(m_context.currentView(),
                                        m_context.options.currentSheet,
                                        m_context.sheetNames,
                                        m_context.productName,
                                        m_context.services.clock.now(),
                                        QLocale()));
}

void ViewController::saveGeometryIntoView()
{
    // A minimised, maximised or hidden window leaves the record's last normal geometry untouched.
    if (m_window.isMinimized() || m_window.isMaximized() || !m_window.isVisible()) {
        return;
    }
    // The record holds twips, and Twips converts the window's pixel rectangle with the current
    // screen metrics.
    const Twips twips = Twips::of(m_context.metrics);
    const QRect rect = twips.fromPixels(QRect(m_window.pos(), m_window.size()));
    m_context.view.winTop = rect.y();
    m_context.view.winLeft = rect.x();
    m_context.view.winHeight = rect.height();
    m_context.view.winWidth = rect.width();
    saveLayoutIntoView();
}

void ViewController::saveLayoutIntoView()
{
    const CellGrid* grid = m_window.grid();
    const GridScroll scroll = grid->scrollState();
    // Scroll positions, anchors and the marker are narrowed to 16 bits to fit the record's fields.
    m_context.view.hScrollPos = static_cast<std::int16_t>(scroll.hScroll);
    m_context.view.vScrollPos = static_cast<std::int16_t>(scroll.vScroll);
    const LetterAnchors anchors = m_window.grid()->letterAnchors();
    m_context.view.vLetterRow = static_cast<std::int16_t>(anchors.vLetterRow);
    m_context.view.vLetterColumn = static_cast<std::int16_t>(anchors.vLetterColumn);
    m_context.view.hLetterRow = static_cast<std::int16_t>(anchors.hLetterRow);
    m_context.view.hLetterColumn = static_cast<std::int16_t>(anchors.hLetterColumn);
    m_context.view.markerCell = static_cast<std::int16_t>(grid->markerCell());
    // The watcher asks every second; a portable data folder lives on a flash drive.
    const SavedView now {m_context.currentView(), m_context.view.encode(), m_context.cellNumbers};
    // If the view index, encoded record and cell-number choice are all unchanged, nothing is
    // written. m_saved then tracks what is on disk.
    if (now == m_saved) {
        return;
    }
    Settings(m_context.services.files, m_context.dataFolder)
        .saveView(m_context.currentView(), m_context.view, m_context.cellNumbers);
    m_saved = now;
}

void ViewController::loadMacroLabels()
{
    QStringList labels;
    // The list starts with HotKeyLabelCount empty names, so a missing macro file or an unnamed
    // label shows as blank.
    for (int i = 0; i < CellGrid::HotKeyLabelCount; ++i) {
        labels.append(QString());
    }
    const QString path = macroFilePath(m_context.dataFolder);
    if (QFileInfo::exists(path)) {
        for (const MacroRecord& record : decodeMacroRecords(m_context.services.files.read(path))) {
            // Labels outside the list are skipped. If two records share a label, the later one
            // wins.
            if (record.label >= 0 && record.label < labels.size()) {
                labels[record.label] = record.abbreviation;
            }
        }
    }
    m_window.grid()->setHotKeyLabels(labels);
}

void ViewController::saveMacroLabels()
{
    const QStringList labels = m_window.grid()->hotKeyLabels();
    const SheetModel& model = m_store.model();
    saveMacros(
        m_context.services.files,
        m_context.dataFolder,
        [&labels](int label) { return labels.value(label); },
        [&model](int cell) {
            return model.sheet == ClipPlace::MacroSheet && cell >= 0 && cell < SheetModel::LibraryCells
                && model.library[static_cast<std::size_t>(cell)].occupied;
        });
}

void ViewController::keepTypedNames()
{
    if (m_context.currentView() == ViewRecord::MacroView) {
        saveMacroLabels();
    }
}

void ViewController::resetViewPosition(bool all)
{
    const Twips twips = Twips::of(m_context.metrics);
    // The window size is taken in twips so centredOnScreen works in the record's unit. The result
    // is turned back to pixels for the move.
    const QSize size(twips.fromPixelsX(m_window.width()), twips.fromPixelsY(m_window.height()));
    const QPoint topLeft = centredOnScreen(m_context.screen, size);
    m_window.move(twips.toPixelsX(topLeft.x()), twips.toPixelsY(topLeft.y()));
    if (!all) {
        saveGeometryIntoView();
        return;
    }
    // Every view gets the new place on disk. The current record's winTop and winLeft are set too,
    // so a later save keeps the new place.
    Settings(m_context.services.files, m_context.dataFolder).writePositionToAllViews(topLeft, size);
    m_context.view.winTop = topLeft.y();
    m_context.view.winLeft = topLeft.x();
}

void ViewController::onTick()
{
    if (m_viewMoved) {
        // The flag is cleared before the work, so several scrolls between ticks cause only one
        // call.
        m_viewMoved = false;
        m_window.grid()->keepKeyboardAidsInView();
    }
}

void ViewController::offerHotKeyView()
{
    m_window.setViewMenuEntryVisible(ViewRecord::HotKeyView, m_context.system.platformClass == 2);
}

void ViewController::updateCaption()
{
    refreshCaption();
}

void ViewController::suspendDrawing()
{
    m_window.setUpdatesEnabled(false);
}

void ViewController::resumeDrawing()
{
    m_window.setUpdatesEnabled(true);
}

void ViewController::setClipboardAreaVertical(bool vertical)
{
    m_window.grid()->setLayoutVertical(vertical);
}

void ViewController::rebuildKeyTables()
{
    if (!m_hotKeys) {
        return;
    }
    const ClipPaths& paths = m_store.paths();
    // A hot-key clip counts as present when its data file exists on disk.
    const QList<HotKeyClip> clips = buildHotKeyClipTable(
        [&paths](int cell) { return QFileInfo::exists(paths.files(ClipPlace::HotKeySheet, cell).data); },
        m_context.currentView());
    m_hotKeys->setTables(clips, loadMacros(m_context.services.files, m_context.dataFolder, m_context.currentView()));
    m_hotKeys->applyInstallRule();
}

void ViewController::placePasteLetters()
{
    CellGrid* grid = m_window.grid();
    const ViewRecord& view = m_context.view;
    grid->setView(m_context.currentView(), view);
    if (m_context.currentView() == ViewRecord::MacroView) {
        loadMacroLabels();
    }
    grid->clearPasteLetters();
    grid->setKeyboardMethod(view.keyboardMethod, m_context.cellNumbers);
    LetterAnchors& anchors = grid->letterAnchors();
    anchors.vLetterRow = view.vLetterRow;
    anchors.vLetterColumn = view.vLetterColumn;
    anchors.hLetterRow = view.hLetterRow;
    anchors.hLetterColumn = view.hLetterColumn;
    // If the stored anchors cannot be placed, they are reset from the keyboard method and the
    // scroll state, and placement is tried once more.
    if (!grid->placePasteLetters()) {
        resetLetterAnchor(view.keyboardMethod, anchors, grid->scrollState());
        grid->placePasteLetters();
    }
}

void ViewController::renumberClipboardArea(bool latestFirst)
{
    Q_UNUSED(latestFirst);
    // The cells show the new order at once (the store announces it): a click pastes the clip its cell names.
    m_store.reverseClipboardArea();
}

void ViewController::placePreviewWindow()
{
    emit previewPlacementRequested();
}

bool ViewController::applyGeometry()
{
    const Twips twips = Twips::of(m_context.metrics);
    const QRect rect = twips.toPixels(m_context.view.windowRect());
    // While loading is set, the window does not snap resize events to whole cells, so the stored
    // size is applied as it is.
    m_window.setLoading(true);
    m_window.resize(rect.size());
    m_window.move(rect.topLeft());
    m_window.setLoading(false);
    // Activating the layout first gives the grid its final size before the scroll positions are
    // set.
    if (QLayout* layout = m_window.layout()) {
        layout->activate();
    }
    const bool scrolled = m_window.grid()->setScrollPositions(m_context.view.hScrollPos, m_context.view.vScrollPos);
    const bool onTop = m_context.view.onTop != 0;
    if (m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool visible = m_window.isVisible();
        // Changing window flags hides a shown window in Qt, so it is shown again.
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            m_window.show();
        }
    }
    // Close-to-tray is on only when the option holds -1.
    m_window.closeState().closeToTray = m_context.options.closeToTray == -1;
    return scrolled;
}

void ViewController::showKeyboardMarker()
{
    CellGrid* grid = m_window.grid();
    grid->setMarkerCell(m_context.view.markerCell);
    // The marker is kept in view only during a view switch with arrow-key navigation.
    if (m_switchingView && m_context.view.keyboardMethod == KeyboardMethod::ArrowKeys) {
        grid->keepKeyboardAidsInView();
    }
}

void ViewController::tickViewMenu(int viewIndex)
{
    m_window.tickView(viewIndex);
    // The last step of making a view current: the record in memory is the one on disk.
    m_saved = {m_context.currentView(), m_context.view.encode(), m_context.cellNumbers};
}

} // namespace corvane
