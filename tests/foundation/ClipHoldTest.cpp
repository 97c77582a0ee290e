/*
 * Checks that a hold taken with ClipStore::hold keeps track of its clip. The hold must follow the
 * clip as the clipboard area is shifted or reversed or has clips deleted, and it must end when the
 * clip is removed, the trash is cleared or a copy lands on its cell. While it lasts, its caption
 * replaces the cell's caption, and it follows sheet folders when they are swapped. numberOf finds
 * a held clip by matching its data file path against every cell of a place.
 */
#include "ClipStoreFixture.h"

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr int Clipboard = ClipPlace::ClipboardArea;

// The number of the held clip in a place, -1 when it is not there.
int numberOf(const ClipStore& store, const ClipHold& held, int place)
{
    // A hold that has ended, or that isn't in this place, counts as absent before any cell is
    // scanned.
    if (held.gone || !store.isIn(held, place)) {
        return -1;
    }
    for (int n = 0; n < SheetModel::LibraryCells; ++n) {
        if (store.paths().files(place, n).data == held.files.data) {
            return n;
        }
    }
    return -1;
}

} // namespace

class ClipHoldTest : public ClipStoreFixture
{
protected:
    // The clips are written as files first. loadSheet(0) then lets the store see them before a
    // hold is taken.
    void fillClipboard(int count)
    {
        for (int n = 0; n < count; ++n) {
            writeClip(Clipboard, n, clipText(n));
        }
        store.loadSheet(0);
    }
};

TEST_F(ClipHoldTest, FollowsItsClipThroughEveryRenumbering)
{
    struct Case
    {
        const char* name;
        std::int16_t latestFirst;
        int clips;
        int held;
        std::function<void(ClipStore&)> operation;
        int expected; // -1: the clip is gone
    };
    // Newest first (-1): a shift moves every clip down one cell, so cell 2 goes to 3, and with 25
    // clips cell 24 falls off the end. Oldest first (0): a shift moves nothing until the area is
    // full, then clips move up and cell 0 is dropped. Reversing 5 clips sends cell n to cell 4 -
    // n. Deleting a clip above the held one moves it up, and removing the held clip itself ends
    // the hold.
    const std::vector<Case> cases {
        {"LatestFirstShift", -1, 5, 2, [](ClipStore& s) { s.shiftClipboardArea(); }, 3},
        {"LatestFirstShiftDropsTheLast", -1, 25, 24, [](ClipStore& s) { s.shiftClipboardArea(); }, -1},
        {"OldestFirstNotFull", 0, 5, 2, [](ClipStore& s) { s.shiftClipboardArea(); }, 2},
        {"OldestFirstFullMovesDown", 0, 25, 2, [](ClipStore& s) { s.shiftClipboardArea(); }, 1},
        {"OldestFirstFullDropsTheFirst", 0, 25, 0, [](ClipStore& s) { s.shiftClipboardArea(); }, -1},
        {"Reverse", -1, 5, 1, [](ClipStore& s) { s.reverseClipboardArea(); }, 3},
        {"DeleteBelowMovesItUp",
         -1,
         5,
         3,
         [](ClipStore& s) {
             s.deleteClips({{Clipboard, 1, 0}});
         },
         2},
        {"DeletedItself",
         -1,
         5,
         3,
         [](ClipStore& s) {
             s.removeClips({{Clipboard, 3, 0}});
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the clipboard files left by the previous case are
        // removed before the next one.
        for (int n = 0; n < SheetModel::ClipboardCells; ++n) {
            files.remove(paths.files(Clipboard, n).data);
            files.remove(paths.files(Clipboard, n).preview);
        }
        options.historyLatestFirst = c.latestFirst;
        fillClipboard(c.clips);
        const auto held = store.hold(Clipboard, c.held);
        c.operation(store);
        EXPECT_EQ(numberOf(store, *held, Clipboard), c.expected);
        if (c.expected >= 0) {
            // The moved clip must still hold its own text, not just sit at the expected number.
            EXPECT_EQ(textOf(Clipboard, c.expected), clipText(c.held));
        }
    }
}

TEST_F(ClipHoldTest, ADeletedClipGoesToTheTrashAndACopyOverItEndsTheHold)
{
    fillClipboard(3);
    const auto trashed = store.hold(Clipboard, 1);
    // Deleting a clip sends it to the trash, and the hold goes with it. Only clearing the trash
    // ring ends the hold.
    store.deleteClips({{Clipboard, 1, 0}});
    EXPECT_FALSE(store.isIn(*trashed, Clipboard));
    EXPECT_TRUE(store.isIn(*trashed, ClipPlace::TrashSheet));
    store.clearRing(ClipPlace::TrashSheet);
    EXPECT_TRUE(trashed->gone);

    writeClip(0, 4, QStringLiteral("library"));
    store.loadSheet(0);
    const auto emptyCell = store.hold(0, 5);
    // A hold can be taken on an empty cell, and copying another clip into that cell ends it.
    store.copyClipsInto({{0, 4, 0}}, 5);
    EXPECT_TRUE(emptyCell->gone);
}

TEST_F(ClipHoldTest, TheCellShowsTheHoldsCaptionWhileTheFileKeepsItsOwn)
{
    fillClipboard(2);
    const QByteArray preview = readFile(paths.files(Clipboard, 1).preview);
    auto held = store.hold(Clipboard, 1);
    held->shownCaption = QStringLiteral(" --Edit in progress--");
    // The shown caption reaches the cell only after the cell is reloaded.
    store.reloadCell(Clipboard, 1);
    EXPECT_EQ(store.model().clipboard[1].caption, QStringLiteral(" --Edit in progress--"));
    store.shiftClipboardArea();
    store.loadSheet(0);
    EXPECT_EQ(store.model().clipboard[2].caption, QStringLiteral(" --Edit in progress--"));
    // The caption in the preview file stays untouched while the hold is shown over it.
    EXPECT_EQ(readFile(paths.files(Clipboard, 2).preview), preview);
    held.reset();
    // Once the hold is released, a reload shows the file's own caption again.
    store.loadSheet(0);
    EXPECT_EQ(store.model().clipboard[2].caption, clipText(1));
}

TEST_F(ClipHoldTest, SwappedSheetFoldersTakeTheirHoldsAlong)
{
    writeClip(3, 7, QStringLiteral("on sheet four"));
    writeClip(5, 7, QStringLiteral("on sheet six"));
    const auto held = store.hold(3, 7);
    // A swap moves the hold to the other sheet at the same cell number, and swapping back returns
    // it.
    store.sheetFoldersSwapped(3, 5);
    EXPECT_EQ(numberOf(store, *held, 5), 7);
    EXPECT_EQ(numberOf(store, *held, 3), -1);
    store.sheetFoldersSwapped(5, 3);
    EXPECT_EQ(numberOf(store, *held, 3), 7);
}
