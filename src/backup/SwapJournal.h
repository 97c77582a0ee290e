#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// What a staged copy is about to rename into its target, written beside the target before the first rename
// and removed after the last. When the program dies in between, the journal is what puts the target back.
struct SwapJournal
{
    struct Entry
    {
        QString name;
        // The target held this entry before the swap, so the swap moved it into the holding folder.
        bool hadOld = false;
    };

    // Both side folders end in "/".
    QString staging;
    QString holding;
    QList<Entry> entries;

    // The journal of a target folder (which ends in "/", links resolved): a hidden file beside it, or inside it
    // when a drive is mounted there.
    static QString pathFor(const QString& target);
    // The hidden side folders of a target begin with this, in the same place; the rest of the name is random.
    static QString sideFolderPrefix(const QString& target, const QString& purpose);

    QByteArray encode() const;
    // Nothing when the bytes are no journal of this target: side folders other than the target's own, or
    // entry names that are not plain names of the folder.
    static std::optional<SwapJournal> decode(const QByteArray& bytes, const QString& target);
};

} // namespace corvane
