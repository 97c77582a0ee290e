#pragma once

#include "backup/BackupFolderChoice.h"
#include "gui/common/FormStyle.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace corvane {

class HelpPanel;

// The " Backup and Restore" window. It shows what its controller tells it and forwards the user's choices;
// every decision is the controller's.
class BackupForm : public QDialog
{
    Q_OBJECT

public:
    enum class Operation { Move, Use, Backup, Restore };

    BackupForm(const FormStyle& style, QWidget* parent = nullptr);

    // The folder under "Data Folder": the data folder until one is chosen.
    void showFolder(const QString& folder);
    void enableOperations(const BackupFolderChoice::Operations& operations);
    void enableLastFolder(bool enabled);
    void enableOriginalFolder(bool enabled);
    // The typed folder was not found: its text is selected for another try.
    void rejectTypedFolder();

    // An operation runs: every button off, the hourglass, the message and a bar with Stop.
    void showProgress(const QString& message);
    void setProgress(int done, int total);
    // Once the copy is proven and goes into place, it can no longer be stopped.
    void enableStop(bool enabled);
    // The end message with "OK", which closes the window.
    void showEnd(const QString& message);
    // Back to choosing a folder after an operation that did not happen.
    void showIdle();
    bool busy() const { return m_busy; }

signals:
    void selectFolderRequested();
    void typedFolderEntered(const QString& text);
    void lastFolderRequested();
    void originalFolderRequested();
    void operationRequested(BackupForm::Operation operation);
    void stopRequested();
    void helpRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QPushButton* button(const QString& name, const QString& caption, const QStringList& help);
    void setButtonsEnabled(bool enabled);

    QLabel* m_folder = nullptr;
    QLineEdit* m_typed = nullptr;
    QPushButton* m_typedOk = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_enter = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_original = nullptr;
    QPushButton* m_move = nullptr;
    QPushButton* m_use = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_restore = nullptr;
    HelpPanel* m_help = nullptr;
    QWidget* m_progressPanel = nullptr;
    QLabel* m_progressMessage = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QWidget* m_endPanel = nullptr;
    QLabel* m_endMessage = nullptr;
    QPushButton* m_endOk = nullptr;
    BackupFolderChoice::Operations m_operations;
    bool m_lastEnabled = false;
    bool m_originalEnabled = false;
    bool m_busy = false;
};

// "Backup What?" / "Restore What?": the kind to copy, or nothing when cancelled.
class BackupTypeForm : public QDialog
{
    Q_OBJECT

public:
    BackupTypeForm(const QString& caption, const FormStyle& style, QWidget* parent = nullptr);
    int chosenKind() const { return m_kind; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_kind = -1;
    QHash<int, QPushButton*> m_keys;
};

// "File Overwrite": the target already holds data; "Continue" or "Cancel".
class WipeDataForm : public QDialog
{
    Q_OBJECT

public:
    WipeDataForm(const QString& first, const QString& second, const FormStyle& style, QWidget* parent = nullptr);
};

} // namespace corvane
