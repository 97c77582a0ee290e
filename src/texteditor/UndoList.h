#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// The editor's undo list: up to eleven snapshots of the text, each with the caret where it was taken and
// where the first key after it was pressed. Undo goes back to where the user started typing after a
// snapshot; Redo to where a snapshot was taken.
class UndoList
{
public:
    static constexpr int Capacity = 11;
    // The text length or the caret must move this far before the timer takes a snapshot.
    static constexpr int TimerDistance = 4;

    struct Restore
    {
        QString text;
        int caret = 0;
    };

    // Starts again with one snapshot.
    void reset(const QString& text, int caret);
    void clear();

    // Appends a snapshot; the oldest goes when all are used. After an Undo only a text that is none of the
    // stored ones is taken. True when one was taken.
    bool take(const QString& text, int caret);
    // The first key pressed after a snapshot keeps the caret for Undo.
    void keyPressed(int caret);
    // The timer's check: a snapshot when the text differs and its length or the caret moved far enough.
    bool timerTick(const QString& text, int caret);

    std::optional<Restore> undo(const QString& text, int caret);
    std::optional<Restore> redo();

    bool canUndo(const QString& text) const;
    bool canRedo() const;

    int count() const { return static_cast<int>(m_snaps.size()); }
    int current() const { return m_current; }
    const QString& snapshotText(int index) const { return m_snaps.at(index).text; }

private:
    struct Snapshot
    {
        QString text;
        int caretTaken = 0;
        int caretAtFirstKey = 0;
        bool keyNoted = false;
    };

    QList<Snapshot> m_snaps;
    int m_current = -1;
    bool m_afterUndo = false;
};

} // namespace corvane
