/*
 * Builds and tears down the year planner as one unit: load creates the entry store, window, day
 * handler and tray icon, and unload destroys them again, so each reload starts from fresh state.
 * The placement record is read on load and written back when the alignment changes or when a 500
 * ms tick finds the normal window moved, resized or scrolled. drawYear rebuilds the year's layout
 * and cells and then snaps the window to whole cells; showYear and setAlignment redraw and put the
 * marker back on the first visible day. The data-folder writer hooks unload the planner before
 * folder work and load it again afterwards.
 */
#include "gui/planner/PlannerController.h"

#include "capture/ClipboardFormats.h"
#include "foundation/AppContext.h"
#include "foundation/ClipPaths.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/Twips.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/GridFit.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/planner/PlannerDayActions.h"
#include "gui/planner/PlannerGrid.h"
#include "gui/planner/PlannerTrayIcon.h"
#include "gui/planner/PlannerWindow.h"
#include "gui/preview/Viewer.h"
#include "gui/shell/TrayIcon.h"
#include "planner/PlannerEntries.h"
#include "platform/ClipboardMapping.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QScrollBar>

#include <utility>

namespace corvane {

namespace {

// Passed to ClipPaths::folder in load to pick the folder that holds the planner's entries.
constexpr int PlannerFolder = 97;
constexpr int CaptionMargin = 4;
// Clicks on the tray icon closer together than this are one click.
constexpr std::int64_t TrayClickMs = 500;

// The leading space is part of the window title.
QString yearCaption(int year)
{
    return QStringLiteral(" Year Planner ") + QString::number(year);
}

} // namespace

// The timer is only configured here: load starts it and unload stops it. The writer stays
// registered for the controller's whole life through m_dataFolderWriter, whether or not the
// planner is loaded.
PlannerController::PlannerController(AppContext& context,
                                     DataFolderWriters& writers,
                                     ClipboardFormats& formats,
                                     const CellGrid& mainGrid)
    : m_context(context)
    , m_formats(formats)
    , m_mainGrid(mainGrid)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &PlannerController::onTick);
    DataFolderWriters::Writer writer;
    writer.name = QStringLiteral("year planner's editor");
    // Returning false refuses to let go of the folder while any of the planner's dialogs is
    // visible; otherwise the planner unloads and reports that it has let go.
    writer.release = [this] {
        // An editor or question of the planner's own stays open: the window must not go from under it.
        if (m_window) {
            for (const QDialog* dialog : m_window->findChildren<QDialog*>()) {
                if (dialog->isVisible()) {
                    return false;
                }
            }
        }
        // nullopt when nothing was loaded, so resume then leaves the planner unloaded.
        m_reopenMinimized = m_window ? std::optional(m_window->isMinimized() || !m_window->isVisible()) : std::nullopt;
        unload();
        return true;
    };
    // The remembered state is taken and cleared together, so a second resume without a release
    // does nothing.
    writer.resume = [this](bool dataReplaced) {
        const std::optional<bool> minimized = std::exchange(m_reopenMinimized, std::nullopt);
        if (!minimized) {
            return;
        }
        if (dataReplaced) {
            // The program reloads on the new data next: the planner opens after that, never on the old folder.
            m_context.plannerReopensMinimized = minimized;
            return;
        }
        // Same data: the planner reloads at once in the remembered state, keeping its stored
        // placement.
        load(false, *minimized);
    };
    m_dataFolderWriter = writers.add(std::move(writer));
}

PlannerController::~PlannerController()
{
    unload();
}

// Read from the context's clock on every call; nothing is cached.
int PlannerController::thisYear() const
{
    return m_context.services.clock.now().date().year();
}

// A reopen left behind by resume after the data was replaced wins over the start choice and is
// cleared, so it applies once; otherwise 0 or 1 loads and any other value, such as 2, loads
// nothing.
void PlannerController::start(int plannerStart)
{
    if (const std::optional<bool> minimized = std::exchange(m_context.plannerReopensMinimized, std::nullopt)) {
        load(false, *minimized);
        return;
    }
    if (plannerStart == 0 || plannerStart == 1) {
        load(false, plannerStart == 0);
    }
}

// Any application-modal widget counts, not only the planner's own; it is brought to the front so
// the user sees why nothing happened.
bool PlannerController::modalOpen() const
{
    // The editor or one of its questions waits on the planner: it must not go from under them.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
        return true;
    }
    return false;
}

void PlannerController::startNow()
{
    if (modalOpen()) {
        return;
    }
    // load replaces every member with a new object, so the old window, timer and day handler are
    // torn down first.
    unload();
    load(false, false);
}

void PlannerController::resetPosition()
{
    if (modalOpen()) {
        return;
    }
    unload();
    load(true, false);
}

// The day handler goes first because it refers to the entries, the window and the state; the state
// is reset last so a later load starts with no year, layout or selection. With nothing loaded this
// only resets the state.
void PlannerController::unload()
{
    m_timer.stop();
    m_days.reset();
    m_tray.reset();
    m_window.reset();
    m_entries.reset();
    m_state = PlannerState();
}

// showNormal first so the form is re-fonted and redrawn at its normal size; the earlier state and
// visibility are put back afterwards.
void PlannerController::applyFormFont()
{
    if (!m_window) {
        return;
    }
    const Qt::WindowStates former = m_window->windowState();
    const bool hidden = !m_window->isVisible();
    m_window->showNormal();
    prepareForm(m_window.get(), FormStyle::Kind::ListFont, formStyleOf(m_context));
    drawYear();
    constexpr int RestoreStateMs = 500;
    // The window is the timer's context object, so if the planner is unloaded within the 500 ms
    // the restore never runs.
    QTimer::singleShot(RestoreStateMs, m_window.get(), [this, former, hidden] {
        m_window->setWindowState(former);
        if (hidden) {
            m_window->hide();
        }
    });
}

// Order matters: the entries exist before the day handler that refers to them, the record is read
// before the alignment and placement use it, the placement is applied before drawYear so snapping
// measures the final grid, and stored scrolls are set after drawYear because snapping sets the
// scroll ranges they are checked against.
void PlannerController::load(bool reset, bool minimized)
{
    const QString folder = ClipPaths(m_context.dataFolder, m_context.defaultDataFolder).folder(PlannerFolder);
    m_entries = std::make_unique<PlannerEntries>(m_context.services.files, folder);
    // The days are drawn in the list font, which grows with the screen's DPI: so do the cells.
    const double scale = m_context.metrics.dpiX > 96 ? m_context.metrics.dpiX / 96.0 : 1.0;
    m_window = std::make_unique<PlannerWindow>(PlannerGeometry(Twips::of(m_context.metrics, scale)));
    m_window->setWindowIcon(TrayIcon::programIcon());
    prepareForm(m_window.get(), FormStyle::Kind::ListFont, formStyleOf(m_context));
    loadRecord(reset);

    m_state.year = thisYear();
    m_window->setWindowTitle(yearCaption(m_state.year));
    m_window->setYears(thisYear() - 1, m_state.year);
    m_window->setAlignment(m_record.alignment);

    PlannerDayActions::Hooks hooks;
    hooks.fitCaption = [this](const QString& caption) { return fitCaption(caption); };
    hooks.close = [this] { m_window->close(); };
    hooks.minimize = [this] { m_window->showMinimized(); };
    hooks.scrollTo = [this](int index) { scrollTo(index); };
    m_days = std::make_unique<PlannerDayActions>(m_context, *m_entries, *m_window, m_state, std::move(hooks));
    // A selection copied from the preview goes on the clipboard marked as ours, as from the main preview.
    connect(m_days->viewer(), &Viewer::copied, this, [this](const QString& text, bool) {
        m_formats.putMarked({{{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(text)},
                             {{ClipFormatId::Text, QString()}, narrowTextRecord(text)}});
    });

    PlannerWindow* window = m_window.get();
    connect(window, &PlannerWindow::yearChosen, this, &PlannerController::showYear);
    connect(window, &PlannerWindow::alignmentChosen, this, &PlannerController::setAlignment);
    connect(window, &PlannerWindow::deletePreviousChosen, this, &PlannerController::deletePreviousYears);
    // Re-reads the record with the reset rules, applies that placement and scrolls back to the
    // first column and row.
    connect(window, &PlannerWindow::resetSizeChosen, this, [this] {
        loadRecord(true);
        applyPlacement();
        setScrolls(0, 0);
    });
    // Exit goes through close, so onClose still decides between minimising and unloading.
    connect(window, &PlannerWindow::exitChosen, window, &QWidget::close);
    connect(window, &PlannerWindow::resizeSettled, this, &PlannerController::snapToWholeCells);
    connect(window, &PlannerWindow::scrolled, this, &PlannerController::onScrolled);
    connect(window, &PlannerWindow::minimized, this, &PlannerController::onMinimized);
    window->setCloseHandler([this] { return onClose(); });

    applyPlacement();
    drawYear();
    setScrolls(m_record.hScroll, m_record.vScroll);
    m_tray = std::make_unique<PlannerTrayIcon>(m_context.productName + QStringLiteral(" Year Planner"));
    connect(m_tray.get(), &PlannerTrayIcon::clicked, this, &PlannerController::onTrayClick);
    // The marker starts on the first day; sortMarker then moves it to the first day whose cell
    // corner is in view.
    m_days->placeMarker(0);
    sortMarker();

    // Minimised with a tray shown, the window is never shown here; a tray click shows it.
    if (!minimized) {
        window->show();
        window->raise();
        window->activateWindow();
    } else if (!m_tray->isShown()) {
        // Without a tray the task bar is the only way back to a minimised planner.
        window->showMinimized();
    }
    // Started last because onTick reads the window on every tick.
    m_timer.start();
}

QString PlannerController::recordPath() const
{
    return m_context.dataFolder + QString::fromLatin1(PlannerRecord::FileName);
}

// A missing or undecodable file gives the defaults for the screen; the record is written back when
// it was defaulted or the load rules changed its placement, so the file matches what is shown.
void PlannerController::loadRecord(bool reset)
{
    const std::optional<PlannerRecord> read = PlannerRecord::decode(m_context.services.files.read(recordPath()));
    m_record = read.value_or(PlannerRecord::defaults(m_context.screen));
    const bool placementReset = m_record.applyLoadRules(m_context.screen, reset);
    if (!read || placementReset) {
        saveRecord();
    }
}

void PlannerController::saveRecord()
{
    m_context.services.files.write(recordPath(), m_record.encode());
}

// The record holds twips. showNormal comes first so the move and resize apply to the normal
// geometry, and activating the layout gives the grid its new size at once for drawYear and
// snapToWholeCells to read.
void PlannerController::applyPlacement()
{
    const Twips twips = Twips::of(m_context.metrics);
    m_window->showNormal();
    m_window->move(twips.toPixelsX(m_record.left), twips.toPixelsY(m_record.top));
    m_window->resize(twips.toPixelsX(m_record.width), twips.toPixelsY(m_record.height));
    m_window->layout()->activate();
}

// Example: a main cell width of 90 and a planner cell width of 70 fit captions into 70 pixels with
// the 4-pixel margin.
QString PlannerController::fitCaption(const QString& caption) const
{
    // The main window's cell width, as for its own cells, but never wider than a day cell drawn in the
    // planner's font: a caption always ends inside its day.
    const PlannerGrid* grid = m_window->grid();
    const QFontMetrics metrics(grid->font());
    const int width = std::min(m_mainGrid.cellWidth(), grid->plannerGeometry().cellWidth);
    return corvane::fitCaption(caption, width, CaptionMargin, [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    });
}

// One PlannerDay per layout cell; cells without an entry keep a default day. Selection and hover
// are reset because indexes change meaning with the year or alignment.
void PlannerController::drawYear()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_state.layout = std::make_unique<YearLayout>(m_state.year, m_record.alignment);
    const std::vector<std::optional<PlannerEntry>> cells = m_entries->cellsOf(*m_state.layout);
    std::vector<PlannerDay> days(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i]) {
            days[i].caption = fitCaption(cells[i]->caption);
            days[i].colour = QColor(CellPalette::toRgb(cells[i]->cellColour()));
        }
    }
    m_state.selected.assign(cells.size(), false);
    m_state.selectedCount = 0;
    m_state.hoveredDay = -1;
    m_window->grid()->setLayout(*m_state.layout, std::move(days));
    // Needs the new layout to find today's index.
    setThePointer();
    snapToWholeCells();
    QApplication::restoreOverrideCursor();
}

// Also renews the delete menu's caption, since the previous year it names changes with the clock.
void PlannerController::setThePointer()
{
    const int previous = thisYear() - 1;
    m_window->setDeleteCaption(QStringLiteral("Delete Pre ") + QString::number(previous) + QStringLiteral(" entries"));
    m_window->grid()->setToday(m_state.layout->indexOf(m_context.services.clock.now().date()));
}

// Returns while minimised or before any layout, when the grid's size says nothing. Otherwise it
// sets the scroll ranges and resizes the window so the grid shows whole columns and rows; example:
// a column pitch of 40, 7 columns shown and a 20-pixel frame give a width of 300.
void PlannerController::snapToWholeCells()
{
    if (!m_window || !m_state.layout || m_window->isMinimized()) {
        return;
    }
    PlannerGrid* grid = m_window->grid();
    const PlannerGeometry& geometry = grid->plannerGeometry();
    const PlannerFit columns = fitPlannerColumns(grid->width(), geometry.columnPitch);
    const PlannerFit rows = fitPlannerRows(grid->height(), geometry.rowPitch, m_state.layout->highestRow());
    m_window->hScroll()->setRange(0, columns.scrollMaximum);
    m_window->hScroll()->setPageStep(columns.pageStep);
    m_window->vScroll()->setRange(0, rows.scrollMaximum);
    // A page step of at least 1 even when no row fits.
    m_window->vScroll()->setPageStep(std::max(rows.pageStep, 1));
    const QSize frame = m_window->size() - grid->size();
    const QSize wanted(columns.shown * geometry.columnPitch + frame.width(),
                       rows.shown * geometry.rowPitch + 1 + frame.height());
    // Resizing only on a difference keeps a repeat call from resizing again when nothing changed.
    if (m_window->size() != wanted) {
        m_window->resize(wanted);
    }
}

// Example: a stored vertical position of 12 on a bar whose maximum is 8 becomes 0.
void PlannerController::setScrolls(int column, int row)
{
    QScrollBar* h = m_window->hScroll();
    QScrollBar* v = m_window->vScroll();
    // A position the scroll bar cannot take becomes the first.
    h->setValue(column >= h->minimum() && column <= h->maximum() ? column : 0);
    v->setValue(row >= v->minimum() && row <= v->maximum() ? row : 0);
    m_window->grid()->setScroll(h->value(), v->value());
}

// While scrollTo moves the bars the marker stays where the keyboard put it; any other scroll moves
// it to the first day in view.
void PlannerController::onScrolled()
{
    m_window->grid()->setScroll(m_window->hScroll()->value(), m_window->vScroll()->value());
    if (!m_scrollingToMarker) {
        sortMarker();
    }
}

// If no day's corner is in view the marker stays where it was.
void PlannerController::sortMarker()
{
    PlannerGrid* grid = m_window->grid();
    for (int i = 0; i < grid->dayCount(); ++i) {
        if (grid->showsCellCorner(i)) {
            m_state.markerDay = i;
            grid->setMarker(i, m_context.view.keyboardMethod == KeyboardMethod::ArrowKeys);
            return;
        }
    }
}

// Scrolls as little as brings the day into view. Example: page step 5, horizontal value 2 and day
// column 9 give 9 ≥ 7, so the value becomes 5 and the day is the last column shown. QScrollBar
// clamps values outside its range, such as −1 for a day in row 0.
void PlannerController::scrollTo(int index)
{
    if (!m_state.layout || index < 0 || index > m_state.layout->lastIndex()) {
        return;
    }
    const DayCell& day = m_state.layout->days()[static_cast<std::size_t>(index)];
    QScrollBar* h = m_window->hScroll();
    QScrollBar* v = m_window->vScroll();
    int column = h->value();
    if (day.column < column) {
        column = day.column;
    } else if (day.column >= column + h->pageStep()) {
        column = day.column - h->pageStep() + 1;
    }
    // Row v lies under the month names; rows v + 1 to v + page - 1 show.
    int row = v->value();
    // Example: vertical value 0, page step 6 and day row 9 give 9 > 5, so the value becomes 4 and
    // rows 5 to 9 show.
    if (day.row < row + 1) {
        row = day.row - 1;
    } else if (day.row > row + v->pageStep() - 1) {
        row = day.row - v->pageStep() + 1;
    }
    // The flag keeps onScrolled from moving the marker away from the day being scrolled to.
    m_scrollingToMarker = true;
    h->setValue(column);
    v->setValue(row);
    m_scrollingToMarker = false;
}

// Choosing the year already shown does nothing, keeping the selection and marker.
void PlannerController::showYear(int year)
{
    if (year == m_state.year) {
        return;
    }
    m_state.year = year;
    m_window->setWindowTitle(yearCaption(year));
    m_window->setYears(thisYear() - 1, year);
    drawYear();
    m_days->placeMarker(0);
    sortMarker();
}

// The new alignment is saved at once rather than on the next tick.
void PlannerController::setAlignment(int alignment)
{
    if (alignment == m_record.alignment) {
        return;
    }
    m_record.alignment = static_cast<std::int16_t>(alignment);
    saveRecord();
    m_window->setAlignment(alignment);
    drawYear();
    m_days->placeMarker(0);
    sortMarker();
}

// Entries for last year and this year stay; older years go.
void PlannerController::deletePreviousYears()
{
    m_entries->removeYearsBefore(thisYear() - 1);
    drawYear();
}

// The foreground flag is sampled on each tick for onTrayClick. The pointer is renewed every 21
// ticks, about every 10.5 s. Geometry is recorded only in the normal state, so a minimised or
// maximised size never replaces it, and the file is written only on a change.
void PlannerController::onTick()
{
    m_state.foreground = m_window->isActiveWindow();
    if (++m_ticks % PointerTicks == 0) {
        setThePointer();
    }
    if (!m_window->isVisible() || m_window->isMinimized() || m_window->isMaximized()) {
        return;
    }
    const Twips twips = Twips::of(m_context.metrics);
    PlannerRecord now = m_record;
    now.left = twips.fromPixelsX(m_window->x());
    now.top = twips.fromPixelsY(m_window->y());
    now.width = twips.fromPixelsX(m_window->width());
    now.height = twips.fromPixelsY(m_window->height());
    now.hScroll = static_cast<std::int16_t>(m_window->hScroll()->value());
    now.vScroll = static_cast<std::int16_t>(m_window->vScroll()->value());
    if (now != m_record) {
        m_record = now;
        saveRecord();
    }
}

// Clicks within 500 ms of the last handled one are ignored; the first click is always handled. A
// hidden or minimised window is shown, a window in front with no editor open is minimised, and any
// other is brought forward.
void PlannerController::onTrayClick()
{
    const std::int64_t ticks = m_context.services.clock.ticks();
    if (m_lastTrayClick >= 0 && ticks - m_lastTrayClick < TrayClickMs) {
        return;
    }
    m_lastTrayClick = ticks;
    if (m_window->isMinimized() || !m_window->isVisible()) {
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    } else if (m_state.foreground && !m_state.editorOpen) {
        m_window->showMinimized();
    } else {
        m_window->raise();
        m_window->activateWindow();
    }
}

// The preview goes with the window; the window also leaves the task bar only when there is a tray
// to bring it back.
void PlannerController::onMinimized()
{
    m_days->hidePreview();
    // In the tray only when there is a tray; otherwise the task bar keeps it reachable.
    if (m_tray && m_tray->isShown()) {
        m_window->hide();
    }
}

// closeToTray −1 minimises instead of closing, and false keeps the window. Otherwise the unload
// waits on a zero timer because it destroys the very window whose close handler is running.
bool PlannerController::onClose()
{
    if (m_context.options.closeToTray == -1) {
        m_window->showMinimized();
        return false;
    }
    // The window is in its own close handler: it goes once the handler has returned.
    QTimer::singleShot(0, this, &PlannerController::unload);
    return true;
}

} // namespace corvane
