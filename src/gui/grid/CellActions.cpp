/*
 * Carries out cell commands on the ClipStore: drops planned by planDrop, cut, copy and paste
 * through the copy buffer, and deletes. Each question or warning goes through CellQuestions, and a
 * refusal returns before the store is changed. Cut and copy only fill m_cutCopyList from the
 * store's buffer, and a later paste copies that list into the shown sheet. Deletes choose between
 * permanent removal and the store's deleted clips from the options and the kind of sheet.
 */
#include "gui/grid/CellActions.h"

#include "foundation/OptionsRecord.h"

namespace corvane {

QString tooFewSlotsText(int needed)
{
    // Example: needed 3 reads ... there are 3 consecutive clear slots.
    return QStringLiteral("Please paste to a position where there are ") + QString::number(needed)
        + QStringLiteral(" consecutive clear slots");
}

QString deleteQuestion(int count)
{
    // Example: count 4 asks Permanently delete these 4 clips?
    if (count == 1) {
        return QStringLiteral("Permanently delete this clip?");
    }
    return QStringLiteral("Permanently delete these ") + QString::number(count) + QStringLiteral(" clips?");
}

CellActions::CellActions(ClipStore& store, CellQuestions& questions, const OptionsRecord& options)
    : m_store(store)
    , m_questions(questions)
    , m_options(options)
{ }

bool CellActions::drop(const Selection& dragged, bool move, int target)
{
    const DropPlan plan = planDrop(dragged, move, target, m_store.model());
    // Ignore and Nothing write nothing, TooFewSlots only warns, and AskOverwrite writes only after
    // a yes.
    switch (plan.action) {
    case DropAction::Ignore:
    case DropAction::Nothing:
        return false;
    case DropAction::TooFewSlots:
        m_questions.tooFewSlots(plan.needed);
        return false;
    case DropAction::AskOverwrite:
        if (!m_questions.askOverwrite(target)) {
            return false;
        }
        overwrite(dragged, move, target);
        return true;
    case DropAction::Move:
    case DropAction::Copy:
        break;
    }
    // The clips go through the drag buffer first, so that removing the sources of a move can never take a
    // clip that has not been copied yet.
    const Selection buffered = m_store.copyToBuffer(dragged, ClipPlace::DragBuffer, false);
    if (move) {
        m_store.removeClips(dragged);
    }
    m_store.copyClipsInto(buffered, target);
    return true;
}

void CellActions::overwrite(const Selection& dragged, bool move, int target)
{
    // The target's caption and colour are read before the write and set again after it, so the
    // overwritten cell keeps its own label.
    const CellModel kept = m_store.model().library[static_cast<std::size_t>(target)];
    const Selection buffered = m_store.copyToBuffer(dragged, ClipPlace::DragBuffer, false);
    if (move) {
        m_store.removeClips(dragged);
    }
    m_store.copyClipsInto(buffered, target);
    // shownColour falls back to the sheet default colour, which is then stored as a palette
    // colour.
    const ColorRef colour = CellPalette::fromRgb(kept.shownColour(SheetModel::SheetDefaultColour));
    m_store.setCaption(m_store.model().sheet, target, kept.caption, colour);
}

void CellActions::cut(const Selection& cells)
{
    // An empty selection leaves the previous cut or copy list in place.
    if (!cells.isEmpty()) {
        m_cutCopyList = m_store.copyToBuffer(cells, ClipPlace::CopyBuffer, true);
    }
}

void CellActions::copy(const Selection& cells)
{
    if (!cells.isEmpty()) {
        m_cutCopyList = m_store.copyToBuffer(cells, ClipPlace::CopyBuffer, false);
    }
}

bool CellActions::paste(int target)
{
    // Nothing is pasted while a ring sheet is shown.
    if (m_cutCopyList.isEmpty() || ClipPlace::isRing(m_store.model().sheet)) {
        return false;
    }
    const PasteResult result = m_store.pasteClips(m_cutCopyList, target);
    // The warning comes only when free cells were short and the target is a library cell; any
    // other failure stays silent.
    if (!result.pasted && result.neededCells > result.freeCells && target >= 0 && target < SheetModel::LibraryCells) {
        m_questions.tooFewSlots(result.neededCells);
    }
    return result.pasted;
}

bool CellActions::remove(const Selection& cells)
{
    if (cells.isEmpty()) {
        return false;
    }
    // The first cell decides for the whole selection.
    const bool clipboardArea = cells.front().place == ClipPlace::ClipboardArea;
    // noTrash makes every delete permanent; otherwise ring cells, but not the clipboard area, are
    // removed outright.
    const bool permanent = m_options.noTrash != 0 || (!clipboardArea && ClipPlace::isRing(cells.front().place));
    // The confirmation is asked only for permanent deletes, and only while noDeleteConfirm is 0.
    if (permanent && m_options.noDeleteConfirm == 0
        && !m_questions.confirmDelete(deleteQuestion(static_cast<int>(cells.size())))) {
        return false;
    }
    // What was asked as a permanent delete never goes to the deleted clips.
    permanent ? m_store.removeClips(cells) : m_store.deleteClips(cells);
    return true;
}

bool CellActions::clearRing(int ring, int count)
{
    // count only words the question; clearRing empties the whole ring.
    if (m_options.noDeleteConfirm == 0 && !m_questions.confirmDelete(deleteQuestion(count))) {
        return false;
    }
    m_store.clearRing(ring);
    return true;
}

} // namespace corvane
