#pragma once

#include "foundation/ClipStore.h"
#include "gui/grid/DragDrop.h"

#include <QString>

namespace corvane {

struct OptionsRecord;

// The questions and warnings of the cell commands; the window layer shows them, tests answer them.
class CellQuestions
{
public:
    virtual ~CellQuestions() = default;
    // "Do you want to overwrite the existing clip ?" next to library cell target.
    virtual bool askOverwrite(int target) = 0;
    // The delete confirmation with its question; true for "Delete".
    virtual bool confirmDelete(const QString& question) = 0;
    // "Too few clear slots!" with the number of consecutive free cells needed.
    virtual void tooFewSlots(int needed) = 0;
};

// The question before a permanent delete of count clips.
QString deleteQuestion(int count);

// The text of the "Too few clear slots!" form's second line.
QString tooFewSlotsText(int needed);

// Drops, the Edit menu's Cut, Copy, Paste and Delete: everything the cells do to the clip store.
class CellActions
{
public:
    CellActions(ClipStore& store, CellQuestions& questions, const OptionsRecord& options);

    // Drops the dragged clips on library cell target of the shown sheet; true when clips were written.
    bool drop(const Selection& dragged, bool move, int target);

    void cut(const Selection& cells);
    void copy(const Selection& cells);
    bool canPaste() const { return !m_cutCopyList.isEmpty(); }
    // Copies the cut or copied clips into the shown sheet from library cell target on.
    bool paste(int target);
    // Deletes the cells after the confirmation the options and the sheet ask for; false when cancelled.
    bool remove(const Selection& cells);
    // Empties a ring sheet that holds count clips, after the delete question unless it is turned off; false
    // when cancelled.
    bool clearRing(int ring, int count);

private:
    void overwrite(const Selection& dragged, bool move, int target);

    ClipStore& m_store;
    CellQuestions& m_questions;
    const OptionsRecord& m_options;
    Selection m_cutCopyList;
};

} // namespace corvane
