/*
 * Drives ClipStore through the fixture's files on disk. Each test writes clip files with
 * writeClip, loads a sheet so the store builds its SheetModel, runs one store operation, and then
 * checks both the files (textOf, layerOf, exists) and the model. Captures, reverses and deletes
 * renumber the clipboard area as a whole. The history and deleted-clips sheets are rings, where
 * the newest clip is followed by an empty gap cell. Several tests build a second ClipStore over
 * the same folders, to show that what one store left on disk is read back the same way, and fatal
 * failures surface as a thrown FatalError.
 */
#include "ClipStoreFixture.h"

using namespace corvane;
using corvane::test::ClipStoreFixture;
using corvane::test::FatalError;
using corvane::test::writeFile;

namespace {

// Shorthand for the clipboard area's place number, passed as the place argument of the clipboard
// calls below.
constexpr int Area = ClipPlace::ClipboardArea;

} // namespace

TEST_F(ClipStoreFixture, LoadSheetShowsCaptionsAndPaletteColoursOnly)
{
    // Leading spaces of a caption are dropped on load, as the first caption check below expects.
    writeClip(Area, 0, QStringLiteral("  first clip"));
    writeClip(Area, 1, QStringLiteral("red one"), colorRef(255, 0, 0));
    // colorRef(1, 2, 3) is not a palette colour, so the model keeps no colour for it, while red
    // and the library's light green come through.
    writeClip(Area, 2, QStringLiteral("odd colour"), colorRef(1, 2, 3));
    writeClip(0, 5, QStringLiteral("library clip"), colorRef(192, 255, 192));
    // A preview file on its own, 49 filler bytes with no data file, does not make library cell 6
    // occupied.
    writeFile(paths.files(0, 6).preview, QByteArray(49, 'x'));

    store.loadSheet(0);
    const SheetModel& model = store.model();
    // clipboardCount is the highest occupied clip number, not the number of clips: clips 0 to 2
    // give 2.
    EXPECT_EQ(model.clipboardCount, 2);
    EXPECT_EQ(model.clipboard[0].caption, QStringLiteral("first clip"));
    EXPECT_FALSE(model.clipboard[0].colour.has_value());
    // With no colour of its own, a clipboard clip is shown in the default that the caller passes
    // to shownColour.
    EXPECT_EQ(model.clipboard[0].shownColour(SheetModel::ClipboardDefaultColour), qRgb(255, 255, 192));
    EXPECT_EQ(model.clipboard[1].colour, qRgb(255, 0, 0));
    EXPECT_FALSE(model.clipboard[2].colour.has_value());
    EXPECT_FALSE(model.clipboard[3].occupied);
    EXPECT_TRUE(model.library[5].occupied);
    EXPECT_EQ(model.library[5].colour, qRgb(192, 255, 192));
    EXPECT_FALSE(model.library[6].occupied);
    // Sheet 0 is not a ring, so it has no gap cell and reports -1.
    EXPECT_EQ(model.gapCell, -1);
}

TEST_F(ClipStoreFixture, ClipboardCountIsRaisedToTheHighestNumber)
{
    writeClip(Area, 0, clipText(0));
    writeClip(Area, 4, clipText(4));
    store.loadSheet(0);
    // Clips 0 and 4 with nothing between still give a count of 4, and the empty numbers between
    // them stay unoccupied cells.
    EXPECT_EQ(store.model().clipboardCount, 4);
    EXPECT_TRUE(store.model().clipboard[4].occupied);
    EXPECT_FALSE(store.model().clipboard[2].occupied);
}

TEST_F(ClipStoreFixture, TwentySixthCaptureLatestFirstDropsNumber24)
{
    for (int k = 0; k < 25; ++k) {
        // Clips 0 to 24; only clip 3 gets a layer file, which layerOf later reads back as "layers
        // of clip 3".
        writeClip(Area, k, clipText(k), {}, k == 3);
    }
    // A layer file at number 5 with no clip of its own; clip 4 moves in there without a layer, and
    // the stale file must not stick to it.
    writeFile(paths.files(Area, 5).layer, "stale layer of clip 5");
    store.loadSheet(0);
    // 25 clips numbered 0 to 24 give a count of 24.
    ASSERT_EQ(store.model().clipboardCount, 24);

    // Latest first, the shift moves every clip up by one and returns 0, the number freed for the
    // new capture; clip 24 has nowhere to go and is dropped, so number 24 now holds the old clip
    // 23.
    EXPECT_EQ(store.shiftClipboardArea(), 0);
    EXPECT_FALSE(exists(Area, 0));
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(textOf(Area, k), clipText(k - 1));
        EXPECT_EQ(store.model().clipboard[k].caption, clipText(k - 1));
    }
    // The layer travels with its clip: old clip 3 is now number 4.
    EXPECT_EQ(layerOf(Area, 4), QByteArray("layers of clip 3"));
    EXPECT_EQ(layerOf(Area, 5), QByteArray("<none>"));
    EXPECT_FALSE(store.model().clipboard[0].occupied);
    EXPECT_EQ(store.model().clipboardCount, 24);
}

TEST_F(ClipStoreFixture, TwentySixthCaptureOldestFirstDropsNumber0)
{
    // 0 turns latest-first off, so captures are kept oldest first.
    options.historyLatestFirst = 0;
    for (int k = 0; k < 25; ++k) {
        writeClip(Area, k, clipText(k));
    }
    store.loadSheet(0);

    // Oldest first, the shift moves every clip down by one, dropping old clip 0, and returns 24
    // for the new capture; the count stays 24.
    EXPECT_EQ(store.shiftClipboardArea(), 24);
    for (int k = 0; k <= 23; ++k) {
        EXPECT_EQ(textOf(Area, k), clipText(k + 1));
        EXPECT_EQ(store.model().clipboard[k].caption, clipText(k + 1));
    }
    EXPECT_FALSE(exists(Area, 24));
    EXPECT_EQ(store.model().clipboardCount, 24);
}

TEST_F(ClipStoreFixture, OldestFirstWithRoomTakesTheNextNumberWithoutLeftovers)
{
    options.historyLatestFirst = 0;
    for (int k = 0; k < 10; ++k) {
        writeClip(Area, k, clipText(k));
    }
    // A layer file at number 10 with no clip, as an interrupted write could leave.
    writeFile(paths.files(Area, 10).layer, "left by a crash");
    store.loadSheet(0);
    // With only clips 0 to 9 there is room: nothing moves, 10 is returned, and the leftover layer
    // at 10 is removed so the capture does not inherit it.
    EXPECT_EQ(store.shiftClipboardArea(), 10);
    // The count already covers the returned number, 10, although no file is there yet.
    EXPECT_EQ(store.model().clipboardCount, 10);
    EXPECT_FALSE(exists(Area, 10));
    EXPECT_EQ(textOf(Area, 9), clipText(9));
}

TEST_F(ClipStoreFixture, ReverseRenumbersTheClipboardArea)
{
    for (int k = 0; k < 5; ++k) {
        writeClip(Area, k, clipText(k));
    }
    store.loadSheet(0);
    // For five clips, reverse swaps clip k with clip 4 - k, both in the files and in the model.
    store.reverseClipboardArea();
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(textOf(Area, k), clipText(4 - k));
        EXPECT_EQ(store.model().clipboard[k].caption, clipText(4 - k));
    }
    // Nothing is left parked at number 100 once the renumbering is done.
    EXPECT_FALSE(exists(Area, 100));
}

TEST_F(ClipStoreFixture, DeletingClipboardClip3Of10MovesTheRestDownThroughTheTrash)
{
    for (int k = 0; k < 10; ++k) {
        // Only clip 6 has a layer, so the test can follow it as it moves down to 5.
        writeClip(Area, k, clipText(k), {}, k == 6);
    }
    store.loadSheet(0);
    // The colour in a selection entry is the colour the cell is shown in; here that is the
    // clipboard default.
    store.deleteClips({{Area, 3, SheetModel::ClipboardDefaultColour}});

    const QStringList expected {clipText(0),
                                clipText(1),
                                clipText(2),
                                clipText(4),
                                clipText(5),
                                clipText(6),
                                clipText(7),
                                clipText(8),
                                clipText(9)};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(textOf(Area, k), expected[k]);
        EXPECT_EQ(store.model().clipboard[k].caption, expected[k]);
    }
    EXPECT_EQ(layerOf(Area, 5), QByteArray("layers of clip 6"));
    EXPECT_FALSE(exists(Area, 9));
    // Nine clips remain, numbered 0 to 8, so the count is 8.
    EXPECT_EQ(store.model().clipboardCount, 8);
    // With the trash in use, the deleted clip becomes slot 0 of the deleted-clips sheet, and
    // trashCounter, the number of its newest clip, is 0.
    EXPECT_EQ(textOf(ClipPlace::TrashSheet, 0), clipText(3));
    EXPECT_EQ(store.model().trashCounter, 0);
}

TEST_F(ClipStoreFixture, DeletingSeveralClipsWithoutTrashRemovesThemForGood)
{
    // -1 switches noTrash on, so deleted clips are removed instead of moved to the deleted-clips
    // sheet.
    options.noTrash = -1;
    for (int k = 0; k < 5; ++k) {
        writeClip(Area, k, clipText(k));
    }
    writeClip(2, 7, QStringLiteral("sheet clip"), {}, true);
    store.loadSheet(2);
    // Entries need not be in order: clipboard clips 4 and 1 and library cell 7 of sheet 2 all go
    // in one call.
    store.deleteClips({{Area, 4, 0}, {Area, 1, 0}, {2, 7, 0}});

    EXPECT_EQ(textOf(Area, 0), clipText(0));
    // Clipboard clips close up: old 2 and 3 move down to 1 and 2, and number 3 is left empty.
    EXPECT_EQ(textOf(Area, 1), clipText(2));
    EXPECT_EQ(textOf(Area, 2), clipText(3));
    EXPECT_FALSE(exists(Area, 3));
    EXPECT_FALSE(exists(2, 7));
    EXPECT_FALSE(store.model().library[7].occupied);
    // The deleted-clips sheet's folder is never made.
    EXPECT_FALSE(QFileInfo::exists(paths.folder(ClipPlace::TrashSheet)));
}

TEST_F(ClipStoreFixture, DeletingFromTheTrashDoesNotTakeAnotherSlot)
{
    writeClip(ClipPlace::TrashSheet, 0, QStringLiteral("old 0"));
    writeClip(ClipPlace::TrashSheet, 1, QStringLiteral("old 1"));
    writeClip(ClipPlace::TrashSheet, 2, QStringLiteral("old 2"));
    store.loadSheet(ClipPlace::TrashSheet);
    // Trash slots 0 to 2 are full, so the gap after the newest clip is slot 3.
    EXPECT_EQ(store.model().gapCell, 3);
    store.deleteClips({{ClipPlace::TrashSheet, 0, 0}});

    EXPECT_FALSE(store.model().library[0].occupied);
    // Deleting inside the deleted-clips sheet removes the clip without moving the other slots;
    // textOf then gives an empty string.
    EXPECT_EQ(textOf(ClipPlace::TrashSheet, 0), QString());
    EXPECT_EQ(textOf(ClipPlace::TrashSheet, 1), QStringLiteral("old 1"));
    EXPECT_EQ(textOf(ClipPlace::TrashSheet, 2), QStringLiteral("old 2"));
    // The hole is an empty cell; the gap after the newest clip stays where it was.
    EXPECT_EQ(store.model().gapCell, 3);
    // trashCounter still names slot 2 as the newest.
    EXPECT_EQ(store.model().trashCounter, 2);
}

TEST_F(ClipStoreFixture, ClearingARingEmptiesItsFolderAndStartsItAgainAtSlotZero)
{
    const int ring = ClipPlace::HistorySheet;
    for (int slot = 0; slot < 4; ++slot) {
        // Four history slots, each with a layer file, so clearing has to remove those too.
        writeClip(ring, slot, QStringLiteral("history %1").arg(slot), {}, true);
    }
    store.loadSheet(ring);
    // A hole a delete left behind goes too.
    store.deleteClips({{ring, 1, 0}});
    store.clearRing(ring);

    // No file of any kind is left in the ring's folder.
    EXPECT_TRUE(QDir(paths.folder(ring)).entryList(QDir::Files).isEmpty());
    // An empty ring reports -1 as its newest number and slot 0 as its gap.
    EXPECT_EQ(store.model().historyCounter, -1);
    EXPECT_EQ(store.model().gapCell, 0);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(store.model().library[static_cast<std::size_t>(slot)].occupied) << slot;
    }
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("copied"));
    store.loadSheet(ring);
    // recordHistory(0) copies clipboard clip 0 into the ring, and after a clear the copy goes to
    // slot 0.
    store.recordHistory(0);
    EXPECT_EQ(textOf(ring, 0), QStringLiteral("copied"));
}

TEST_F(ClipStoreFixture, AHoleInTheDeletedClipsRingNeverCostsANewerClip)
{
    const int ring = ClipPlace::TrashSheet;
    // Slots 0..9 hold deleted clips, oldest first; 10 is the gap after the newest.
    for (int slot = 0; slot < 10; ++slot) {
        writeClip(ring, slot, QStringLiteral("deleted %1").arg(slot));
    }
    store.loadSheet(ring);
    // Deleting slot 4 of the deleted-clips sheet leaves a hole in the middle of the ring.
    store.deleteClips({{ring, 4, 0}});

    // A second store over the same folders and options must find the ring's newest clip from the
    // files alone.
    ClipStore reloaded(files, dataFolder, defaultFolder, options);
    reloaded.loadSheet(ring);
    // The hole at 4 is not taken for the gap: the newest is still 9 and the gap is 10.
    EXPECT_EQ(reloaded.model().trashCounter, 9);
    EXPECT_EQ(reloaded.model().gapCell, 10);
    EXPECT_FALSE(reloaded.model().library[4].occupied);
    for (int k = 0; k < 3; ++k) {
        writeClip(Area, 0, QStringLiteral("new %1").arg(k));
        // Each delete of a fresh clipboard clip 0 fills the gap, which then moves one on: 10, then
        // 11, then 12.
        reloaded.deleteClips({{Area, 0, 0}});
    }

    for (int slot = 0; slot < 10; ++slot) {
        if (slot != 4) {
            EXPECT_EQ(textOf(ring, slot), QStringLiteral("deleted %1").arg(slot)) << slot;
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(textOf(ring, 10 + k), QStringLiteral("new %1").arg(k));
    }
    // Slot 13 is now the gap and holds no clip, and the hole at 4 was never filled.
    EXPECT_FALSE(exists(ring, 13));
    EXPECT_EQ(reloaded.model().gapCell, 13);
}

TEST_F(ClipStoreFixture, AHoleInTheHistoryRingNeverCostsANewerClip)
{
    const int ring = ClipPlace::HistorySheet;
    for (int slot = 0; slot < 10; ++slot) {
        writeClip(ring, slot, QStringLiteral("copied %1").arg(slot));
    }
    store.loadSheet(ring);
    // Through the deleted-clips ring, and for good.
    store.deleteClips({{ring, 2, 0}});
    // The second delete runs with noTrash on, so the two holes come from both kinds of deletion.
    options.noTrash = -1;
    store.deleteClips({{ring, 6, 0}});
    EXPECT_EQ(textOf(ClipPlace::TrashSheet, 0), QStringLiteral("copied 2"));

    ClipStore reloaded(files, dataFolder, defaultFolder, options);
    reloaded.loadSheet(ring);
    // Holes at 2 and 6 still leave 9 as the newest and 10 as the gap.
    EXPECT_EQ(reloaded.model().historyCounter, 9);
    EXPECT_EQ(reloaded.model().gapCell, 10);
    for (int k = 0; k < 3; ++k) {
        writeClip(Area, 0, QStringLiteral("capture %1").arg(k));
        reloaded.recordHistory(0);
    }

    for (int slot = 0; slot < 10; ++slot) {
        if (slot != 2 && slot != 6) {
            EXPECT_EQ(textOf(ring, slot), QStringLiteral("copied %1").arg(slot)) << slot;
        }
        // Holes stay unoccupied cells in the model, while every other slot is still occupied.
        EXPECT_EQ(reloaded.model().library[slot].occupied, slot != 2 && slot != 6) << slot;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(textOf(ring, 10 + k), QStringLiteral("capture %1").arg(k));
    }
    EXPECT_FALSE(exists(ring, 13));
    EXPECT_EQ(reloaded.model().gapCell, 13);
}

TEST_F(ClipStoreFixture, DeletingTheRingGapLeavesItAGap)
{
    const int ring = ClipPlace::HistorySheet;
    for (int slot = 0; slot < 3; ++slot) {
        writeClip(ring, slot, QStringLiteral("copied %1").arg(slot));
    }
    store.loadSheet(ring);
    // Slot 3 is the empty gap after the newest clip, 2; deleting it along with clip 1 leaves
    // nothing there.
    store.deleteClips({{ring, 3, 0}, {ring, 1, 0}});
    EXPECT_FALSE(exists(ring, 3));

    ClipStore reloaded(files, dataFolder, defaultFolder, options);
    reloaded.loadSheet(ring);
    // Since no file appeared at 3, a fresh store still finds 2 as the newest.
    EXPECT_EQ(reloaded.model().historyCounter, 2);
}

TEST_F(ClipStoreFixture, HistoryRingWrapsAndIsFoundAgainAtTheGapAfterAReload)
{
    const int ring = ClipPlace::HistorySheet;
    // Slots 0..531 hold earlier captures; 532 is the gap after the newest.
    for (int slot = 0; slot < 532; ++slot) {
        writeClip(ring, slot, QStringLiteral("old %1").arg(slot));
    }
    // The clipboard clip to be recorded has a layer file; the copy in the ring gets none.
    writeClip(Area, 0, QStringLiteral("capture 533"), {}, true);
    store.loadSheet(ring);
    EXPECT_EQ(store.model().historyCounter, 531);
    EXPECT_EQ(store.model().gapCell, 532);

    // Recording fills the gap at 532, and the gap moves on to slot 0, whose old clip is removed,
    // so the ring wraps after slot 532.
    store.recordHistory(0);
    EXPECT_EQ(textOf(ring, 532), QStringLiteral("capture 533"));
    EXPECT_FALSE(exists(ring, 0));
    EXPECT_EQ(layerOf(ring, 532), QByteArray("<none>"));
    EXPECT_EQ(store.model().gapCell, 0);

    writeClip(Area, 0, QStringLiteral("capture 534"));
    store.recordHistory(0);
    // The next capture fills slot 0 and slot 1 is cleared as the new gap, while slot 2 keeps its
    // old clip.
    EXPECT_EQ(textOf(ring, 0), QStringLiteral("capture 534"));
    EXPECT_FALSE(exists(ring, 1));
    EXPECT_EQ(textOf(ring, 2), QStringLiteral("old 2"));

    ClipStore reloaded(files, dataFolder, defaultFolder, options);
    // Loading sheet 0, not the ring, still finds the ring's newest clip, 0.
    reloaded.loadSheet(0);
    EXPECT_EQ(reloaded.model().historyCounter, 0);
    writeClip(Area, 0, QStringLiteral("capture 535"));
    reloaded.recordHistory(0);
    // recordHistory continues from the gap found on load, slot 1.
    EXPECT_EQ(textOf(ring, 1), QStringLiteral("capture 535"));
    EXPECT_FALSE(exists(ring, 2));
}

TEST_F(ClipStoreFixture, HistoryOffRecordsNothing)
{
    // -1 switches history off.
    options.historyOff = -1;
    writeClip(Area, 0, clipText(0));
    store.loadSheet(0);
    store.recordHistory(0);
    EXPECT_FALSE(exists(ClipPlace::HistorySheet, 0));
}

TEST_F(ClipStoreFixture, PasteIntoTooFewFreeCellsChangesNothing)
{
    writeClip(Area, 0, clipText(0));
    writeClip(Area, 1, clipText(1));
    writeClip(Area, 2, clipText(2));
    // Cell 12 of sheet 4 is occupied, so starting at 10 only cells 10 and 11 are free before it.
    writeClip(4, 12, QStringLiteral("occupied"));
    store.loadSheet(4);
    const Selection three {{Area, 0, 0}, {Area, 1, 0}, {Area, 2, 0}};

    // Three clips need cells 10 to 12; with 12 taken only 2 are free, so nothing is written, and
    // the result carries both counts and the unchanged selection.
    const PasteResult refused = store.pasteClips(three, 10);
    EXPECT_FALSE(refused.pasted);
    EXPECT_EQ(refused.neededCells, 3);
    EXPECT_EQ(refused.freeCells, 2);
    EXPECT_FALSE(exists(4, 10));
    EXPECT_EQ(refused.selection, three);

    // From 13 three cells are free, so the clips are copied to 13, 14 and 15, and the returned
    // selection names the new cells in the sheet's default colour; the clipboard originals stay.
    const PasteResult pasted = store.pasteClips(three, 13);
    EXPECT_TRUE(pasted.pasted);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(4, 13 + i), clipText(i));
        EXPECT_EQ(store.model().library[13 + i].caption, clipText(i));
        EXPECT_EQ(pasted.selection[i], (SelectionEntry {4, 13 + i, SheetModel::SheetDefaultColour}));
    }
    EXPECT_EQ(textOf(Area, 0), clipText(0));
}

TEST_F(ClipStoreFixture, CutToBufferEmptiesItCopiesAndDeletesTheOriginalsForGood)
{
    writeClip(1, 3, QStringLiteral("three"), colorRef(255, 0, 0), true);
    writeClip(1, 9, QStringLiteral("nine"));
    // The buffer folder already holds a stale file at number 5 before the cut.
    QDir().mkpath(paths.folder(ClipPlace::CopyBuffer));
    writeFile(paths.files(ClipPlace::CopyBuffer, 5).data, "stale");
    store.loadSheet(1);

    // true makes the copy a cut: the buffer is emptied, the selected clips are numbered from 0 in
    // selection order with their colours, and the returned selection points at those buffer cells.
    const Selection buffered = store.copyToBuffer({{1, 3, qRgb(255, 0, 0)}, {1, 9, 0}}, ClipPlace::CopyBuffer, true);
    EXPECT_EQ(buffered, (Selection {{ClipPlace::CopyBuffer, 0, qRgb(255, 0, 0)}, {ClipPlace::CopyBuffer, 1, 0}}));
    EXPECT_TRUE(paths.folder(ClipPlace::CopyBuffer).startsWith(defaultFolder));
    EXPECT_EQ(textOf(ClipPlace::CopyBuffer, 0), QStringLiteral("three"));
    EXPECT_EQ(layerOf(ClipPlace::CopyBuffer, 0), QByteArray("layers of three"));
    EXPECT_EQ(textOf(ClipPlace::CopyBuffer, 1), QStringLiteral("nine"));
    // The stale buffer file is gone.
    EXPECT_FALSE(exists(ClipPlace::CopyBuffer, 5));
    EXPECT_FALSE(exists(1, 3));
    EXPECT_FALSE(exists(1, 9));
    // A cut removes the originals without passing them through the deleted-clips sheet.
    EXPECT_FALSE(exists(ClipPlace::TrashSheet, 0));

    // Pasting the buffer selection puts the red clip at library cell 100 with its colour.
    store.pasteClips(buffered, 100);
    EXPECT_EQ(textOf(1, 100), QStringLiteral("three"));
    EXPECT_EQ(store.model().library[100].colour, qRgb(255, 0, 0));
}

TEST_F(ClipStoreFixture, SortOrdersByCaptionWithinTheSameCells)
{
    writeClip(3, 3, QStringLiteral("banana"), {}, true);
    writeClip(3, 5, QStringLiteral("Apple"));
    writeClip(3, 7, QStringLiteral("cherry"), colorRef(0, 0, 255));
    store.loadSheet(3);
    // Selection order does not matter; the clips are sorted into the cells the selection covers,
    // 3, 5 and 7.
    store.sortClips({{3, 7, 0}, {3, 3, 0}, {3, 5, 0}});

    EXPECT_EQ(textOf(3, 3), QStringLiteral("Apple"));
    EXPECT_EQ(textOf(3, 5), QStringLiteral("banana"));
    // Layers move with their clips: banana's is now at 5, and cell 3 has none.
    EXPECT_EQ(layerOf(3, 5), QByteArray("layers of banana"));
    EXPECT_EQ(layerOf(3, 3), QByteArray("<none>"));
    EXPECT_EQ(textOf(3, 7), QStringLiteral("cherry"));
    // Cherry stays at 7 and keeps its blue.
    EXPECT_EQ(store.model().library[7].colour, qRgb(0, 0, 255));
    EXPECT_EQ(store.model().library[3].caption, QStringLiteral("Apple"));
    // Nothing is left at number 600.
    EXPECT_FALSE(exists(3, 600));
}

TEST_F(ClipStoreFixture, ClipsParkedByASortOrReverseThatACrashCutShortAreShownAgain)
{
    // A reverse of clips 0 to 3 died after bringing two back: the old 1 and 0 still wait at 102 and 103.
    writeClip(Area, 0, clipText(3));
    writeClip(Area, 1, clipText(2));
    writeClip(Area, 102, clipText(1));
    // Only the parked old clip 0 has a layer, to check that the layer comes back with it.
    writeClip(Area, 103, clipText(0), {}, true);
    // A sort of sheet 3 died after parking two of its clips, from cells 7 and 3.
    writeClip(3, 5, QStringLiteral("cherry"));
    // Clips that a sheet parked wait at 600 and 601, with their colour kept.
    writeClip(3, 600, QStringLiteral("Apple"));
    writeClip(3, 601, QStringLiteral("banana"), colorRef(0, 0, 255));

    // Loading sheet 3 also loads the clipboard area, and the model shows the parked clips of both
    // places moved back.
    store.loadSheet(3);
    EXPECT_EQ(store.model().clipboardCount, 3);
    for (int k = 0; k < 4; ++k) {
        // 102 returns to 2 and 103 to 3, so the clipboard reads clips 3, 2, 1, 0 and the count is
        // 3.
        EXPECT_EQ(store.model().clipboard[k].caption, clipText(3 - k));
    }
    EXPECT_EQ(layerOf(Area, 3), QByteArray("layers of ") + clipText(0).toUtf8());
    EXPECT_FALSE(exists(Area, 102) || exists(Area, 103));
    // In sheet 3, 600 returns to cell 0 and 601 to cell 1, and cherry at 5 is untouched.
    EXPECT_EQ(store.model().library[0].caption, QStringLiteral("Apple"));
    EXPECT_EQ(store.model().library[1].caption, QStringLiteral("banana"));
    EXPECT_EQ(store.model().library[1].colour, qRgb(0, 0, 255));
    EXPECT_EQ(store.model().library[5].caption, QStringLiteral("cherry"));
    EXPECT_FALSE(exists(3, 600) || exists(3, 601));
}

TEST_F(ClipStoreFixture, SetCaptionKeepsTheBodyOrWritesNoClip)
{
    writeClip(0, 1, QStringLiteral("some text"));
    store.loadSheet(0);
    // Renaming an existing clip changes its caption and colour but keeps its preview body.
    store.setCaption(0, 1, QStringLiteral("Renamed"), colorRef(255, 255, 0));
    // On an empty cell, setCaption writes a clip whose preview body is "No Clip".
    store.setCaption(0, 2, QStringLiteral("Empty cell"), colorRef(255, 255, 0));

    EXPECT_EQ(store.model().library[1].caption, QStringLiteral("Renamed"));
    EXPECT_EQ(store.model().library[1].colour, qRgb(255, 255, 0));
    EXPECT_EQ(PreviewFile::body(corvane::test::readFile(paths.files(0, 1).preview)), QByteArray("some text"));
    EXPECT_EQ(PreviewFile::body(corvane::test::readFile(paths.files(0, 2).preview)), QByteArray("No Clip"));
}

TEST_F(ClipStoreFixture, RenameThatKeepsFailingEndsWithTheDataFileMessage)
{
    writeClip(Area, 0, clipText(0));
    // A folder where the renamed file must go makes every attempt fail, even for a privileged user.
    QDir().mkpath(paths.files(Area, 1).data);
    store.loadSheet(0);
    try {
        // The shift has to rename clip 0 to number 1; when that keeps failing, it raises
        // FatalError with the data-file open message.
        store.shiftClipboardArea();
        FAIL() << "the rename did not fail";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message, DataFiles::openFailureText());
    }
    // Clip 0 is left as it was.
    EXPECT_EQ(textOf(Area, 0), clipText(0));
}
