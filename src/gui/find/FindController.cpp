/*
 * Runs the main window's text search. find shows the modal Find dialog and, if a search was asked
 * for, starts a ClipSearch from the shown sheet; findNext continues a running search or starts
 * one. Each hit switches to its sheet when needed, puts the keyboard marker on the matching
 * library cell and scrolls it into view. When no further hit comes, the search ends, a completion
 * message is shown with capture paused, and the sheet and scroll saved at the start are restored.
 * activeChanged follows every step, so listeners can read isActive.
 */
#include "gui/find/FindController.h"

#include "capture/CapturePause.h"
#include "foundation/AppContext.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/UserMessages.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/shell/KeepOnTopPause.h"
#include "gui/shell/SheetView.h"
#include "gui/texteditor/FindForms.h"
#include "platform/ShellPort.h"
#include "texteditor/TextSearch.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvane {

FindController::FindController(AppContext& context,
                               ClipStore& store,
                               ClipboardWatcher& watcher,
                               SearchState& search,
                               CellGrid& grid,
                               QWidget& window,
                               SheetView& views)
    : m_context(context)
    , m_store(store)
    , m_watcher(watcher)
    , m_lastSearch(search)
    , m_grid(grid)
    , m_window(window)
    , m_views(views)
{ }

void FindController::find()
{
    bool requested = false;
    {
        // The block ends the keep-on-top pause and destroys the dialog before any search starts.
        const KeepOnTopPause onTopPause(m_window);
        FindForm form(
            FindForm::Kind::MainWindow,
            m_lastSearch,
            [this] { m_context.services.platform.shell.playAlertSound(); },
            {},
            &m_window);
        prepareForm(&form, FormStyle::Kind::Dialog, formStyleOf(m_context));
        form.adjustSize();
        // At the window's top-left corner, unless that lies off the screen that holds the window.
        const QPoint corner = m_window.frameGeometry().topLeft();
        // A window not yet on a screen falls back to the primary screen; with no screen at all the
        // corner is used as it is.
        const QScreen* screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
        if (screen && !screen->availableGeometry().contains(corner)) {
            // Off the screen, the dialog is centred in the screen's available area instead.
            QRect rect(QPoint(), form.size());
            rect.moveCenter(screen->availableGeometry().center());
            form.move(rect.topLeft());
        } else {
            form.move(corner);
        }
        form.exec();
        // Read while the form still exists, before the block ends.
        requested = form.requested();
    }
    // Under the arrow-key method the Esc or Enter that closed the dialog must not act on the grid.
    if (m_grid.keyboardMethod() == 1) {
        m_grid.noteMenuUsed();
    }
    if (requested) {
        start();
    }
}

void FindController::findNext()
{
    // Nothing has ever been searched for, so Find Next does nothing.
    if (m_lastSearch.text.isEmpty()) {
        return;
    }
    // With no running search, a fresh one starts from the current sheet.
    if (!m_search) {
        start();
        return;
    }
    runSearch();
}

void FindController::start()
{
    // The start sheet and scroll are kept so complete() can bring the view back to them.
    m_startSheet = m_store.model().sheet;
    const GridScroll scroll = m_grid.scrollState();
    m_startHScroll = scroll.hScroll;
    m_startVScroll = scroll.vScroll;
    // emplace replaces any search already running.
    m_search.emplace(m_context.services.files, m_store.paths(), m_lastSearch.text, m_startSheet, 0);
    runSearch();
}

void FindController::runSearch()
{
    // The wait cursor covers only the search step and is gone before any view change or message.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<ClipSearchHit> hit = m_search->next();
    QGuiApplication::restoreOverrideCursor();
    if (hit) {
        showHit(*hit);
    } else {
        // No hit means the search has come round; complete() clears it, so isActive is false by
        // the time activeChanged is emitted.
        complete();
    }
    emit activeChanged();
}

void FindController::showHit(const ClipSearchHit& hit)
{
    // The sheet is switched first, so the cell map and scroll below belong to the hit's sheet.
    if (hit.sheet != m_store.model().sheet) {
        m_views.switchSheet(hit.sheet);
    }
    // Hits are library cells; their cell number places the marker.
    const int number = m_grid.cellMap().numberOf({CellArea::Library, hit.cell});
    m_grid.setMarkerCell(number);
    // scrollToMarker adjusts a copy of the current scroll, which is then applied in one call.
    GridScroll scroll = m_grid.scrollState();
    scrollToMarker(number, scroll);
    m_grid.setScrollPositions(scroll.hScroll, scroll.vScroll);
}

void FindController::complete()
{
    m_search.reset();
    {
        // The watcher waits while the message is up, so nothing is captured meanwhile.
        const CapturePause pause(m_watcher);
        m_context.services.messages.warning(ClipSearch::CompleteMessage);
    }
    // The start sheet and scroll come back only after the message is dismissed.
    if (m_store.model().sheet != m_startSheet) {
        m_views.switchSheet(m_startSheet);
    }
    m_grid.setScrollPositions(m_startHScroll, m_startVScroll);
}

} // namespace corvane
