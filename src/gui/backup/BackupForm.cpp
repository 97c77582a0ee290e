/*
 * Builds the Backup and Restore window, plus two small modal questions it raises: the backup-kind
 * chooser and the overwrite warning. BackupForm makes no choices itself. It turns clicks, typed
 * text and letter keys into signals, and shows what the controller sends through showFolder, the
 * enable calls and the three states showProgress, showEnd and showIdle. One flag, m_busy, links
 * them all. It gates every button, blocks Escape and the help-panel click, and decides when the
 * wait cursor is pushed and restored. While an operation runs without its end panel, it also
 * blocks the close box.
 */
#include "gui/backup/BackupForm.h"

#include "backup/BackupKind.h"
#include "gui/common/HelpPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Plain text keeps a folder path or message that contains markup characters showing exactly as
// given, and word wrap lets a long path grow the label downward instead of widening the fixed-size
// window.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

const QString HelpPanelText = QStringLiteral("Help Panel\n\nIf you use the Windows magnifier, you can freeze the help "
                                             "display while you move the mouse here by holding down the Ctrl key.\n\n"
                                             "You can also click here to cancel.");

} // namespace

// m_help is built in the initializer list because button() and every track() call below register
// their widgets with it, so it must exist before any of them run.
BackupForm::BackupForm(const FormStyle& style, QWidget* parent)
    : QDialog(parent)
    , m_help(new HelpPanel(this))
{
    setObjectName(QStringLiteral("Backup"));
    setWindowTitle(QStringLiteral(" Backup and Restore"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    // The window fits what it shows: the typed-folder row and the panels come and go.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(plainLabel(QStringLiteral("Data Folder"), this));
    // Starts empty and is filled only by showFolder.
    m_folder = plainLabel(QString(), this);
    m_folder->setObjectName(QStringLiteral("FolderLabel"));
    m_folder->setFrameShape(QFrame::StyledPanel);
    m_folder->setMinimumWidth(420);
    m_help->track(m_folder,
                  HelpText::plain(QStringLiteral("Before selecting a folder, this shows the folder in which your data "
                                                 "files are currently stored.\n\nAfter selecting a folder, this shows "
                                                 "the selected folder.")));
    layout->addWidget(m_folder);

    auto* choices = new QGridLayout;
    // Each button() call names the button, switches off auto-default and hooks its help lines into
    // the panel; see button() below.
    m_select = button(QStringLiteral("SelectBtn"),
                      QStringLiteral("Select Folder"),
                      {QStringLiteral("Click this button to select the folder you intend to backup to, retore from or "
                                      "move to."),
                       QStringLiteral("After doing so, the folder options buttons will become active.")});
    m_enter = button(QStringLiteral("EnterBtn"),
                     QStringLiteral("Enter Folder"),
                     {QStringLiteral("Type a folder manually.")});
    m_last = button(QStringLiteral("LastBtn"),
                    QStringLiteral("Last Folder"),
                    {QStringLiteral("Selects the last folder used for a backup or restore operation.")});
    m_original = button(QStringLiteral("OriginalBtn"),
                        QStringLiteral("Original Folder"),
                        {QStringLiteral("If you have previously moved your data and wish to move it back, this button "
                                        "will reselect the Windows default folder.")});
    choices->addWidget(m_select, 0, 0);
    choices->addWidget(m_enter, 0, 1);
    choices->addWidget(m_last, 1, 0);
    choices->addWidget(m_original, 1, 1);
    layout->addLayout(choices);

    // The typed-folder row stays hidden until Enter Folder is clicked, and the fixed-size layout
    // then grows the window to fit it.
    auto* typedRow = new QHBoxLayout;
    m_typed = new QLineEdit(this);
    m_typed->setObjectName(QStringLiteral("FolderBox"));
    m_help->track(m_typed, HelpText::plain(QStringLiteral("Type the folder name and press Enter.")));
    m_typedOk = new QPushButton(QStringLiteral("OK"), this);
    m_typedOk->setObjectName(QStringLiteral("FolderOKBtn"));
    // With auto-default off, Return in the folder box reaches only its returnPressed signal and
    // does not also press this button.
    m_typedOk->setAutoDefault(false);
    typedRow->addWidget(m_typed);
    typedRow->addWidget(m_typedOk);
    layout->addLayout(typedRow);
    m_typed->hide();
    m_typedOk->hide();

    auto* operations = new QGridLayout;
    m_move = button(QStringLiteral("MoveBtn"),
                    QStringLiteral("Move data to this folder"),
                    {QStringLiteral("Use this button to use the selected folder for data, moving your current data to "
                                    "it.")});
    m_use = button(QStringLiteral("UseBtn"),
                   QStringLiteral("Use this folder for data"),
                   {QStringLiteral("Use this button to use the selected folder for data without moving your current "
                                   "data to it. ")});
    m_backup = button(QStringLiteral("BackupBtn"),
                      QStringLiteral("Backup to this folder"),
                      {QStringLiteral("Use this button to copy the current data to the selected folder. ")});
    m_restore = button(QStringLiteral("RestoreBtn"),
                       QStringLiteral("Restore from this folder"),
                       {QStringLiteral("Use this button to restore data from the selected folder.")});
    operations->addWidget(m_move, 0, 0);
    operations->addWidget(m_use, 0, 1);
    operations->addWidget(m_backup, 1, 0);
    operations->addWidget(m_restore, 1, 1);
    layout->addLayout(operations);

    // The progress panel and end panel below start hidden and are shown in turn by showProgress
    // and showEnd.
    m_progressPanel = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(m_progressPanel);
    m_progressMessage = plainLabel(QString(), m_progressPanel);
    m_progress = new QProgressBar(m_progressPanel);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_stop = new QPushButton(QStringLiteral("Stop"), m_progressPanel);
    m_stop->setObjectName(QStringLiteral("StopBtn"));
    progressLayout->addWidget(m_progressMessage);
    progressLayout->addWidget(m_progress);
    progressLayout->addWidget(m_stop, 0, Qt::AlignRight);
    layout->addWidget(m_progressPanel);
    m_progressPanel->hide();

    m_endPanel = new QWidget(this);
    auto* endLayout = new QVBoxLayout(m_endPanel);
    m_endMessage = plainLabel(QString(), m_endPanel);
    m_endMessage->setObjectName(QStringLiteral("EndMessage"));
    m_endOk = new QPushButton(QStringLiteral("OK"), m_endPanel);
    m_endOk->setObjectName(QStringLiteral("EndOKBtn"));
    endLayout->addWidget(m_endMessage);
    endLayout->addWidget(m_endOk, 0, Qt::AlignRight);
    layout->addWidget(m_endPanel);
    m_endPanel->hide();

    m_help->setObjectName(QStringLiteral("HelpPanel"));
    m_help->setFrameShape(QFrame::StyledPanel);
    m_help->setPadding(0);
    m_help->setMinimumHeight(90);
    m_help->showText(HelpText::plain(HelpPanelText));
    layout->addWidget(m_help);

    connect(m_select, &QPushButton::clicked, this, &BackupForm::selectFolderRequested);
    // Enter Folder only reveals and focuses the row; nothing is sent until OK or Return.
    connect(m_enter, &QPushButton::clicked, this, [this] {
        m_typed->show();
        m_typedOk->show();
        m_typed->setFocus();
    });
    // OK and Return both hand over the raw text; the controller judges it and calls
    // rejectTypedFolder when no such folder is found.
    connect(m_typedOk, &QPushButton::clicked, this, [this] { emit typedFolderEntered(m_typed->text()); });
    connect(m_typed, &QLineEdit::returnPressed, this, [this] { emit typedFolderEntered(m_typed->text()); });
    connect(m_last, &QPushButton::clicked, this, &BackupForm::lastFolderRequested);
    connect(m_original, &QPushButton::clicked, this, &BackupForm::originalFolderRequested);
    connect(m_move, &QPushButton::clicked, this, [this] { emit operationRequested(Operation::Move); });
    connect(m_use, &QPushButton::clicked, this, [this] { emit operationRequested(Operation::Use); });
    connect(m_backup, &QPushButton::clicked, this, [this] { emit operationRequested(Operation::Backup); });
    connect(m_restore, &QPushButton::clicked, this, [this] { emit operationRequested(Operation::Restore); });
    connect(m_stop, &QPushButton::clicked, this, &BackupForm::stopRequested);
    // accept() is not held back by the reject() and closeEvent overrides, so OK always closes the
    // window, including after an operation.
    connect(m_endOk, &QPushButton::clicked, this, &QDialog::accept);
    // A click on the help panel cancels the window like Escape, but never while m_busy is set.
    connect(m_help, &HelpPanel::clicked, this, [this] {
        if (!m_busy) {
            reject();
        }
    });

    // The operation buttons start from an empty Operations value until the controller sends the
    // choices for a folder.
    enableOperations({});
    prepareForm(this, FormStyle::Kind::Dialog, style);
}

// Auto-default is switched off on every button so that Return in the typed-folder box never
// presses whichever button last had focus; the help lines are joined into one text for the panel.
QPushButton* BackupForm::button(const QString& name, const QString& caption, const QStringList& help)
{
    auto* pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(name);
    pushButton->setAutoDefault(false);
    m_help->track(pushButton, HelpText::plain(HelpText::joined(help)));
    return pushButton;
}

void BackupForm::showFolder(const QString& folder)
{
    m_folder->setText(folder);
}

void BackupForm::enableOperations(const BackupFolderChoice::Operations& operations)
{
    // The wanted state is stored even while busy, so setButtonsEnabled can apply it again once
    // showIdle clears m_busy.
    m_operations = operations;
    m_move->setEnabled(operations.move && !m_busy);
    m_use->setEnabled(operations.use && !m_busy);
    m_backup->setEnabled(operations.backup && !m_busy);
    m_restore->setEnabled(operations.restore && !m_busy);
}

void BackupForm::enableLastFolder(bool enabled)
{
    // Stored for the same reason as m_operations: setButtonsEnabled applies it again when busy
    // changes.
    m_lastEnabled = enabled;
    m_last->setEnabled(enabled && !m_busy);
}

void BackupForm::enableOriginalFolder(bool enabled)
{
    m_originalEnabled = enabled;
    m_original->setEnabled(enabled && !m_busy);
}

void BackupForm::rejectTypedFolder()
{
    m_typed->setFocus();
    m_typed->selectAll();
}

// The enabled argument drives only the Select and Enter buttons and the typed row; the other
// buttons are set from their stored flags and m_busy. Callers must set m_busy first. For example,
// showProgress sets it true, so a stored move=true still leaves Move disabled; showIdle clears it,
// so Move comes back.
void BackupForm::setButtonsEnabled(bool enabled)
{
    m_select->setEnabled(enabled);
    m_enter->setEnabled(enabled);
    m_typed->setEnabled(enabled);
    m_typedOk->setEnabled(enabled);
    enableLastFolder(m_lastEnabled);
    enableOriginalFolder(m_originalEnabled);
    enableOperations(m_operations);
}

void BackupForm::showProgress(const QString& message)
{
    // The wait cursor is pushed only on the way from idle into busy, so a second showProgress for
    // a later step does not stack another override.
    if (!m_busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_busy = true;
    setButtonsEnabled(false);
    m_endPanel->hide();
    m_progressMessage->setText(message);
    // The bar is reset to 0 of 1 until the first setProgress. Stop is enabled again because
    // enableStop(false) may have switched it off during an earlier run.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_stop->setEnabled(true);
    m_progressPanel->show();
}

void BackupForm::setProgress(int done, int total)
{
    // The range is clamped to at least 1, which avoids the busy-indicator look that a 0-to-0 range
    // gives; done is capped at the top. For example, done 0 and total 0 show 0 of 1, and done 5
    // and total 3 show a full bar at 3 of 3.
    m_progress->setRange(0, qMax(total, 1));
    m_progress->setValue(qMin(done, qMax(total, 1)));
}

void BackupForm::enableStop(bool enabled)
{
    m_stop->setEnabled(enabled);
}

void BackupForm::showEnd(const QString& message)
{
    // The cursor is restored only if showProgress pushed it; m_busy then stays true, so every
    // button stays off.
    if (m_busy) {
        QApplication::restoreOverrideCursor();
    }
    // While busy, Escape and a help-panel click do nothing, but closeEvent and reject let the
    // window close because the end panel is now visible.
    m_busy = true; // only "OK" is left
    setButtonsEnabled(false);
    m_progressPanel->hide();
    m_endMessage->setText(message);
    m_endPanel->show();
    m_endOk->setFocus();
}

void BackupForm::showIdle()
{
    // The cursor pushed by showProgress is popped here only while still busy. Clearing m_busy
    // before setButtonsEnabled(true) lets the stored last, original and operation flags take
    // effect again.
    if (m_busy) {
        QApplication::restoreOverrideCursor();
    }
    m_busy = false;
    m_progressPanel->hide();
    m_endPanel->hide();
    setButtonsEnabled(true);
}

void BackupForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is always consumed here. It cancels only when idle, so QDialog's own Escape handling
    // never runs.
    if (event->key() == Qt::Key_Escape) {
        if (!m_busy) {
            reject();
        }
        return;
    }
    if (event->key() == Qt::Key_F1) {
        emit helpRequested();
        return;
    }
    // While the folder box has focus, or with Ctrl or Alt held, keys go to normal handling so
    // letters type text and shortcuts still work.
    if (m_typed->hasFocus() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    const QHash<int, QPushButton*> keys {
        {Qt::Key_B, m_backup},
        {Qt::Key_E, m_enter},
        {Qt::Key_L, m_last},
        {Qt::Key_M, m_move},
        {Qt::Key_O, m_original},
        {Qt::Key_R, m_restore},
        {Qt::Key_S, m_select},
        {Qt::Key_U, m_use},
    };
    // A letter only moves focus to its button and does not press it. A disabled or unmapped key
    // falls through to QDialog.
    if (QPushButton* target = keys.value(event->key()); target && target->isEnabled()) {
        target->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BackupForm::closeEvent(QCloseEvent* event)
{
    // Not while an operation runs; the end panel's "OK" closes it then.
    if (m_busy && !m_endPanel->isVisible()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void BackupForm::reject()
{
    // This covers every reject path, including QDialog's own calls, with the same rule as
    // closeEvent: no cancel while an operation runs, but allowed once the end panel shows.
    if (m_busy && !m_endPanel->isVisible()) {
        return;
    }
    QDialog::reject();
}

// m_kind stays -1 unless a kind button accepts the dialog. After Cancel, Escape or any other
// rejection, chosenKind() therefore reports -1; otherwise it is the int value of the chosen
// BackupKind.
BackupTypeForm::BackupTypeForm(const QString& caption, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupType"));
    setWindowTitle(caption);
    // No close box: a kind or "Cancel".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    const struct
    {
        BackupKind kind;
        const char* caption;
        const char* name;
        int key;
    } kinds[] = {
        {BackupKind::AllData, "All Data", "AllBtn", Qt::Key_A},
        {BackupKind::ThisSheet, "This Sheet Only", "SheetBtn", Qt::Key_T},
        {BackupKind::YearPlanner, "Year Planner Only", "PlannerBtn", Qt::Key_Y},
        {BackupKind::HotKeyAndMacro, "Hot Key and Macro Clips", "HotKeyBtn", 0},
    };
    for (const auto& entry : kinds) {
        auto* kindButton = new QPushButton(QString::fromLatin1(entry.caption), this);
        kindButton->setObjectName(QString::fromLatin1(entry.name));
        kindButton->setAutoDefault(false);
        layout->addWidget(kindButton);
        // kind is captured by value because entry only lives for this pass of the loop.
        connect(kindButton, &QPushButton::clicked, this, [this, kind = entry.kind] {
            m_kind = int(kind);
            accept();
        });
        // A key of 0 means the entry has no letter, so the Hot Key and Macro button gets no key
        // mapping.
        if (entry.key) {
            m_keys.insert(entry.key, kindButton);
        }
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    layout->addWidget(cancel);
    // C focuses Cancel, like the A, T and Y letters for the kind buttons.
    m_keys.insert(Qt::Key_C, cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    prepareForm(this, FormStyle::Kind::Dialog, style);
    // Wide enough for its caption in the frame.
    setMinimumWidth(fontMetrics().averageCharWidth() * 44);
}

void BackupTypeForm::keyPressEvent(QKeyEvent* event)
{
    // Unmapped keys give a null pointer from the lookup and go on to QDialog, so Escape still
    // rejects there even without a close box.
    if (QPushButton* target = m_keys.value(event->key())) {
        target->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Cancel is the default button, so Return declines the overwrite; Continue must be chosen
// deliberately to accept.
WipeDataForm::WipeDataForm(const QString& first, const QString& second, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WipeData"));
    setWindowTitle(QStringLiteral("File Overwrite"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(first, this));
    layout->addWidget(plainLabel(second, this));
    auto* buttons = new QHBoxLayout;
    auto* proceed = new QPushButton(QStringLiteral("Continue"), this);
    proceed->setObjectName(QStringLiteral("ContinueBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setDefault(true);
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    prepareForm(this, FormStyle::Kind::Dialog, style);
    // Each of the two lines on one line where the screen allows.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
}

} // namespace corvane
