/*
 * Runs FindController's Find Next over a real grid and data folder from ControllerAloneFixture,
 * with a recording views object in place of the main window. The controller reads the search text
 * from the shared SearchState on each findNext call. The test then follows the marker, the sheet
 * switches and the final scroll position over repeated calls.
 */
#include "gui/find/FindController.h"

#include "ControllerAloneFixture.h"
#include "texteditor/TextSearch.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Find Next with a real grid over a data folder on disk, without the main window.
class FindControllerAlone : public ControllerAloneFixture
{
protected:
    // Converts a library cell index to the number the grid's cell map gives it, which is what
    // markerCell reports.
    int markerNumberOf(int cell) const { return grid.cellMap().numberOf({CellArea::Library, cell}); }

    SearchState search;
    FindController find {context, store, watcher, search, grid, window, views};
};

} // namespace

// The first call marks cell 3 on the current sheet without switching; the second switches to sheet
// 2 and marks cell 40, whose text has "Apple". The third finds nothing more: it warns with
// CompleteMessage, ends the search, switches back to sheet 0 and restores the scroll. Cell 90 on
// sheet 0 never matches.
TEST_F(FindControllerAlone, FindNextMarksEachMatchOnItsSheetAndEndsBackWhereItStarted)
{
    writeClip(dataFolder(), 2, 40, QStringLiteral("another Apple on sheet C"));
    writeClip(dataFolder(), 0, 90, QStringLiteral("no match here"));
    writeClipAndShow(0, 3, QStringLiteral("apple pie"));
    // Scrolls away from the top so that the last checks can tell a restored scroll from a reset
    // one.
    grid.setScrollPositions(0, 2);
    const GridScroll start = grid.scrollState();
    ASSERT_EQ(start.vScroll, 2);
    search.text = QStringLiteral("apple");

    find.findNext();
    EXPECT_TRUE(find.isActive());
    EXPECT_EQ(grid.markerCell(), markerNumberOf(3));
    EXPECT_TRUE(views.calls.isEmpty()) << views.calls.join(QLatin1Char(',')).toStdString();

    find.findNext();
    EXPECT_EQ(views.calls, QStringList({QStringLiteral("switch sheet 2")}));
    EXPECT_EQ(store.model().sheet, 2);
    EXPECT_EQ(grid.markerCell(), markerNumberOf(40));

    find.findNext();
    EXPECT_FALSE(find.isActive());
    EXPECT_EQ(messages.warnings, QStringList({ClipSearch::CompleteMessage}));
    EXPECT_EQ(views.calls, QStringList({QStringLiteral("switch sheet 2"), QStringLiteral("switch sheet 0")}));
    EXPECT_EQ(grid.scrollState().hScroll, start.hScroll);
    EXPECT_EQ(grid.scrollState().vScroll, start.vScroll);
}
