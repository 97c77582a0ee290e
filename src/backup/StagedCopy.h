#pragma once

#include "backup/FileOps.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

namespace corvane {

// What one copy covers. Folders end in "/".
struct CopyPlan
{
    enum class TopLevelFiles {
        None, // the files directly in the target stay as they are
        Replace, // the source's files replace those of the same name; the others stay
        ReplaceAll, // the target keeps only the source's files
    };

    QString source;
    QString target;
    // Folders directly in the source whose whole content replaces the target's folder of the same name.
    QStringList folders;
    // When the source lacks one of the folders: true leaves the target's folder there, empty; false removes it.
    bool keepEmptyFolders = false;
    TopLevelFiles topLevel = TopLevelFiles::None;
    // Empty files added to the target with the copy (the mark of a complete backup).
    QStringList markerFiles;
    // Files directly in the source that are never copied (a backup's mark is no data of its own).
    QStringList skippedFiles;
    // Files directly in the target that belong to the folder, not to the data in it: never replaced or removed,
    // and never carried from the source.
    QStringList keptFiles;
};

// Shared between the thread that copies and the window that shows it.
struct CopyProgress
{
    std::atomic<int> done {0};
    std::atomic<int> total {0};
    std::atomic<bool> stopRequested {false};
    // Set once the copy is verified and is being put in place; a stop is no longer possible.
    std::atomic<bool> committing {false};
};

struct CopyResult
{
    enum class Status { Done, Failed, Stopped };
    Status status = Status::Failed;
    // What failed, in words for the user.
    QString failure;
    // The files copied, relative to the source, for removing them from the source after a move.
    QStringList copied;

    bool done() const { return status == Status::Done; }
};

// Copies into a staging folder beside the target, proves that the file system holds every file at its size and
// byte for byte as its source, and only then swaps the copy into place; the target's old entries go only once the new
// ones are in. A failure or a stop at any step leaves the target exactly as it was, and the source is never written to.
class StagedCopy
{
public:
    struct SourceFile
    {
        QString relative;
        std::int64_t size = 0;
    };

    struct Survey
    {
        QList<SourceFile> files;
        int folders = 0;
        // Entries directly in the source that no kind covers (other folders, links): never copied, never removed.
        QStringList leftAlone;
        // Set when a folder to be copied or replaced holds something other than plain files.
        QString refusal;
    };

    // What a swap into a target that the end of the program cut short left behind, once handled.
    enum class CutShort {
        None, // no swap was cut short there
        PutBack, // the target is as it was before that swap
        NotAllPutBack, // some renames failed; the journal stays, so the next attempt tries again
    };

    StagedCopy(FileOps& ops, CopyPlan plan);

    // Puts a target back as it was before a swap into it that was cut short, by its journal. Runs before
    // every copy into the target, and at start for the data folder.
    static CutShort putBackCutShort(FileOps& ops, const QString& target);
    // A swap into the folder was cut short and is not put back yet: the folder holds part of two copies.
    static bool cutShortIn(FileOps& ops, const QString& folder);

    // Lists what would be copied. Runs before any question about the target is asked.
    Survey survey();
    // Clusters the copy needs on a file system with clusters of the given size, one per folder besides.
    static std::uint64_t clustersNeeded(const Survey& survey, std::uint64_t clusterBytes);
    // Copies what survey() listed, verifies and swaps. Progress counts the files copied and proven.
    CopyResult run(const Survey& survey, CopyProgress& progress);

    // After a move: deletes from the source the files that were copied, then the folders that are empty.
    // Returns what stayed.
    QStringList removeCopiedFromSource(const QStringList& copied, CopyProgress& progress);

private:
    struct Rename
    {
        QString from;
        QString to;
    };

    bool surveyFolder(const QString& base, const QString& folder, Survey& survey, bool listFiles);
    // Empty, with the reason in failure, when no working folder can be made.
    QString makeSideFolder(const QString& purpose, QString& failure);
    bool copyFile(const SourceFile& file, CopyProgress& progress, QString& failure, bool& stopped);
    bool swapIntoPlace(const Survey& survey, QString& failure);
    bool undo(const QList<Rename>& journal);
    bool writeJournal(const QString& path, const QByteArray& bytes, QString& error);

    FileOps& m_ops;
    CopyPlan m_plan;
    QString m_staging;
    QString m_holding;
    QStringList m_staged;
};

} // namespace corvane
