#pragma once

#include "backup/BackupKind.h"
#include "backup/StagedCopy.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class DataFiles;
class FileOps;

// The questions and messages of the backup window, asked by the operations at their steps.
class BackupQuestions
{
public:
    virtual ~BackupQuestions() = default;
    // "Backup What?" or "Restore What?"; nothing when cancelled.
    virtual std::optional<BackupKind> askKind(const QString& caption) = 0;
    // The "File Overwrite" question with its two lines; true to continue.
    virtual bool askOverwrite(const QString& first, const QString& second) = 0;
    // The free space of the target cannot be read: true to go on anyway.
    virtual bool askUnknownSpace() = 0;
    virtual void warn(const QString& text) = 0;
};

// Runs one long copy step with its progress message; the window runs it off its own thread.
class CopyRunner
{
public:
    virtual ~CopyRunner() = default;
    virtual CopyResult run(const QString& message, const std::function<CopyResult(CopyProgress&)>& job) = 0;
};

struct BackupSetup
{
    QString dataFolder; // ends in "/"
    QString defaultDataFolder; // ends in "/"
    int currentSheet = 0;
};

struct OperationOutcome
{
    enum class Status { Done, Failed, Cancelled };
    Status status = Status::Cancelled;
    // The end message: "Backup Complete !" and its kin, or what failed.
    QString message;
    // The data in use was replaced or moved: the program reloads from dataFolder.
    bool reload = false;
    // The keys were replaced with the data: whoever is logged on is logged off.
    bool dropKeys = false;
    bool reopenPlanner = false;
    QString dataFolder;

    bool done() const { return status == Status::Done; }
};

// Backup, restore, move and the switch to another data folder. Nothing here is removed before its copy
// is proven, and a failure leaves both folders as they were.
class BackupOperations
{
public:
    BackupOperations(FileOps& ops, DataFiles& files, BackupQuestions& questions, CopyRunner& runner, BackupSetup setup);

    OperationOutcome backup(const QString& folder);
    OperationOutcome restore(const QString& folder);
    OperationOutcome move(const QString& folder);
    OperationOutcome useFolder(const QString& folder);

    // Data.dir in the default folder names folder, or is gone when folder is the default.
    static void rewriteDataDir(DataFiles& files, const QString& defaultDataFolder, const QString& folder);
    // True when a file lies directly in folder or in one of the given folders in it.
    bool holdsFiles(const QString& folder, const QStringList& folders);

private:
    enum class Verb { Backup, Restore, Move };

    CopyPlan plan(BackupKind kind, const QString& source, const QString& target, bool backup) const;
    // Refuses a folder that is the data folder, lies inside it or holds it.
    bool refuseNested(const QString& folder);
    bool enoughSpace(const StagedCopy::Survey& survey, const QString& target, Verb verb);
    void saveBackupFolder(const QString& folder);
    OperationOutcome failed(const CopyResult& result);

    FileOps& m_ops;
    DataFiles& m_files;
    BackupQuestions& m_questions;
    CopyRunner& m_runner;
    BackupSetup m_setup;
};

} // namespace corvane
