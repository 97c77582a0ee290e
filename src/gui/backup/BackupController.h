#pragma once

#include "backup/BackupOperations.h"
#include "backup/FileOps.h"
#include "foundation/DataFolderGate.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace corvane {

struct AppContext;
class BackupForm;
class ClipboardWatcher;
class DataFolderWriters;
class EncryptionSession;

// The " Backup and Restore" window's controller: chooses the folder, asks the questions, runs each copy off
// the event loop's thread with its progress and Stop, and afterwards lets the program reload on the data
// now in place.
class BackupController : public QObject, private BackupQuestions, private CopyRunner
{
    Q_OBJECT

public:
    struct Hooks
    {
        // Rebuilds the program on the data folder that Data.dir names now.
        std::function<void()> reload;
        // The system's folder browser; empty when cancelled.
        std::function<QString(QWidget* parent)> pickFolder;
        // The file system the copies go through; the real one when not given.
        FileOps* fileOps = nullptr;
    };

    // encryption: logged off before a restore; watcher: capturing waits while the window is open; gate: held
    // from an operation's start until the program has reloaded on its result.
    BackupController(AppContext& context,
                     EncryptionSession& encryption,
                     ClipboardWatcher& watcher,
                     QWidget& window,
                     DataFolderWriters& writers,
                     DataFolderGate& gate,
                     Hooks hooks);
    ~BackupController() override;

    // Start-up: a restore into the data folder that the end of the program cut short is put back and the
    // user told; true when something was put back.
    static bool putBackCutShortRestore(AppContext& context);

    // Opens the window modally; returns when it closes.
    void open();
    // The window while it is open (for whoever drives it from outside).
    BackupForm* form() const;

private:
    // The folder of Backup.fdr, ending in "/"; empty when there is none.
    QString lastFolder() const;
    void chooseFolder(const QString& folder);
    void onTypedFolder(const QString& text);
    void runOperation(int operation);

    // BackupQuestions
    std::optional<BackupKind> askKind(const QString& caption) override;
    bool askOverwrite(const QString& first, const QString& second) override;
    bool askUnknownSpace() override;
    void warn(const QString& text) override;
    // CopyRunner
    CopyResult run(const QString& message, const std::function<CopyResult(CopyProgress&)>& job) override;

    AppContext& m_context;
    EncryptionSession& m_encryption;
    ClipboardWatcher& m_watcher;
    QWidget& m_window;
    DataFolderWriters& m_writers;
    DataFolderGate& m_gate;
    Hooks m_hooks;
    PosixFileOps m_realFiles;
    QPointer<BackupForm> m_form;
    QString m_chosen;
    OperationOutcome m_outcome;
    // An operation that replaced or moved the data keeps the folder until the reload has taken over.
    DataFolderGate::Hold m_hold;
};

} // namespace corvane
