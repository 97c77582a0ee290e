/*
 * Carries out backup, restore, move and the switch to another data folder. The copying operations
 * run their checks in a fixed order: nesting, access, the StagedCopy survey, free space, then the
 * overwrite question. They warn or ask through BackupQuestions and return a default Cancelled
 * outcome at the first stop; only after that does CopyRunner run the staged copy. After a
 * successful copy the backup folder is recorded in Backup.fdr, and for restore, move and use the
 * DataDir file in the default folder is rewritten. The returned outcome tells the caller whether
 * to reload and from where.
 */
#include "backup/BackupOperations.h"

#include "backup/FileOps.h"
#include "backup/FolderPaths.h"
#include "foundation/AnsiText.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"

namespace corvane {

namespace {

// move takes precedence over backup; with both false the word is restore.
QString verbWord(bool backup, bool move)
{
    return move ? QStringLiteral("move") : backup ? QStringLiteral("backup") : QStringLiteral("restore");
}

const QString NoWriteAccess = QStringLiteral("You do not have write access to this folder.");
const QString ReplacedByCurrent
    = QStringLiteral("If you continue, they will be erased and replaced by the files in the current data folder.");

} // namespace

BackupOperations::BackupOperations(FileOps& ops,
                                   DataFiles& files,
                                   BackupQuestions& questions,
                                   CopyRunner& runner,
                                   BackupSetup setup)
    : m_ops(ops)
    , m_files(files)
    , m_questions(questions)
    , m_runner(runner)
    , m_setup(std::move(setup))
{ }

CopyPlan BackupOperations::plan(BackupKind kind, const QString& source, const QString& target, bool backup) const
{
    // Example: restoring ThisSheet with sheet 3 copies only Group3, keeps that folder even when
    // the source lacks it, and leaves the top-level files untouched.
    CopyPlan plan;
    plan.source = FolderPaths::withSlash(source);
    plan.target = FolderPaths::withSlash(target);
    plan.folders = backupFolders(kind, m_setup.currentSheet);
    plan.keepEmptyFolders = keepsEmptyFolder(kind);
    // The redirection belongs to the default folder, whatever data a copy puts there or takes from it.
    plan.keptFiles = {DataFolderNames::DataDir};
    // A full backup leaves the FullDone marker in the target, which backup() later checks before
    // offering a choice of kind. A full restore or a move skips that file, so it is not copied
    // into the destination.
    if (kind == BackupKind::AllData) {
        plan.topLevel = CopyPlan::TopLevelFiles::ReplaceAll;
        if (backup) {
            plan.markerFiles = {BackupFileNames::FullDone};
        } else {
            plan.skippedFiles = {BackupFileNames::FullDone};
        }
    } else {
        // A backup of one part still carries the settings; a restore of one part leaves them alone.
        plan.topLevel = backup ? CopyPlan::TopLevelFiles::Replace : CopyPlan::TopLevelFiles::None;
    }
    return plan;
}

bool BackupOperations::holdsFiles(const QString& folder, const QStringList& folders)
{
    // Looks in the folder itself and in each named subfolder, one level deep; the DataDir file
    // does not count as data. Example: "/b" with Group20 and Group21 looks in /b/, /b/Group20/ and
    // /b/Group21/.
    const QString base = FolderPaths::withSlash(folder);
    QStringList places {base};
    for (const QString& name : folders) {
        places.append(base + name + QLatin1Char('/'));
    }
    for (const QString& place : places) {
        bool ok = true;
        for (const QString& name : m_ops.list(place, &ok, nullptr)) {
            if (m_ops.status(place + name).type == EntryStatus::Type::File && name != DataFolderNames::DataDir) {
                return true;
            }
        }
    }
    return false;
}

bool BackupOperations::refuseNested(const QString& folder)
{
    // Both directions are tested, so a folder inside the data folder and one that contains it are
    // refused alike.
    if (FolderPaths::within(folder, m_setup.dataFolder) || FolderPaths::within(m_setup.dataFolder, folder)) {
        m_questions.warn(QStringLiteral("The folder %1 is the data folder, lies inside it or holds it. "
                                        "Please choose another folder.")
                             .arg(folder));
        return true;
    }
    return false;
}

bool BackupOperations::enoughSpace(const StagedCopy::Survey& survey, const QString& target, Verb verb)
{
    // Free space is read from the deepest part of the target path that exists, since the target
    // itself may not exist yet; when it cannot be read, the user decides.
    const std::optional<FreeSpace> space = m_ops.freeSpace(FolderPaths::deepestExisting(target));
    if (!space) {
        return m_questions.askUnknownSpace();
    }
    // The old data stays until its replacement is proven, so the copy needs its whole size free.
    const std::uint64_t needed = StagedCopy::clustersNeeded(survey, space->clusterBytes);
    // Requires one spare cluster beyond the need. With 4096-byte clusters and 40960 bytes free
    // there are 10 clusters, so a need of 10 is refused and a need of 9 passes.
    if (space->freeBytes / space->clusterBytes < needed + 1) {
        m_questions.warn(
            QStringLiteral("Insufficient disk space for %1.").arg(verbWord(verb == Verb::Backup, verb == Verb::Move)));
        return false;
    }
    return true;
}

void BackupOperations::saveBackupFolder(const QString& folder)
{
    // Stored in the current data folder, without the trailing slash and in the ANSI encoding.
    m_files.write(m_setup.dataFolder + BackupFileNames::BackupFolder, encodeAnsi(FolderPaths::withoutSlash(folder)));
}

OperationOutcome BackupOperations::failed(const CopyResult& result)
{
    OperationOutcome outcome;
    // A stopped run is reported as cancelled; any other unfinished run is reported as failed with
    // the copy's own reason.
    if (result.status == CopyResult::Status::Stopped) {
        outcome.status = OperationOutcome::Status::Cancelled;
        outcome.message = QStringLiteral("Stopped. Nothing was changed.");
    } else {
        outcome.status = OperationOutcome::Status::Failed;
        outcome.message = result.failure + QStringLiteral("\n\nNothing was changed.");
    }
    return outcome;
}

void BackupOperations::rewriteDataDir(DataFiles& files, const QString& defaultDataFolder, const QString& folder)
{
    const QString dataDir = defaultDataFolder + DataFolderNames::DataDir;
    // Pointing back at the default folder removes the redirection rather than writing the
    // default's own path.
    if (FolderPaths::same(folder, defaultDataFolder)) {
        files.remove(dataDir);
    } else {
        // Written in one step: the redirection is never absent while the data is elsewhere.
        files.write(dataDir, encodeAnsi(FolderPaths::withSlash(folder)));
    }
}

OperationOutcome BackupOperations::backup(const QString& folder)
{
    const QString target = FolderPaths::withSlash(folder);
    BackupKind kind = BackupKind::AllData;
    // The kind is asked only when the target already holds a full backup's FullDone file;
    // otherwise everything is backed up.
    if (m_ops.status(target + BackupFileNames::FullDone).type == EntryStatus::Type::File) {
        const std::optional<BackupKind> chosen = m_questions.askKind(QStringLiteral("Backup What?"));
        if (!chosen) {
            return {};
        }
        kind = *chosen;
    }
    if (refuseNested(target)) {
        return {};
    }
    // Any access answer other than 'F' is treated as no write access.
    if (FolderPaths::testFolderAccess(m_ops, target) != QLatin1Char('F')) {
        m_questions.warn(NoWriteAccess);
        return {};
    }
    StagedCopy copy(m_ops, plan(kind, m_setup.dataFolder, target, true));
    const StagedCopy::Survey survey = copy.survey();
    if (!survey.refusal.isEmpty()) {
        m_questions.warn(survey.refusal);
        return {};
    }
    if (!enoughSpace(survey, target, Verb::Backup)) {
        return {};
    }
    // The overwrite question covers only the top level and the folders this kind copies.
    if (holdsFiles(target, backupFolders(kind, m_setup.currentSheet))
        && !m_questions.askOverwrite(QStringLiteral("The backup folder already contains data files !"),
                                     ReplacedByCurrent)) {
        return {};
    }
    const CopyResult result = m_runner.run(QStringLiteral("Please wait .... Backing up files."),
                                           [&](CopyProgress& progress) { return copy.run(survey, progress); });
    if (!result.done()) {
        return failed(result);
    }
    // Only a finished copy updates the remembered backup folder.
    saveBackupFolder(target);
    OperationOutcome outcome;
    outcome.status = OperationOutcome::Status::Done;
    outcome.message = QStringLiteral("Backup Complete !");
    return outcome;
}

OperationOutcome BackupOperations::restore(const QString& folder)
{
    const QString source = FolderPaths::withSlash(folder);
    // Unlike backup, restore always asks for the kind.
    const std::optional<BackupKind> chosen = m_questions.askKind(QStringLiteral("Restore What?"));
    if (!chosen) {
        return {};
    }
    const BackupKind kind = *chosen;
    if (refuseNested(source)) {
        return {};
    }
    // A source whose backup was interrupted is refused before any survey.
    if (StagedCopy::cutShortIn(m_ops, source)) {
        m_questions.warn(QStringLiteral("A backup into %1 was cut short, so the folder holds only part of it. "
                                        "Please back up into it again, or choose another folder; nothing was changed.")
                             .arg(source));
        return {};
    }
    StagedCopy copy(m_ops, plan(kind, source, m_setup.dataFolder, false));
    const StagedCopy::Survey survey = copy.survey();
    if (!survey.refusal.isEmpty()) {
        m_questions.warn(survey.refusal);
        return {};
    }
    if (survey.files.isEmpty()) {
        m_questions.warn(QStringLiteral("The selected folder is empty."));
        return {};
    }
    // Read access is probed on the first surveyed file, and only an 'X' answer refuses.
    if (FolderPaths::testFolderAccess(m_ops, source + survey.files.first().relative) == QLatin1Char('X')) {
        m_questions.warn(QStringLiteral("You do not have read access to this folder."));
        return {};
    }
    if (!enoughSpace(survey, m_setup.dataFolder, Verb::Restore)) {
        return {};
    }
    if (holdsFiles(m_setup.dataFolder, backupFolders(kind, m_setup.currentSheet))
        && !m_questions.askOverwrite(
            QStringLiteral("The current folder already contains data files !"),
            QStringLiteral("If you continue, they will be erased and replaced by the files in the backup folder.\""))) {
        return {};
    }
    const CopyResult result = m_runner.run(QStringLiteral("Please wait .... Restoring files."),
                                           [&](CopyProgress& progress) { return copy.run(survey, progress); });
    if (!result.done()) {
        return failed(result);
    }
    // Restates the redirection for the data folder in use after the copy: it is removed when that
    // folder is the default and written otherwise.
    rewriteDataDir(m_files, m_setup.defaultDataFolder, m_setup.dataFolder);
    saveBackupFolder(source);
    OperationOutcome outcome;
    outcome.status = OperationOutcome::Status::Done;
    outcome.message = QStringLiteral("Restore Complete !");
    outcome.reload = true;
    outcome.dataFolder = m_setup.dataFolder;
    // Only a full restore replaces the keys; a full or planner restore needs the planner reopened.
    outcome.dropKeys = kind == BackupKind::AllData;
    outcome.reopenPlanner = kind == BackupKind::AllData || kind == BackupKind::YearPlanner;
    return outcome;
}

OperationOutcome BackupOperations::move(const QString& folder)
{
    const QString target = FolderPaths::withSlash(folder);
    if (refuseNested(target)) {
        return {};
    }
    if (FolderPaths::testFolderAccess(m_ops, target) != QLatin1Char('F')) {
        m_questions.warn(NoWriteAccess);
        return {};
    }
    // A move copies everything with the restore-style plan, so the FullDone marker is not carried
    // to the new folder.
    StagedCopy copy(m_ops, plan(BackupKind::AllData, m_setup.dataFolder, target, false));
    const StagedCopy::Survey survey = copy.survey();
    if (!survey.refusal.isEmpty()) {
        m_questions.warn(survey.refusal);
        return {};
    }
    if (!enoughSpace(survey, target, Verb::Move)) {
        return {};
    }
    if (holdsFiles(target, backupFolders(BackupKind::AllData, m_setup.currentSheet))
        && !m_questions.askOverwrite(QStringLiteral("The new folder already contains data files !"),
                                     ReplacedByCurrent)) {
        return {};
    }
    const QString message = QStringLiteral("Please wait .... Moving files.");
    const CopyResult result = m_runner.run(message, [&](CopyProgress& progress) { return copy.run(survey, progress); });
    if (!result.done()) {
        return failed(result);
    }
    // The program turns to the new folder before the old one is emptied: a failure in between leaves two
    // whole copies, never none.
    rewriteDataDir(m_files, m_setup.defaultDataFolder, target);
    QStringList stayed;
    // The second run only deletes what the first one copied; its result is ignored, and names that
    // could not be removed come back in stayed.
    m_runner.run(message, [&](CopyProgress& progress) {
        progress.total = int(result.copied.size());
        progress.done = 0;
        progress.committing = true;
        stayed = copy.removeCopiedFromSource(result.copied, progress);
        CopyResult removal;
        removal.status = CopyResult::Status::Done;
        return removal;
    });
    OperationOutcome outcome;
    outcome.status = OperationOutcome::Status::Done;
    outcome.message = QStringLiteral("Move Complete !");
    for (const QString& name : survey.leftAlone) {
        // The cell buffers belong to the default folder and stay there by design.
        if (name != QLatin1String("Group100") && name != QLatin1String("Group101")) {
            stayed.append(name);
        }
    }
    // Items left behind extend the completion message with a list of what stays in the old folder.
    if (!stayed.isEmpty()) {
        outcome.message += QStringLiteral("\n\nThese items could not be removed or are not data files of the "
                                          "program; they stay in %1: %2")
                               .arg(m_setup.dataFolder, stayed.join(QStringLiteral(", ")));
    }
    outcome.reload = true;
    outcome.dataFolder = target;
    outcome.reopenPlanner = true;
    return outcome;
}

OperationOutcome BackupOperations::useFolder(const QString& folder)
{
    const QString target = FolderPaths::withSlash(folder);
    // Switching to the folder already in use is a silent cancel.
    if (FolderPaths::same(target, m_setup.dataFolder)) {
        return {};
    }
    if (FolderPaths::testFolderAccess(m_ops, target) != QLatin1Char('F')) {
        m_questions.warn(NoWriteAccess);
        return {};
    }
    // No files are copied: the target is used as it stands once it is writable.
    rewriteDataDir(m_files, m_setup.defaultDataFolder, target);
    OperationOutcome outcome;
    outcome.status = OperationOutcome::Status::Done;
    outcome.reload = true;
    outcome.dataFolder = target;
    outcome.reopenPlanner = true;
    return outcome;
}

} // namespace corvane
