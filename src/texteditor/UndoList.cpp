/*
 * Keeps up to Capacity snapshots in m_snaps, with m_current marking the one being shown. take
 * always appends after the last snapshot whatever m_current is, and timerTick and undo reach take.
 * undo and redo then move m_current. m_afterUndo is set by undo and cleared by a successful take;
 * while it is set, a text equal to any stored snapshot is not appended again.
 */
#include "texteditor/UndoList.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {

void UndoList::reset(const QString& text, int caret)
{
    clear();
    m_snaps.append({text, caret, caret, false});
    m_current = 0;
}

void UndoList::clear()
{
    m_snaps.clear();
    m_current = -1;
    m_afterUndo = false;
}

bool UndoList::take(const QString& text, int caret)
{
    if (m_afterUndo) {
        const bool stored
            = std::any_of(m_snaps.begin(), m_snaps.end(), [&text](const Snapshot& snap) { return snap.text == text; });
        if (stored) {
            return false;
        }
    }
    // At Capacity the first snapshot is dropped before appending, so the list never grows past
    // eleven.
    if (m_snaps.size() == Capacity) {
        m_snaps.removeFirst();
    }
    m_snaps.append({text, caret, caret, false});
    m_current = static_cast<int>(m_snaps.size()) - 1;
    m_afterUndo = false;
    return true;
}

void UndoList::keyPressed(int caret)
{
    if (m_current < 0) {
        return;
    }
    Snapshot& snap = m_snaps[m_current];
    if (!snap.keyNoted) {
        snap.caretAtFirstKey = caret;
        snap.keyNoted = true;
    }
}

bool UndoList::timerTick(const QString& text, int caret)
{
    if (m_current < 0) {
        return false;
    }
    const Snapshot& snap = m_snaps.at(m_current);
    if (snap.text == text) {
        return false;
    }
    // Example with TimerDistance 4: a snapshot of 10 characters against a text of 13, caret moved
    // 2, takes nothing. A text of 14 characters, or a caret 4 from caretTaken, takes a snapshot.
    const bool moved = std::abs(text.size() - snap.text.size()) >= TimerDistance
        || std::abs(caret - snap.caretTaken) >= TimerDistance;
    return moved && take(text, caret);
}

std::optional<UndoList::Restore> UndoList::undo(const QString& text, int caret)
{
    if (m_current < 0) {
        return std::nullopt;
    }
    // Edits made since the current snapshot are stored first, when take accepts them, so Redo can
    // come back to them.
    if (text != m_snaps.at(m_current).text) {
        take(text, caret);
    }
    // Undo never goes below the first snapshot; at index 0 it restores that snapshot again.
    m_current = std::max(m_current - 1, 0);
    m_afterUndo = true;
    const Snapshot& snap = m_snaps.at(m_current);
    return Restore {snap.text, snap.caretAtFirstKey};
}

std::optional<UndoList::Restore> UndoList::redo()
{
    if (m_current < 0 || m_current >= count() - 1) {
        return std::nullopt;
    }
    ++m_current;
    const Snapshot& snap = m_snaps.at(m_current);
    return Restore {snap.text, snap.caretTaken};
}

bool UndoList::canUndo(const QString& text) const
{
    // With a single snapshot, Undo is offered only when the text differs from it, since undo would
    // then take the current text first.
    if (count() > 1) {
        return m_current > 0;
    }
    return count() == 1 && text != m_snaps.front().text;
}

bool UndoList::canRedo() const
{
    return m_current >= 0 && m_current < count() - 1;
}

} // namespace corvane
