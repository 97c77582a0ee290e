#pragma once

#include "foundation/ClipSearch.h"

#include <QObject>

#include <optional>

class QWidget;

namespace corvane {

struct AppContext;
struct SearchState;
class CellGrid;
class ClipStore;
class ClipboardWatcher;
class SheetView;

// The main window's Find and Find Next: the Find dialog collects the text, the search goes through the
// sheets' captions and texts one match at a time, and each match is shown with the keyboard marker.
class FindController : public QObject
{
    Q_OBJECT

public:
    // search: the text last looked for, shared with the clip text editor; capturing waits on the watcher
    // while a message is up.
    FindController(AppContext& context,
                   ClipStore& store,
                   ClipboardWatcher& watcher,
                   SearchState& search,
                   CellGrid& grid,
                   QWidget& window,
                   SheetView& views);

    // "Find" (Ctrl+F, F11): asks for the text and looks from the current sheet on.
    void find();
    // "Find Next" (F12): the next match, or a new search from the current sheet when none is running.
    void findNext();
    // A search is running until it comes back round to where it started.
    bool isActive() const { return m_search.has_value(); }
    void endSearch() { m_search.reset(); }

signals:
    void activeChanged();

private:
    void start();
    void runSearch();
    void showHit(const ClipSearchHit& hit);
    void complete();

    AppContext& m_context;
    ClipStore& m_store;
    ClipboardWatcher& m_watcher;
    SearchState& m_lastSearch;
    CellGrid& m_grid;
    // The window its dialogs open against.
    QWidget& m_window;
    SheetView& m_views;
    std::optional<ClipSearch> m_search;
    int m_startSheet = 0;
    int m_startHScroll = 0;
    int m_startVScroll = 0;
};

} // namespace corvane
