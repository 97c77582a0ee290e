/*
 * Keeps the clip files of the clipboard area, the sheets, the trash and history rings and the two
 * buffers, together with the SheetModel shown for them. Operations move, copy or delete whole
 * clips (data, preview, layer) through moveClip, copyClip and deleteClip. Those three also update
 * any ClipHold, so a holder follows its clip or learns it is gone. Changes are queued with
 * changed() and emitted as one cellsChanged signal when the outermost ChangeBatch ends.
 * Reorderings park clips at high numbers and bring them back, and loadSheet recovers any left
 * parked.
 */
#include "foundation/ClipStore.h"

#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "foundation/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <utility>

namespace corvane {

namespace {

// The number in a name "Clip<n>.img", or -1.
int clipNumber(const QString& name)
{
    static const QString prefix = QStringLiteral("Clip");
    static const QString suffix = QStringLiteral(".img");
    bool ok = false;
    // Prefix and suffix are not checked here, because callers pass names already filtered as
    // Clip*.img. "Clip12.img" gives 12, while "Clipx.img" or a negative number gives -1.
    const int number = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

// The names in a folder as the directory lists them, without looking at any file: this runs at every sheet load,
// and a full sheet's folder holds some 1,600 names.
QStringList namesIn(const QString& folder)
{
    QStringList names;
    // A folder that cannot be opened gives no names. The listing can include "." and "..", which
    // no caller's name pattern matches.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

QRgb placeDefault(int place)
{
    // The clipboard area has its own default colour; every other place uses the sheet default.
    return place == ClipPlace::ClipboardArea ? SheetModel::ClipboardDefaultColour : SheetModel::SheetDefaultColour;
}

} // namespace

ClipStore::ChangeBatch::ChangeBatch(ClipStore& store)
    : m_store(store)
{
    ++m_store.m_batchDepth;
}

ClipStore::ChangeBatch::~ChangeBatch()
{
    // Batches nest and only the outermost announces, so an operation that calls others opening
    // batches emits a single signal.
    if (--m_store.m_batchDepth == 0) {
        m_store.announce();
    }
}

ClipStore::ClipStore(DataFiles& files, QString dataFolder, QString defaultDataFolder, const OptionsRecord& options)
    : m_files(files)
    , m_paths(std::move(dataFolder), std::move(defaultDataFolder))
    , m_options(options)
{ }

void ClipStore::changed(int place, int cell)
{
    const ChangedCell whole {place, ChangedCell::AllCells};
    // A whole-place entry already covers every cell of that place, and a repeated cell is dropped.
    if (m_changed.contains(whole) || m_changed.contains(ChangedCell {place, cell})) {
        return;
    }
    if (cell == ChangedCell::AllCells) {
        // Example: after changed(5, 3) and changed(5, 7), changed(5) leaves only the whole entry
        // for place 5.
        m_changed.removeIf([place](const ChangedCell& entry) { return entry.place == place; });
    }
    m_changed.append({place, cell});
}

void ClipStore::announce()
{
    if (m_changed.isEmpty()) {
        return;
    }
    // The list is emptied before the signal, so changes made by a receiver start a new list.
    const ChangedCells cells = std::exchange(m_changed, {});
    emit cellsChanged(cells);
}

void ClipStore::loadSheet(int sheet)
{
    m_model.sheet = sheet;
    // Parked clips come back before counting and loading, so the recovered clips are counted and
    // shown.
    recoverParkedClips(ClipPlace::ClipboardArea, ReverseBase, SheetModel::ClipboardCells);
    recoverParkedClips(sheet, SortBase, SheetModel::LibraryCells);
    countRings();
    loadClipboardArea();
    loadLibrary();
    m_counted = true;
}

void ClipStore::recoverParkedClips(int place, int base, int cells)
{
    // A reverse or a sort parks its clips from the base number on and then brings them back; one that a crash
    // cut short left some there, where no cell shows them. They come into the free cells, in their parked order.
    const QString pattern = QFileInfo(m_paths.files(place, 0).data).fileName();
    // The cell-0 name gives the naming pattern: "Clip0.img" splits into "Clip" and ".img", and
    // "Group.0" into "Group." and an empty suffix.
    const qsizetype digit = pattern.indexOf(QLatin1Char('0'));
    const QString prefix = pattern.left(digit);
    const QString suffix = pattern.mid(digit + 1);
    QList<int> parked;
    for (const QString& name : namesIn(m_paths.folder(place))) {
        if (!name.startsWith(prefix) || !name.endsWith(suffix)) {
            continue;
        }
        bool ok = false;
        const int number = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
        // Only numbers in base..base+cells-1 count. Ordinary cell numbers and unrelated files are
        // left alone.
        if (ok && number >= base && number < base + cells) {
            parked.append(number);
        }
    }
    // Sorting numerically restores the parked order.
    std::sort(parked.begin(), parked.end());
    int cell = 0;
    for (const int number : parked) {
        // Each parked clip takes the lowest cell holding neither data nor preview. The cell just
        // filled is skipped for the next clip.
        while (cell < cells && clipExists(m_paths.files(place, cell))) {
            ++cell;
        }
        if (cell == cells) {
            return; // no free cell: they wait where they are rather than replace a clip
        }
        moveClip(m_paths.files(place, number), m_paths.files(place, cell));
    }
}

void ClipStore::reloadCell(int place, int cell)
{
    const ChangeBatch batch(*this);
    changed(place, cell);
    // Only a cell on screen is reread; any other cell is just announced.
    if (CellModel* shown = shownCell(place, cell)) {
        *shown = readCell(place, cell);
    }
}

void ClipStore::ensureCounted()
{
    // Operations may run before any sheet is loaded, so the counts are read from the files once on
    // first need.
    if (!m_counted) {
        countRings();
        countClipboardArea();
        m_counted = true;
    }
}

void ClipStore::countClipboardArea()
{
    // The number of clip files less one, raised to the highest number in their names: a gap left by a crash
    // still shows every clip.
    const QStringList names = QDir(m_paths.folder(ClipPlace::ClipboardArea))
                                  .entryList({QStringLiteral("Clip*.img")}, QDir::Files | QDir::Hidden);
    // The count is the number of files less one, raised to the highest clip number and then
    // capped. Clip0, Clip1 and Clip5 give 2, then 5; an empty folder gives -1.
    int count = static_cast<int>(std::min<qsizetype>(names.size(), SheetModel::ClipboardCells)) - 1;
    for (const QString& name : names) {
        count = std::max(count, clipNumber(name));
    }
    m_model.clipboardCount = std::min(count, SheetModel::LastClipboardNumber);
}

void ClipStore::countRings()
{
    m_model.trashCounter = countRing(ClipPlace::TrashSheet);
    m_model.historyCounter = countRing(ClipPlace::HistorySheet);
}

int ClipStore::countRing(int ring) const
{
    int slot = 0;
    while (slot < SheetModel::LibraryCells && QFileInfo::exists(m_paths.files(ring, slot).data)) {
        ++slot;
    }
    // Data files in slots 0 to 6 give 6, and none gives -1.
    return slot - 1;
}

CellModel ClipStore::readCell(int place, int cell)
{
    const auto trailer
        = PreviewFile::readTrailer(m_files.readTail(m_paths.files(place, cell).preview, PreviewFile::TrailerSize));
    // A missing or unreadable trailer leaves the cell empty and unoccupied.
    if (!trailer) {
        return {};
    }
    CellModel model;
    // A held clip may show a caption other than its trailer's. The lookup is skipped when nothing
    // is held.
    const auto held = m_holds.empty() ? nullptr : holdOn(m_paths.files(place, cell));
    model.caption = held && !held->shownCaption.isEmpty() ? held->shownCaption : trailer->caption;
    model.occupied = true;
    // Only palette colours are applied; any other stored value keeps the model's default colour.
    if (const auto colour = trailer->cellColour()) {
        model.colour = CellPalette::toRgb(*colour);
    }
    return model;
}

CellModel* ClipStore::shownCell(int place, int cell)
{
    // A model cell exists only for the clipboard area and the loaded sheet. Null tells callers to
    // change files alone.
    if (place == ClipPlace::ClipboardArea && cell >= 0 && cell < SheetModel::ClipboardCells) {
        return &m_model.clipboard[cell];
    }
    if (place == m_model.sheet && cell >= 0 && cell < SheetModel::LibraryCells) {
        return &m_model.library[cell];
    }
    return nullptr;
}

void ClipStore::loadClipboardArea()
{
    m_model.clipboard.fill(CellModel {});
    countClipboardArea();
    // Only numbers up to the count are read; the rest stay empty from the fill.
    for (int n = 0; n <= m_model.clipboardCount; ++n) {
        m_model.clipboard[n] = readCell(ClipPlace::ClipboardArea, n);
    }
}

void ClipStore::loadLibrary()
{
    m_model.library.fill(CellModel {});
    m_model.gapCell = -1;
    // A sheet whose folder does not exist shows every cell empty.
    if (QFileInfo(m_paths.folder(m_model.sheet)).isDir()) {
        for (int cell = 0; cell < SheetModel::LibraryCells; ++cell) {
            m_model.library[cell] = readCell(m_model.sheet, cell);
        }
    }
    if (ClipPlace::isRing(m_model.sheet)) {
        // The slot after the newest clip, not the first empty cell: a hole left by a delete is no gap.
        m_model.gapCell = SheetModel::ringGap(ringCounter(m_model.sheet));
    }
}

int ClipStore::shiftClipboardArea()
{
    const ChangeBatch batch(*this);
    changed(ClipPlace::ClipboardArea);
    ensureCounted();
    makePrivateFolder(m_paths.folder(ClipPlace::ClipboardArea));
    int& count = m_model.clipboardCount;
    auto& cells = m_model.clipboard;
    // In every order, leftovers of a crash under the new number must not become part of the new clip.
    if (m_options.historyLatestFirst != 0) {
        for (int k = std::min(count, SheetModel::LastClipboardNumber - 1); k >= 0; --k) {
            moveClip(m_paths.files(ClipPlace::ClipboardArea, k), m_paths.files(ClipPlace::ClipboardArea, k + 1));
        }
        deleteClip(m_paths.files(ClipPlace::ClipboardArea, 0));
        std::move_backward(cells.begin(), cells.end() - 1, cells.end());
        cells[0] = CellModel {};
        count = std::min(count + 1, SheetModel::LastClipboardNumber);
        return 0;
    }
    // Newest last with room: the next number is cleared of leftovers and returned.
    if (count < SheetModel::LastClipboardNumber) {
        ++count;
        deleteClip(m_paths.files(ClipPlace::ClipboardArea, count));
        cells[count] = CellModel {};
        return count;
    }
    // Full and newest last: every clip moves down one, the one at 0 being replaced, and the last
    // number is freed for the new clip.
    for (int k = 1; k <= SheetModel::LastClipboardNumber; ++k) {
        moveClip(m_paths.files(ClipPlace::ClipboardArea, k), m_paths.files(ClipPlace::ClipboardArea, k - 1));
    }
    std::move(cells.begin() + 1, cells.end(), cells.begin());
    cells[SheetModel::LastClipboardNumber] = CellModel {};
    return SheetModel::LastClipboardNumber;
}

void ClipStore::reverseClipboardArea()
{
    const ChangeBatch batch(*this);
    changed(ClipPlace::ClipboardArea);
    ensureCounted();
    const int count = m_model.clipboardCount;
    // Two passes through the parking range keep any clip from being renamed onto one not yet
    // moved. With count 2, clips 2, 1 and 0 park at ReverseBase+0, +1 and +2, then come back as 0,
    // 1 and 2. A crash between the passes leaves them parked for recoverParkedClips.
    for (int k = count; k >= 0; --k) {
        moveClip(m_paths.files(ClipPlace::ClipboardArea, k),
                 m_paths.files(ClipPlace::ClipboardArea, ReverseBase + count - k));
    }
    for (int j = 0; j <= count; ++j) {
        moveClip(m_paths.files(ClipPlace::ClipboardArea, ReverseBase + j), m_paths.files(ClipPlace::ClipboardArea, j));
    }
    std::reverse(m_model.clipboard.begin(), m_model.clipboard.begin() + count + 1);
}

int& ClipStore::ringCounter(int ring)
{
    // Any place other than the trash sheet is taken as history.
    return ring == ClipPlace::TrashSheet ? m_model.trashCounter : m_model.historyCounter;
}

int ClipStore::nextRingSlot(int ring)
{
    ensureCounted();
    int& counter = ringCounter(ring);
    // The counter steps to the next slot and wraps to 0 after the last library cell. Whatever that
    // slot held is deleted to make room.
    counter = counter >= SheetModel::LastLibraryCell ? 0 : counter + 1;
    changed(ring, counter);
    deleteClip(m_paths.files(ring, counter));
    return counter;
}

void ClipStore::closeRingGap(int ring)
{
    // The slot that ringGap names for the new counter is emptied, so the ring keeps the gap that
    // loadLibrary shows.
    const int gap = SheetModel::ringGap(ringCounter(ring));
    changed(ring, gap);
    deleteClip(m_paths.files(ring, gap));
}

void ClipStore::leaveRingHole(const ClipFiles& clip)
{
    // The load finds the newest slot as the one before the first missing data file, so an emptied slot keeps
    // an empty data file: the cell shows empty (it has no preview) and the count runs on past it to the real
    // gap. Without it the count would stop at the hole, and every later addition would delete a newer clip.
    clipReplaced(clip);
    m_files.remove(clip.preview);
    m_files.remove(clip.layer);
    m_files.write(clip.data, QByteArray(), WriteSync::Fast);
}

void ClipStore::recordHistory(int clipNumber)
{
    // Any nonzero setting turns history off, and a clipboard number without data records nothing.
    if (m_options.historyOff != 0) {
        return;
    }
    const ClipFiles clip = m_paths.files(ClipPlace::ClipboardArea, clipNumber);
    if (!QFileInfo::exists(clip.data)) {
        return;
    }
    const ChangeBatch batch(*this);
    makePrivateFolder(m_paths.folder(ClipPlace::HistorySheet));
    const int slot = nextRingSlot(ClipPlace::HistorySheet);
    // History copies take no layer file, and the target's old layer is removed.
    copyClip(clip, m_paths.files(ClipPlace::HistorySheet, slot), false);
    // The gap is closed only after the copy has taken its slot.
    closeRingGap(ClipPlace::HistorySheet);
    if (m_model.sheet == ClipPlace::HistorySheet) {
        loadLibrary();
    }
}

void ClipStore::moveToTrash(const Selection& selection)
{
    const ChangeBatch batch(*this);
    bool moved = false;
    for (const SelectionEntry& entry : selection) {
        const ClipFiles clip = m_paths.files(entry.place, entry.cell);
        // A clip of the ring itself would take the slot of an older one; it is deleted for good instead.
        if (entry.place == ClipPlace::TrashSheet || !holdsClip(clip)) {
            continue;
        }
        // The trash folder is made only when something is actually moved.
        makePrivateFolder(m_paths.folder(ClipPlace::TrashSheet));
        changed(entry.place, entry.cell);
        // Each clip takes a fresh trash slot, deleting the clip that slot held.
        moveClip(clip, m_paths.files(ClipPlace::TrashSheet, nextRingSlot(ClipPlace::TrashSheet)));
        if (ClipPlace::isRing(entry.place)) {
            // Moving out of the history ring leaves a hole rather than a missing data file, so the
            // history count still runs past it.
            leaveRingHole(clip);
        }
        moved = true;
    }
    // The trash gap is closed once, after all the moves.
    if (moved) {
        closeRingGap(ClipPlace::TrashSheet);
    }
    if (m_model.sheet == ClipPlace::TrashSheet) {
        loadLibrary();
    }
}

void ClipStore::deleteClips(const Selection& selection)
{
    const ChangeBatch batch(*this);
    // Unless trash is off, clips go to the trash first. deleteForGood then clears what is left,
    // which includes closing up the clipboard numbers the moved clips leave empty.
    if (m_options.noTrash == 0) {
        moveToTrash(selection);
    }
    deleteForGood(selection);
}

void ClipStore::clearRing(int ring)
{
    const ChangeBatch batch(*this);
    changed(ring);
    const QString folder = m_paths.folder(ring);
    // Every file in the folder is removed, whatever its name.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        m_files.remove(folder + name);
    }
    for (const std::weak_ptr<ClipHold>& hold : m_holds) {
        // Holds on cleared clips are marked gone, as deleteClip would mark them.
        if (auto held = hold.lock(); held && isIn(*held, ring)) {
            held->gone = true;
        }
    }
    ensureCounted();
    // A counter of -1 marks an empty ring, so the next slot is 0.
    ringCounter(ring) = -1;
    if (m_model.sheet == ring) {
        loadLibrary();
    }
}

void ClipStore::removeClips(const Selection& selection)
{
    const ChangeBatch batch(*this);
    deleteForGood(selection);
}

void ClipStore::deleteForGood(const Selection& selection)
{
    ensureCounted();
    QList<int> clipboardNumbers;
    for (const SelectionEntry& entry : selection) {
        // Clipboard numbers are removed after the loop, because removing one renumbers the clips
        // above it.
        if (entry.place == ClipPlace::ClipboardArea) {
            clipboardNumbers.append(entry.cell);
            changed(ClipPlace::ClipboardArea);
            continue;
        }
        changed(entry.place, entry.cell);
        const ClipFiles clip = m_paths.files(entry.place, entry.cell);
        if (ClipPlace::isRing(entry.place)) {
            // The ring's gap stays a gap; a slot that held a clip becomes a hole.
            if (holdsClip(clip)) {
                leaveRingHole(clip);
            }
        } else {
            deleteClip(clip);
        }
        if (CellModel* cell = shownCell(entry.place, entry.cell)) {
            *cell = CellModel {};
        }
    }
    // Highest number first, so each number still names the clip it named in the selection.
    // Deleting 2 and 5 with count 6 removes 5 and moves 6 down, then removes 2 and moves 3..5
    // down, leaving count 4. Duplicates are dropped so no clip is removed twice.
    std::sort(clipboardNumbers.begin(), clipboardNumbers.end(), std::greater<>());
    clipboardNumbers.erase(std::unique(clipboardNumbers.begin(), clipboardNumbers.end()), clipboardNumbers.end());
    for (const int number : clipboardNumbers) {
        // Numbers beyond the current count are skipped.
        if (number < 0 || number > m_model.clipboardCount) {
            continue;
        }
        deleteClip(m_paths.files(ClipPlace::ClipboardArea, number));
        for (int k = number + 1; k <= m_model.clipboardCount; ++k) {
            moveClip(m_paths.files(ClipPlace::ClipboardArea, k), m_paths.files(ClipPlace::ClipboardArea, k - 1));
        }
        --m_model.clipboardCount;
    }
    // The whole clipboard area is reread, since the numbers above each deletion moved.
    loadClipboardArea();
    if (ClipPlace::isRing(m_model.sheet)) {
        loadLibrary();
    }
}

Selection ClipStore::copyToBuffer(const Selection& selection, int buffer, bool cut)
{
    const bool fromBuffer = std::any_of(selection.begin(), selection.end(), [buffer](const SelectionEntry& entry) {
        return entry.place == buffer;
    });
    // A selection that already includes this buffer is returned unchanged, because clearing the
    // buffer first would delete the clips being copied.
    if (fromBuffer) {
        return selection;
    }
    const ChangeBatch batch(*this);
    changed(buffer);
    const QString folder = m_paths.folder(buffer);
    makePrivateFolder(folder);
    // The old contents go first, so the buffer holds only this selection.
    const QStringList old = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : old) {
        m_files.remove(folder + name);
    }
    Selection copied;
    for (const SelectionEntry& entry : selection) {
        const int number = static_cast<int>(copied.size());
        // Copies are numbered from 0 in selection order, keep each entry's colour and include
        // layers.
        copyClip(m_paths.files(entry.place, entry.cell), m_paths.files(buffer, number), true);
        copied.append({buffer, number, entry.colour});
    }
    if (cut) {
        // A cut removes the sources for good, bypassing the trash.
        deleteForGood(selection);
    }
    return copied;
}

PasteResult ClipStore::pasteClips(const Selection& source, int targetCell)
{
    PasteResult result;
    result.neededCells = static_cast<int>(source.size());
    result.selection = source;
    if (targetCell < 0 || targetCell >= SheetModel::LibraryCells) {
        // An outside target returns before any copy, with only the needed count and the source
        // selection set.
        return result;
    }
    result.freeCells = 1;
    // The target counts as free even when occupied, since it is overwritten, then each empty cell
    // after it up to the first occupied one. Target 10 with 11 and 12 empty and 13 occupied gives
    // 3.
    for (int cell = targetCell + 1; cell < SheetModel::LibraryCells && !m_model.library[cell].occupied; ++cell) {
        ++result.freeCells;
    }
    // With too few free cells nothing is copied, and the result tells the caller both counts.
    if (result.freeCells < result.neededCells) {
        return result;
    }
    copyClipsInto(source, targetCell);
    result.pasted = true;
    const bool fromClipboard = std::all_of(source.begin(), source.end(), [](const SelectionEntry& entry) {
        return entry.place == ClipPlace::ClipboardArea;
    });
    // Clips pasted from the clipboard area end up selected in their new cells with their shown
    // colours. Other sources keep the original selection.
    if (fromClipboard) {
        result.selection.clear();
        for (qsizetype i = 0; i < source.size(); ++i) {
            const int cell = targetCell + static_cast<int>(i);
            result.selection.append(
                {m_model.sheet, cell, m_model.library[cell].shownColour(placeDefault(m_model.sheet))});
        }
    }
    return result;
}

void ClipStore::copyClipsInto(const Selection& source, int firstCell)
{
    const ChangeBatch batch(*this);
    makePrivateFolder(m_paths.folder(m_model.sheet));
    for (qsizetype i = 0; i < source.size(); ++i) {
        const int cell = firstCell + static_cast<int>(i);
        // Copies stop at the last library cell.
        if (cell >= SheetModel::LibraryCells) {
            break;
        }
        const SelectionEntry& entry = source.at(i);
        // A clip pasted onto its own cell is left as it is.
        if (entry.place == m_model.sheet && entry.cell == cell) {
            continue;
        }
        copyClip(m_paths.files(entry.place, entry.cell), m_paths.files(m_model.sheet, cell), true);
        reloadCell(m_model.sheet, cell);
    }
}

void ClipStore::sortClips(const Selection& cells)
{
    // The clipboard area is never sorted, and an empty selection does nothing.
    if (cells.isEmpty() || cells.front().place == ClipPlace::ClipboardArea) {
        return;
    }
    const ChangeBatch batch(*this);
    const int place = cells.front().place;
    QList<int> numbers;
    for (const SelectionEntry& entry : cells) {
        // Only cells of the first entry's place take part. Sorting and removing duplicates moves
        // each cell once.
        if (entry.place == place && entry.cell >= 0 && entry.cell < SheetModel::LibraryCells) {
            numbers.append(entry.cell);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    struct Entry
    {
        int cell;
        QString caption;
    };
    QList<Entry> order;
    for (const int cell : numbers) {
        const auto trailer
            = PreviewFile::readTrailer(m_files.readTail(m_paths.files(place, cell).preview, PreviewFile::TrailerSize));
        // A clip without a readable trailer gets an empty caption, so it sorts before all others.
        order.append({cell, trailer ? trailer->caption : QString()});
    }
    // The sort is stable and case-insensitive, so equal captions keep their cell order.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.caption, b.caption, Qt::CaseInsensitive) < 0;
    });
    // Clips are parked and brought back as in a reverse. Cells 2, 5 and 7 with captions "b", "a"
    // and "c" park in the order 5, 2, 7, then return to 2, 5 and 7, so cell 2 gets "a".
    for (qsizetype i = 0; i < order.size(); ++i) {
        moveClip(m_paths.files(place, order.at(i).cell), m_paths.files(place, SortBase + static_cast<int>(i)));
    }
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        moveClip(m_paths.files(place, SortBase + static_cast<int>(i)), m_paths.files(place, numbers.at(i)));
        reloadCell(place, numbers.at(i));
    }
}

void ClipStore::setCaption(int place, int cell, const QString& caption, ColorRef colour)
{
    const QString path = m_paths.files(place, cell).preview;
    QByteArray preview = m_files.read(path);
    // Without a full preview, a placeholder preview is built to carry the caption and colour.
    // Otherwise only the trailer is replaced.
    if (preview.size() < PreviewFile::TrailerSize) {
        preview = PreviewFile::encode(PreviewFile::NoClip.toUtf8(), caption, colour);
    } else {
        preview = PreviewFile::withTrailer(preview, caption, colour);
    }
    m_files.write(path, preview);
    reloadCell(place, cell);
}

void ClipStore::writeClip(int place, int cell, const ClipContent& content, WriteSync sync)
{
    const ClipFiles clip = m_paths.files(place, cell);
    makePrivateFolder(m_paths.folder(place));
    // Data and preview are written with the caller's sync; the layer file is left as it is.
    m_files.write(clip.data, content.data, sync);
    m_files.write(clip.preview, content.preview, sync);
    reloadCell(place, cell);
}

void ClipStore::writeFlatPicture(int place, int cell, const ClipContent& content)
{
    const ChangeBatch batch(*this);
    writeClip(place, cell, content);
    // A flat picture has no layer, so any layer left in the cell is removed. The batch makes the
    // write and the removal one announcement.
    m_files.remove(m_paths.files(place, cell).layer);
}

ClipKind ClipStore::kindOf(int place, int cell)
{
    return StoredClip(m_files, m_paths.files(place, cell)).kind();
}

std::shared_ptr<ClipHold> ClipStore::hold(int place, int number)
{
    auto held = std::make_shared<ClipHold>();
    held->files = m_paths.files(place, number);
    held->place = place;
    // Expired holds are pruned on each new hold. The store keeps only weak pointers, so a hold
    // lives as long as a caller keeps it.
    std::erase_if(m_holds, [](const std::weak_ptr<ClipHold>& hold) { return hold.expired(); });
    m_holds.push_back(held);
    return held;
}

bool ClipStore::isIn(const ClipHold& held, int place) const
{
    // The data path must lie directly in the place's folder. The trailing slash keeps Group5/ from
    // matching Group50/, and any further slash would mean a subfolder. A gone hold is in no place.
    return !held.gone && held.files.data.startsWith(m_paths.folder(place))
        && !held.files.data.mid(m_paths.folder(place).size()).contains(QLatin1Char('/'));
}

std::optional<int> ClipStore::cellOf(const ClipHold& held) const
{
    if (!isIn(held, held.place)) {
        return std::nullopt;
    }
    const int cells = held.place == ClipPlace::ClipboardArea ? SheetModel::ClipboardCells : SheetModel::LibraryCells;
    // The cell is found by comparing the path with each cell's data path.
    for (int number = 0; number < cells; ++number) {
        if (m_paths.files(held.place, number).data == held.files.data) {
            return number;
        }
    }
    return std::nullopt;
}

void ClipStore::sheetFoldersSwapped(int a, int b)
{
    const QString folderA = m_paths.folder(a);
    const QString folderB = m_paths.folder(b);
    for (const std::weak_ptr<ClipHold>& hold : m_holds) {
        const auto held = hold.lock();
        if (!held || held->gone) {
            continue;
        }
        const bool inA = isIn(*held, a);
        const bool inB = isIn(*held, b);
        if (!inA && !inB) {
            continue;
        }
        const QString& from = inA ? folderA : folderB;
        const QString& to = inA ? folderB : folderA;
        // All three paths swap their folder prefix and the place follows, so the hold keeps
        // pointing at the same clip.
        for (QString* path : {&held->files.data, &held->files.preview, &held->files.layer}) {
            *path = to + path->mid(from.size());
        }
        held->place = inA ? b : a;
    }
}

std::shared_ptr<ClipHold> ClipStore::holdOn(const ClipFiles& clip) const
{
    for (const std::weak_ptr<ClipHold>& hold : m_holds) {
        // Only a live hold on the same data path counts, and the first one found is returned.
        if (auto held = hold.lock(); held && !held->gone && held->files.data == clip.data) {
            return held;
        }
    }
    return nullptr;
}

void ClipStore::clipReplaced(const ClipFiles& clip)
{
    if (auto held = holdOn(clip)) {
        held->gone = true;
    }
}

void ClipStore::clipMoved(const ClipFiles& from, const ClipFiles& to)
{
    // The moving hold is found first and retargeted last, after any hold on the target has ended.
    // Retargeting first would let clipReplaced end the moving hold itself.
    const auto moving = holdOn(from);
    clipReplaced(to);
    if (moving) {
        moving->files = to;
    }
}

void ClipStore::moveClip(const ClipFiles& from, const ClipFiles& to)
{
    clipMoved(from, to);
    for (const auto member : {&ClipFiles::data, &ClipFiles::preview, &ClipFiles::layer}) {
        // Each file is renamed on its own. When a rename reports failure, the target's file of
        // that kind is removed, so the target never mixes files of its old and new clips.
        if (!m_files.rename(from.*member, to.*member)) {
            m_files.remove(to.*member);
        }
    }
}

void ClipStore::copyClip(const ClipFiles& from, const ClipFiles& to, bool withLayer)
{
    // A copy onto itself must not end the hold on its own clip.
    if (from.data != to.data) {
        clipReplaced(to);
    }
    copyFile(from.data, to.data);
    copyFile(from.preview, to.preview);
    if (withLayer) {
        copyFile(from.layer, to.layer);
    } else {
        m_files.remove(to.layer);
    }
}

void ClipStore::copyFile(const QString& from, const QString& to)
{
    if (from == to) {
        return;
    }
    // A missing source file removes the target's file, so the copy matches the source's set of
    // files.
    if (QFileInfo::exists(from)) {
        m_files.write(to, m_files.read(from), WriteSync::Fast);
    } else {
        m_files.remove(to);
    }
}

void ClipStore::deleteClip(const ClipFiles& clip)
{
    clipReplaced(clip);
    m_files.remove(clip.data);
    m_files.remove(clip.preview);
    m_files.remove(clip.layer);
}

bool ClipStore::clipExists(const ClipFiles& clip) const
{
    // A clip exists when its data or its preview does, which includes a ring hole's empty data
    // file.
    return QFileInfo::exists(clip.data) || QFileInfo::exists(clip.preview);
}

bool ClipStore::holdsClip(const ClipFiles& clip) const
{
    // Unlike clipExists, this does not count an empty data file without a preview, which is a ring
    // hole, as a clip.
    return QFileInfo(clip.preview).isFile() || QFileInfo(clip.data).size() > 0;
}

} // namespace corvane
