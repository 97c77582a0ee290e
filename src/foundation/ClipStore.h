#pragma once

#include "foundation/AtomicFile.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipKind.h"
#include "foundation/ClipPaths.h"
#include "foundation/SheetModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRgb>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class DataFiles;
struct OptionsRecord;

// One selected cell: its place (ClipPlace), its number there, and the colour it shows.
struct SelectionEntry
{
    int place = ClipPlace::ClipboardArea;
    int cell = 0;
    QRgb colour = SheetModel::SheetDefaultColour;

    bool operator==(const SelectionEntry&) const = default;
};
using Selection = QList<SelectionEntry>;

struct PasteResult
{
    bool pasted = false;
    // Free cells found from the target on, and the number the clips needed; too few shows the
    // "Too few clear slots!" form with the needed number.
    int freeCells = 0;
    int neededCells = 0;
    // The selection afterwards: the new cells when the clips came from the clipboard area.
    Selection selection;
};

// A clip someone keeps hold of while other operations move clips about (the clip editor). It follows its
// clip through every rename the store makes, and is let go when the clip is deleted or written over.
struct ClipHold
{
    ClipFiles files;
    // The place whose folder holds the clip; a sheet swap moves it to the other sheet.
    int place = 0;
    bool gone = false;
    // Shown in the clip's cell instead of its stored caption while held; never written to a file.
    QString shownCaption;
};

// One cell whose clip a store operation wrote, moved, removed or showed anew.
struct ChangedCell
{
    // Every cell of the place: its clips were renumbered, or a ring was emptied.
    static constexpr int AllCells = -1;

    int place = ClipPlace::ClipboardArea;
    int cell = AllCells;

    bool operator==(const ChangedCell&) const = default;
};
using ChangedCells = QList<ChangedCell>;

// The two files a clip is written as.
struct ClipContent
{
    QByteArray data;
    QByteArray preview;
};

// The clips of the data folder, and the one writer of their files: loads a place into the cells, writes clips
// and their preview trailers, and moves, copies and deletes clips, always with their three files together. The
// counters live in the model and are rebuilt by every load. The shown cells are kept up to date with every
// write, and every operation ends by announcing the cells it changed.
class ClipStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReverseBase = 100;
    static constexpr int SortBase = 600;

    // Holds back the store's announcements while it lives: the cells changed meanwhile are announced once, when
    // the outermost batch ends (a capture's several steps, a whole import).
    class ChangeBatch
    {
    public:
        explicit ChangeBatch(ClipStore& store);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        ClipStore& m_store;
    };

    ClipStore(DataFiles& files, QString dataFolder, QString defaultDataFolder, const OptionsRecord& options);

    const SheetModel& model() const { return m_model; }
    const ClipPaths& paths() const { return m_paths; }

    // Fills the clipboard area and the sheet's library cells from the last 50 bytes of each preview, and
    // counts the clipboard area and both rings.
    void loadSheet(int sheet);
    // Shows again what one clip's preview says, after it was written.
    void reloadCell(int place, int cell);

    // Makes room for a new capture and returns the number to write it as.
    int shiftClipboardArea();
    // Renumbers the clipboard area into the other order.
    void reverseClipboardArea();

    // Copies the clipboard clip's data and preview into the next slot of the history ring, unless off.
    void recordHistory(int clipNumber);
    // Moves the selected clips into the next slots of the deleted-clips ring. Clips already in that ring
    // are left for deleteClips to remove.
    void moveToTrash(const Selection& selection);
    // Deletes the selected clips, through the deleted-clips ring unless recycling is off. The clipboard area
    // stays compact.
    void deleteClips(const Selection& selection);
    // Empties a ring sheet (98 or 99): every file of its folder goes and the ring starts again at slot 0.
    void clearRing(int ring);
    // Removes clips that live on elsewhere (a moving drag): never through the ring.
    void removeClips(const Selection& selection);

    // Empties the buffer (100 or 101) and copies the selected clips into it; a cut then deletes the
    // originals for good. Returns the selection of the buffer entries.
    Selection copyToBuffer(const Selection& selection, int buffer, bool cut);
    // Copies the clips into the current sheet from cell targetCell on, when enough cells are free.
    PasteResult pasteClips(const Selection& source, int targetCell);
    // Copies the clips into the current sheet from firstCell on without looking at what is there.
    void copyClipsInto(const Selection& source, int firstCell);
    // Orders the selected library clips by caption, case-insensitive, within the same set of cells.
    void sortClips(const Selection& cells);
    // Writes a caption and colour into the clip's preview trailer; a cell without preview gets "No Clip".
    void setCaption(int place, int cell, const QString& caption, ColorRef colour);
    // Writes a clip's data and preview into a cell (its folder made when it is the sheet's first clip), the data
    // file first, so that no preview ever stands for a clip without data. A layer file stays as it was.
    void writeClip(int place, int cell, const ClipContent& content, WriteSync sync = WriteSync::Fast);
    // Writes a picture clip that has no layers: as writeClip, and a layer file left from before goes.
    void writeFlatPicture(int place, int cell, const ClipContent& content);
    // What the clip in the cell is, from its files.
    ClipKind kindOf(int place, int cell);
    // Whether a clip is in the cell (a preview, or data that is not a ring's hole): such a cell is never free
    // for an add or an import.
    bool holdsClip(int place, int cell) const { return holdsClip(m_paths.files(place, cell)); }

    // Keeps hold of the clip (or the empty cell) at this place and number until the hold is dropped.
    std::shared_ptr<ClipHold> hold(int place, int number);
    // Whether the held clip lives in the place's folder now.
    bool isIn(const ClipHold& held, int place) const;
    // The cell the held clip is in now, in the place that holds it; none once it is gone from there.
    std::optional<int> cellOf(const ClipHold& held) const;
    // Two sheets' folders traded places (the sheets dialog's move): the holds go with their clips.
    void sheetFoldersSwapped(int a, int b);

signals:
    // The clips or shown captions of these cells changed; the model already shows them.
    void cellsChanged(const corvane::ChangedCells& cells);

private:
    void changed(int place, int cell = ChangedCell::AllCells);
    void announce();

    // Brings clips that a reverse or sort left parked at base and above back into the free cells of the place.
    void recoverParkedClips(int place, int base, int cells);
    void ensureCounted();
    void countClipboardArea();
    void countRings();
    int countRing(int ring) const;
    void loadClipboardArea();
    void loadLibrary();
    CellModel readCell(int place, int cell);
    CellModel* shownCell(int place, int cell);

    int& ringCounter(int ring);
    int nextRingSlot(int ring);
    void closeRingGap(int ring);
    void leaveRingHole(const ClipFiles& clip);
    void deleteForGood(const Selection& selection);

    void moveClip(const ClipFiles& from, const ClipFiles& to);
    void copyClip(const ClipFiles& from, const ClipFiles& to, bool withLayer);
    void copyFile(const QString& from, const QString& to);
    void deleteClip(const ClipFiles& clip);
    bool clipExists(const ClipFiles& clip) const;
    // Not a hole left in a ring (an empty data file and nothing else).
    bool holdsClip(const ClipFiles& clip) const;
    // Every hold on the clip at these paths: written over, or (from a move) moved to "to".
    void clipReplaced(const ClipFiles& clip);
    void clipMoved(const ClipFiles& from, const ClipFiles& to);
    std::shared_ptr<ClipHold> holdOn(const ClipFiles& clip) const;

    DataFiles& m_files;
    ClipPaths m_paths;
    const OptionsRecord& m_options;
    SheetModel m_model;
    bool m_counted = false;
    std::vector<std::weak_ptr<ClipHold>> m_holds;
    int m_batchDepth = 0;
    ChangedCells m_changed;
};

} // namespace corvane
