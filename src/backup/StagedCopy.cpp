#include "backup/StagedCopy.h"

#include "backup/FolderPaths.h"
#include "backup/SwapJournal.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cstring>
#include <vector>

namespace corvane {

namespace {

// Files up to this size are compared from memory; larger ones are read again from their source, chunk by chunk.
constexpr std::int64_t ChunkBytes = 1024 * 1024;

struct Buffers
{
    std::vector<char> data = std::vector<char>(ChunkBytes);
    std::vector<char> check = std::vector<char>(ChunkBytes);
};

Buffers& buffers()
{
    thread_local Buffers shared;
    return shared;
}

// Only the program's own working folders come here.
void removeTree(FileOps& ops, const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    bool ok = true;
    const QStringList names = ops.list(path, &ok, nullptr);
    for (const QString& name : names) {
        const QString entry = FolderPaths::withSlash(path) + name;
        if (ops.status(entry).type == EntryStatus::Type::Folder) {
            removeTree(ops, entry);
        } else {
            ops.removeFile(entry, nullptr);
        }
    }
    ops.removeFolder(FolderPaths::withoutSlash(path), nullptr);
}

std::optional<QByteArray> readWhole(FileOps& ops, const QString& path)
{
    std::unique_ptr<ReadFile> file = ops.openRead(path, nullptr);
    if (!file) {
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const std::int64_t got = file->read(buffer, sizeof buffer);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, qsizetype(got));
    }
}

// The folder itself, not a link to it: the working folders beside a link would lie on another disk.
QString resolvedFolder(const QString& folder)
{
    return FolderPaths::withSlash(FolderPaths::resolved(folder));
}

} // namespace

bool StagedCopy::cutShortIn(FileOps& ops, const QString& folder)
{
    return ops.status(SwapJournal::pathFor(resolvedFolder(folder))).exists();
}

StagedCopy::CutShort StagedCopy::putBackCutShort(FileOps& ops, const QString& folder)
{
    const QString target = resolvedFolder(folder);
    const QString journalPath = SwapJournal::pathFor(target);
    const EntryStatus status = ops.status(journalPath);
    if (!status.exists()) {
        return CutShort::None;
    }
    // A journal names a few dozen entries; anything much larger is no journal of ours.
    constexpr std::int64_t MaxJournalBytes = 64 * 1024;
    const std::optional<QByteArray> bytes = status.type == EntryStatus::Type::File && status.size <= MaxJournalBytes
        ? readWhole(ops, journalPath)
        : QByteArray();
    if (!bytes) {
        return CutShort::NotAllPutBack;
    }
    const std::optional<SwapJournal> journal = SwapJournal::decode(*bytes, target);
    if (!journal) {
        // A journal cut short while written: it goes to the disk before the first rename, so none was made.
        ops.removeFile(journalPath, nullptr);
        return CutShort::None;
    }
    bool complete = true;
    for (auto entry = journal->entries.crbegin(); entry != journal->entries.crend(); ++entry) {
        const QString current = target + entry->name;
        const QString old = journal->holding + entry->name;
        const QString incoming = journal->staging + entry->name;
        // While the copy still waits in the staging folder, what the target holds under its name did not come
        // from the swap (the start of the program may have made an empty folder or a default file there).
        const bool cameIn = !ops.status(incoming).exists() && ops.status(current).exists();
        if (entry->hadOld) {
            if (!ops.status(old).exists()) {
                continue; // never moved aside, or put back already
            }
            if (cameIn) {
                complete = ops.rename(current, incoming, nullptr) && complete;
            }
            complete = ops.rename(old, current, nullptr) && complete;
        } else if (cameIn) {
            complete = ops.rename(current, incoming, nullptr) && complete;
        }
    }
    if (!complete) {
        return CutShort::NotAllPutBack;
    }
    ops.syncFileSystem(target, nullptr);
    for (const QString& side : {journal->staging, journal->holding}) {
        // Only a real folder is emptied: a link in its place is not followed.
        if (ops.status(FolderPaths::withoutSlash(side)).type == EntryStatus::Type::Folder) {
            removeTree(ops, side);
        }
    }
    ops.removeFile(journalPath, nullptr);
    return CutShort::PutBack;
}

StagedCopy::StagedCopy(FileOps& ops, CopyPlan plan)
    : m_ops(ops)
    , m_plan(std::move(plan))
{
    m_plan.target = resolvedFolder(m_plan.target);
}

bool StagedCopy::surveyFolder(const QString& base, const QString& folder, Survey& survey, bool listFiles)
{
    const QString path = base + folder;
    const EntryStatus status = m_ops.status(path);
    if (!status.exists()) {
        return true;
    }
    if (status.type != EntryStatus::Type::Folder) {
        survey.refusal = QStringLiteral("%1 is not a folder.").arg(path);
        return false;
    }
    bool ok = true;
    QString error;
    const QStringList names = m_ops.list(path, &ok, &error);
    if (!ok) {
        survey.refusal = QStringLiteral("The folder %1 cannot be read: %2").arg(path, error);
        return false;
    }
    for (const QString& name : names) {
        const EntryStatus entry = m_ops.status(path + QLatin1Char('/') + name);
        if (entry.type != EntryStatus::Type::File) {
            survey.refusal = QStringLiteral("The folder %1 holds \"%2\", which is not a data file. Move it "
                                            "elsewhere and try again; nothing was changed.")
                                 .arg(path, name);
            return false;
        }
        if (listFiles) {
            survey.files.append({folder + QLatin1Char('/') + name, entry.size});
        }
    }
    if (listFiles) {
        ++survey.folders;
    }
    return true;
}

StagedCopy::Survey StagedCopy::survey()
{
    Survey survey;
    for (const QString& folder : m_plan.folders) {
        if (!surveyFolder(m_plan.source, folder, survey, true) || !surveyFolder(m_plan.target, folder, survey, false)) {
            return survey;
        }
    }
    if (m_plan.topLevel == CopyPlan::TopLevelFiles::None) {
        return survey;
    }
    bool ok = true;
    QString error;
    const QStringList names = m_ops.list(m_plan.source, &ok, &error);
    if (!ok) {
        survey.refusal = QStringLiteral("The folder %1 cannot be read: %2").arg(m_plan.source, error);
        return survey;
    }
    const QSet<QString> kindFolders(m_plan.folders.begin(), m_plan.folders.end());
    for (const QString& name : names) {
        const EntryStatus entry = m_ops.status(m_plan.source + name);
        if (m_plan.markerFiles.contains(name) || m_plan.skippedFiles.contains(name)
            || m_plan.keptFiles.contains(name)) {
            continue; // a mark is written fresh with the copy; the others are no data of the copy
        }
        if (!entry.exists()) {
            // Listed, yet not found under the name it was listed as: its name is not valid text, and a copy
            // could neither carry it nor leave it in a moved folder knowingly.
            survey.refusal = QStringLiteral("The folder %1 holds \"%2\", whose name is not valid text. Rename it or "
                                            "move it elsewhere and try again; nothing was changed.")
                                 .arg(m_plan.source, name);
            return survey;
        }
        if (entry.type == EntryStatus::Type::File) {
            survey.files.append({name, entry.size});
        } else if (!kindFolders.contains(name)) {
            survey.leftAlone.append(name);
        }
    }
    return survey;
}

std::uint64_t StagedCopy::clustersNeeded(const Survey& survey, std::uint64_t clusterBytes)
{
    std::uint64_t clusters = 1 + std::uint64_t(survey.folders);
    for (const SourceFile& file : survey.files) {
        clusters += (std::uint64_t(file.size) + clusterBytes - 1) / clusterBytes;
    }
    return clusters;
}

QString StagedCopy::makeSideFolder(const QString& purpose, QString& failure)
{
    // A hidden folder beside the target, on the same file system, so that the swap is a rename.
    const QString base = SwapJournal::sideFolderPrefix(m_plan.target, purpose);
    QString error;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString folder
            = base + QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        if (m_ops.makeFolder(folder, &error)) {
            return folder + QLatin1Char('/');
        }
    }
    failure = QStringLiteral("A working folder could not be made in %1: %2").arg(QFileInfo(base).path(), error);
    return {};
}

CopyResult StagedCopy::run(const Survey& survey, CopyProgress& progress)
{
    CopyResult result;
    m_staged.clear();
    progress.total = int(survey.files.size());
    progress.done = 0;
    if (!survey.refusal.isEmpty()) {
        result.failure = survey.refusal;
        return result;
    }
    if (putBackCutShort(m_ops, m_plan.target) == CutShort::NotAllPutBack) {
        result.failure = QStringLiteral("An earlier copy into %1 was cut short and cannot be put back; what it "
                                        "moved aside is in the hidden folders beside it.")
                             .arg(m_plan.target);
        return result;
    }
    m_staging = makeSideFolder(QStringLiteral("staging"), result.failure);
    if (m_staging.isEmpty()) {
        return result;
    }
    const auto fail = [&](CopyResult::Status status, const QString& failure) {
        removeTree(m_ops, m_staging);
        result.status = status;
        result.failure = failure;
        return result;
    };

    QString error;
    for (const QString& folder : m_plan.folders) {
        const bool inSource = m_ops.status(m_plan.source + folder).type == EntryStatus::Type::Folder;
        const bool keepEmpty = m_plan.keepEmptyFolders && m_ops.status(m_plan.target + folder).exists();
        if ((inSource || keepEmpty) && !m_ops.makeFolder(m_staging + folder, &error)) {
            return fail(CopyResult::Status::Failed,
                        QStringLiteral("The folder %1 could not be made: %2").arg(m_staging + folder, error));
        }
    }

    m_staged.reserve(survey.files.size());
    for (const SourceFile& file : survey.files) {
        if (progress.stopRequested) {
            return fail(CopyResult::Status::Stopped, {});
        }
        QString failure;
        bool stopped = false;
        if (!copyFile(file, progress, failure, stopped)) {
            return fail(stopped ? CopyResult::Status::Stopped : CopyResult::Status::Failed, failure);
        }
        m_staged.append(file.relative);
        ++progress.done;
    }
    for (const QString& marker : m_plan.markerFiles) {
        std::unique_ptr<WriteFile> file = m_ops.createNew(m_staging + marker, &error);
        if (!file || !file->finish()) {
            return fail(CopyResult::Status::Failed,
                        QStringLiteral("The file %1 could not be written: %2")
                            .arg(m_plan.target + marker, file ? file->error() : error));
        }
    }
    // Whatever the disk could not take shows up here at the latest.
    if (!m_ops.syncFileSystem(m_staging, &error)) {
        return fail(CopyResult::Status::Failed,
                    QStringLiteral("The copy in %1 could not be written to the disk: %2").arg(m_staging, error));
    }

    progress.committing = true;
    QString failure;
    if (!swapIntoPlace(survey, failure)) {
        return fail(CopyResult::Status::Failed, failure);
    }
    removeTree(m_ops, m_holding);
    removeTree(m_ops, m_staging);
    result.status = CopyResult::Status::Done;
    result.copied = m_staged;
    return result;
}

bool StagedCopy::copyFile(const SourceFile& file, CopyProgress& progress, QString& failure, bool& stopped)
{
    const QString from = m_plan.source + file.relative;
    const QString to = m_staging + file.relative;
    QString error;
    std::unique_ptr<ReadFile> in = m_ops.openRead(from, &error);
    if (!in) {
        failure = QStringLiteral("The file %1 cannot be read: %2").arg(from, error);
        return false;
    }
    std::unique_ptr<WriteFile> out = m_ops.createNew(to, &error);
    if (!out) {
        failure = QStringLiteral("The copy of %1 cannot be made in %2: %3").arg(from, m_staging, error);
        return false;
    }
    const auto cannotWrite = [&] {
        failure = QStringLiteral("The copy of %1 cannot be written: %2").arg(from, out->error());
        return false;
    };
    Buffers& buffer = buffers();
    std::int64_t total = 0;
    for (;;) {
        if (progress.stopRequested) {
            stopped = true;
            return false;
        }
        const std::int64_t got = in->read(buffer.data.data(), ChunkBytes);
        if (got < 0) {
            failure = QStringLiteral("The file %1 cannot be read: %2").arg(from, in->error());
            return false;
        }
        if (got == 0) {
            break;
        }
        if (!out->write(buffer.data.data(), got)) {
            return cannotWrite();
        }
        total += got;
    }

    // The proof: the file system gives back the copy at its full size, and every byte of it equals the source.
    // A file that fitted in one chunk is still in memory; a larger one is read again through its open source.
    const auto mismatch = [&] {
        failure = QStringLiteral("The copy of %1 does not match the original.").arg(from);
        return false;
    };
    if (out->size() != total) {
        return out->size() < 0 ? cannotWrite() : mismatch();
    }
    const bool inMemory = total <= ChunkBytes;
    for (std::int64_t offset = 0; offset < total; offset += ChunkBytes) {
        const std::int64_t length = std::min(ChunkBytes, total - offset);
        if (!inMemory && in->readAt(buffer.data.data(), length, offset) != length) {
            return mismatch();
        }
        const std::int64_t back = out->readBack(buffer.check.data(), length, offset);
        if (back < 0) {
            return cannotWrite();
        }
        if (back != length || std::memcmp(buffer.data.data(), buffer.check.data(), size_t(length)) != 0) {
            return mismatch();
        }
    }
    if (!out->finish()) {
        return cannotWrite();
    }
    return true;
}

bool StagedCopy::swapIntoPlace(const Survey& survey, QString& failure)
{
    m_holding = makeSideFolder(QStringLiteral("old"), failure);
    if (m_holding.isEmpty()) {
        return false;
    }
    // The entries whose target version gives way to the copy: the kind's folders, the copied files directly
    // in the folder, the markers and, when asked, every other file directly in the target.
    QStringList entries = m_plan.folders;
    QSet<QString> seen(entries.begin(), entries.end());
    const auto add = [&](const QString& name) {
        if (!seen.contains(name)) {
            seen.insert(name);
            entries.append(name);
        }
    };
    for (const SourceFile& file : survey.files) {
        if (!file.relative.contains(QLatin1Char('/'))) {
            add(file.relative);
        }
    }
    for (const QString& marker : m_plan.markerFiles) {
        add(marker);
    }
    if (m_plan.topLevel == CopyPlan::TopLevelFiles::ReplaceAll) {
        bool ok = true;
        QString error;
        const QStringList names = m_ops.list(m_plan.target, &ok, &error);
        if (!ok) {
            failure = QStringLiteral("The folder %1 cannot be read: %2").arg(m_plan.target, error);
            removeTree(m_ops, m_holding);
            return false;
        }
        for (const QString& name : names) {
            if (m_ops.status(m_plan.target + name).type == EntryStatus::Type::File
                && !m_plan.keptFiles.contains(name)) {
                add(name);
            }
        }
    }

    // The journal reaches the disk before the first rename: whatever ends the program from here on, the
    // next start or the next copy into the target puts it back.
    SwapJournal onDisk {m_staging, m_holding, {}};
    for (const QString& entry : entries) {
        onDisk.entries.append({entry, m_ops.status(m_plan.target + entry).exists()});
    }
    const QString journalPath = SwapJournal::pathFor(m_plan.target);
    QString error;
    if (!writeJournal(journalPath, onDisk.encode(), error)) {
        failure = QStringLiteral("The file %1 could not be written: %2").arg(journalPath, error);
        removeTree(m_ops, m_holding);
        return false;
    }

    QList<Rename> journal;
    for (const QString& entry : entries) {
        const QString current = m_plan.target + entry;
        const QString incoming = m_staging + entry;
        for (const Rename& step : {Rename {current, m_holding + entry}, Rename {incoming, current}}) {
            if (!m_ops.status(step.from).exists()) {
                continue;
            }
            if (!m_ops.rename(step.from, step.to, &error)) {
                failure = step.from == current
                    ? QStringLiteral("The old %1 could not be moved aside into %2: %3").arg(current, m_holding, error)
                    : QStringLiteral("The verified copy of %1 could not be moved into %2: %3")
                          .arg(entry, m_plan.target, error);
                if (!undo(journal)) {
                    failure += QStringLiteral("\nThe old data could not all be put back; what is missing is in %1")
                                   .arg(m_holding);
                    // The journal stays, and the staging folder with it: the next attempt tries again.
                    m_holding.clear();
                    m_staging.clear();
                    return false;
                }
                m_ops.removeFile(journalPath, nullptr);
                return false;
            }
            journal.append(step);
        }
    }
    m_ops.syncFileSystem(m_plan.target, nullptr);
    m_ops.removeFile(journalPath, nullptr);
    return true;
}

bool StagedCopy::writeJournal(const QString& path, const QByteArray& bytes, QString& error)
{
    std::unique_ptr<WriteFile> file = m_ops.createNew(path, &error);
    if (!file) {
        return false;
    }
    if (!file->write(bytes.constData(), bytes.size()) || !file->finish()) {
        error = file->error();
        m_ops.removeFile(path, nullptr);
        return false;
    }
    // The whole file system the target is on, the journal with it.
    return m_ops.syncFileSystem(m_plan.target, &error);
}

bool StagedCopy::undo(const QList<Rename>& journal)
{
    bool complete = true;
    for (auto step = journal.crbegin(); step != journal.crend(); ++step) {
        complete = m_ops.rename(step->to, step->from, nullptr) && complete;
    }
    if (complete) {
        removeTree(m_ops, m_holding);
    }
    return complete;
}

QStringList StagedCopy::removeCopiedFromSource(const QStringList& copied, CopyProgress& progress)
{
    QStringList stayed;
    for (const QString& relative : copied) {
        QString error;
        if (!m_ops.removeFile(m_plan.source + relative, &error)) {
            stayed.append(relative);
        }
        ++progress.done;
    }
    for (const QString& folder : m_plan.folders) {
        const QString path = m_plan.source + folder;
        if (m_ops.status(path).exists() && !m_ops.removeFolder(path, nullptr)) {
            stayed.append(folder);
        }
    }
    return stayed;
}

} // namespace corvane
