/*
 * Runs the data-folder form. It saves the current settings, pauses clipboard capture and lets the
 * user pick a target folder. It then starts a move, switch, backup or restore through
 * BackupOperations, and reloads the program when the result asks for it. Before each operation it
 * holds the data-folder gate and releases every writer. A failed operation resumes the writers at
 * once, and one that reloads keeps the gate until the form has closed. The controller also answers
 * BackupOperations with its own dialogs, and runs copy jobs on a worker thread while the form
 * keeps answering.
 */
#include "gui/backup/BackupController.h"

#include "backup/BackupFolderChoice.h"
#include "backup/DataFolderWriters.h"
#include "backup/FolderPaths.h"
#include "backup/StagedCopy.h"
#include "capture/CapturePause.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/DataFiles.h"
#include "foundation/Settings.h"
#include "foundation/UserMessages.h"
#include "gui/backup/BackupForm.h"
#include "gui/common/AppFormStyle.h"
#include "gui/shell/SmallForms.h"
#include "platform/ShellPort.h"
#include "safety/EncryptionSession.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

namespace corvane {

namespace {

constexpr int ProgressTickMs = 100;

// How a refused writer names the operation.
QString operationName(BackupForm::Operation operation)
{
    switch (operation) {
    case BackupForm::Operation::Move:
        return QStringLiteral("a move of the data folder");
    case BackupForm::Operation::Use:
        return QStringLiteral("a switch to another data folder");
    case BackupForm::Operation::Backup:
        return QStringLiteral("a backup");
    case BackupForm::Operation::Restore:
        return QStringLiteral("a restore");
    }
    return {};
}

} // namespace

BackupController::BackupController(AppContext& context,
                                   EncryptionSession& encryption,
                                   ClipboardWatcher& watcher,
                                   QWidget& window,
                                   DataFolderWriters& writers,
                                   DataFolderGate& gate,
                                   Hooks hooks)
    : m_context(context)
    , m_encryption(encryption)
    , m_watcher(watcher)
    , m_window(window)
    , m_writers(writers)
    , m_gate(gate)
    , m_hooks(std::move(hooks))
{ }

BackupController::~BackupController() = default;

BackupForm* BackupController::form() const
{
    return m_form;
}

// This needs only the context, so it can run during start-up. Both put-back outcomes return true,
// because the folder's files changed and the settings must be read again.
bool BackupController::putBackCutShortRestore(AppContext& context)
{
    PosixFileOps files;
    const QString folder = QDir::toNativeSeparators(context.dataFolder);
    switch (StagedCopy::putBackCutShort(files, context.dataFolder)) {
    case StagedCopy::CutShort::None:
        return false;
    case StagedCopy::CutShort::PutBack:
        context.services.messages.warning(
            QStringLiteral("A restore into %1 was cut short when the program ended. The data folder has been put "
                           "back as it was before that restore.")
                .arg(folder));
        return true;
    case StagedCopy::CutShort::NotAllPutBack:
        context.services.messages.warning(
            QStringLiteral("A restore into %1 was cut short when the program ended, and not all of the data folder "
                           "could be put back. What is missing is in the hidden folders beside it; the program "
                           "tries again at its next start.")
                .arg(folder));
        return true;
    }
    return false;
}

void BackupController::open()
{
    // Options and the current view are written to disk first, so the operation carries the live
    // state. The capture pause lasts until open returns.
    Settings settings(m_context.services.files, m_context.dataFolder);
    settings.saveOptions(m_context.options);
    settings.saveView(m_context.currentView(), m_context.view, m_context.cellNumbers);
    const CapturePause capturePause(m_watcher);

    BackupForm form(formStyleOf(m_context), &m_window);
    // m_form points at this stack form only while exec runs. Every handler and callback below uses
    // it, and it is cleared after exec.
    m_form = &form;
    m_chosen.clear();
    m_outcome = {};
    form.showFolder(m_context.dataFolder);
    form.enableLastFolder(!lastFolder().isEmpty());
    form.enableOriginalFolder(!FolderPaths::same(m_context.dataFolder, m_context.defaultDataFolder));
    form.adjustSize();
    form.move(m_window.frameGeometry().topLeft());

    connect(&form, &BackupForm::selectFolderRequested, this, [this] {
        const QString picked = m_hooks.pickFolder ? m_hooks.pickFolder(m_form) : QString();
        if (!picked.isEmpty()) {
            chooseFolder(BackupFolderChoice::fromBrowser(picked));
        }
    });
    connect(&form, &BackupForm::typedFolderEntered, this, &BackupController::onTypedFolder);
    connect(&form, &BackupForm::lastFolderRequested, this, [this] {
        if (const QString last = lastFolder(); !last.isEmpty()) {
            chooseFolder(last);
        }
    });
    connect(&form, &BackupForm::originalFolderRequested, this, [this] {
        // The default folder enables all four operations only when it differs from the current
        // data folder. Its button is then disabled.
        m_chosen = m_context.defaultDataFolder;
        m_form->showFolder(m_chosen);
        const bool elsewhere = !FolderPaths::same(m_chosen, m_context.dataFolder);
        m_form->enableOperations({elsewhere, elsewhere, elsewhere, elsewhere});
        m_form->enableOriginalFolder(false);
    });
    connect(&form, &BackupForm::operationRequested, this, [this](BackupForm::Operation operation) {
        runOperation(int(operation));
    });
    connect(&form, &BackupForm::helpRequested, this, [this] {
        m_context.services.platform.shell.openPath(m_context.resourcePath + QStringLiteral("Help/1.htm"));
    });

    form.exec();
    m_form = nullptr;

    // Only a completed operation that asks for a reload gets here. The writers resume with true,
    // and the reload hook runs after the form has closed.
    if (m_outcome.done() && m_outcome.reload) {
        if (m_outcome.dropKeys) {
            // The restored Keys.dat may hold another key: nobody stays logged on with the old one.
            m_encryption.logOff();
        }
        m_writers.resumeAll(true);
        if (m_hooks.reload) {
            m_hooks.reload();
        }
    }
    // Drops any gate hold that runOperation kept for a reloading operation, so the gate stays held
    // through the reload above.
    m_hold.release();
}

QString BackupController::lastFolder() const
{
    // Only a whole path: the program's working folder is no place to back up to.
    const QString last
        = decodeAnsi(m_context.services.files.read(m_context.dataFolder + BackupFileNames::BackupFolder));
    // The stored folder gets a trailing separator. A relative or empty value disables the
    // last-folder button.
    return QDir::isAbsolutePath(last) ? FolderPaths::withSlash(last) : QString();
}

void BackupController::chooseFolder(const QString& folder)
{
    m_chosen = folder;
    m_form->showFolder(folder);
    m_form->enableOperations(BackupFolderChoice::enabledFor(folder, m_context.dataFolder));
}

void BackupController::onTypedFolder(const QString& text)
{
    const QString typed = text.trimmed();
    // The folder typed must exist; the data-folder level below it is made when it is used.
    if (!QDir::isAbsolutePath(typed) || !QFileInfo(typed).isDir()) {
        m_context.services.platform.shell.playAlertSound();
        m_form->rejectTypedFolder();
        return;
    }
    chooseFolder(BackupFolderChoice::fromTyped(typed));
}

void BackupController::runOperation(int operation)
{
    // Nothing happens before a folder has been chosen.
    if (m_chosen.isEmpty()) {
        return;
    }
    // While another operation holds the gate, its busy message is shown and no writer is touched.
    if (m_gate.isHeld()) {
        warn(m_gate.busyMessage());
        return;
    }
    DataFolderGate::Hold hold = m_gate.hold(operationName(BackupForm::Operation(operation)));
    QString refusedBy;
    // Every writer must let go of the data folder. The writer that refuses is named, and the
    // operation stops before anything is changed.
    if (!m_writers.releaseAll(&refusedBy)) {
        warn(QStringLiteral("Please close the %1 first; nothing was changed.").arg(refusedBy));
        return;
    }
    BackupSetup setup {m_context.dataFolder, m_context.defaultDataFolder, m_context.view.sheet};
    // The hook's file operations are used when it provides them, otherwise the controller's own.
    // The controller itself is passed for both callback parameters of BackupOperations.
    FileOps& fileOps = m_hooks.fileOps ? *m_hooks.fileOps : m_realFiles;
    BackupOperations operations(fileOps, m_context.services.files, *this, *this, setup);
    OperationOutcome outcome;
    switch (BackupForm::Operation(operation)) {
    case BackupForm::Operation::Move:
        outcome = operations.move(m_chosen);
        break;
    case BackupForm::Operation::Use:
        outcome = operations.useFolder(m_chosen);
        break;
    case BackupForm::Operation::Backup:
        outcome = operations.backup(m_chosen);
        break;
    case BackupForm::Operation::Restore:
        outcome = operations.restore(m_chosen);
        break;
    }
    // A failed or stopped operation resumes the writers with false and puts the form back to idle.
    // It warns only when there is a message.
    if (!outcome.done()) {
        m_writers.resumeAll(false);
        m_form->showIdle();
        if (!outcome.message.isEmpty()) {
            warn(outcome.message);
        }
        return;
    }
    m_outcome = outcome;
    // A reloading operation moves the hold into m_hold, so the gate stays held until open has
    // reloaded.
    if (outcome.reload) {
        m_hold = std::move(hold);
    } else {
        // A backup leaves the data folder as it was: the windows carry on at once.
        m_writers.resumeAll(false);
    }
    if (outcome.message.isEmpty()) {
        // Switching folders has nothing to report: the window closes and the program reloads.
        m_form->accept();
        return;
    }
    m_form->showEnd(outcome.message);
    m_context.services.platform.shell.playAlertSound();
}

std::optional<BackupKind> BackupController::askKind(const QString& caption)
{
    BackupTypeForm question(caption, formStyleOf(m_context), m_form);
    question.adjustSize();
    question.move(m_form->frameGeometry().topLeft());
    m_context.services.platform.shell.playAlertSound();
    // Closing the question, or accepting it with no kind chosen (a negative index), counts as no
    // answer.
    if (question.exec() != QDialog::Accepted || question.chosenKind() < 0) {
        return std::nullopt;
    }
    return BackupKind(question.chosenKind());
}

bool BackupController::askOverwrite(const QString& first, const QString& second)
{
    WipeDataForm question(first, second, formStyleOf(m_context), m_form);
    question.adjustSize();
    // This question is centred over the backup form; the kind question is placed at the form's
    // corner.
    question.move(m_form->frameGeometry().center() - question.rect().center());
    m_context.services.platform.shell.playAlertSound();
    return question.exec() == QDialog::Accepted;
}

bool BackupController::askUnknownSpace()
{
    m_context.services.platform.shell.playAlertSound();
    QMessageBox question(QMessageBox::Question,
                         m_context.productName,
                         QStringLiteral("Unable to check for required disk space! If you know that there is enough, "
                                        "click Yes to continue."),
                         QMessageBox::Yes | QMessageBox::No,
                         m_form);
    // Plain text keeps the message from being read as markup.
    question.setTextFormat(Qt::PlainText);
    return question.exec() == QMessageBox::Yes;
}

void BackupController::warn(const QString& text)
{
    m_context.services.messages.warning(text);
}

CopyResult BackupController::run(const QString& message, const std::function<CopyResult(CopyProgress&)>& job)
{
    CopyProgress progress;
    CopyResult result;
    m_form->showProgress(message);
    // Stop only sets a flag in progress, and the job sees it there. The connection is dropped
    // again once the job ends.
    const QMetaObject::Connection stop
        = connect(m_form, &BackupForm::stopRequested, this, [&progress] { progress.stopRequested = true; });

    // The copy runs on a thread of its own; this loop keeps the window painted and Stop answering.
    QEventLoop loop;
    // job writes result and uses progress on the worker thread. Both live in this function's
    // frame, so the function must not return before the thread ends.
    std::unique_ptr<QThread> worker(QThread::create([&] { result = job(progress); }));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    // Every 100 ms the form shows done out of total. Stop is disabled once it has been pressed, or
    // while the job is committing.
    connect(&tick, &QTimer::timeout, this, [&] {
        m_form->setProgress(progress.done, progress.total);
        m_form->enableStop(!progress.committing && !progress.stopRequested);
    });
    tick.start(ProgressTickMs);
    worker->start();
    loop.exec();
    // The loop ends on finished. wait makes sure the thread has fully stopped before progress and
    // result go out of scope.
    worker->wait();
    disconnect(stop);
    // A last update shows the final counts, which may have changed after the last tick.
    m_form->setProgress(progress.done, progress.total);
    return result;
}

} // namespace corvane
