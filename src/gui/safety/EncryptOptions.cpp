/*
 * Builds the Encryption Options dialog as a view over EncryptOptionsLogic. Radio buttons and
 * buttons forward to the logic, and refresh copies the logic's state back into the log-on button's
 * caption, the enabled state of the password-change and command-line frames, and the checked
 * command-line choice. The help panel tracks each widget and shows that widget's group of help
 * lines. The dialog also serves as the logic's ChangeProgress, so a password change calls begin
 * with a file count, then stepDone, then end, which lock the dialog and run the progress bar.
 */
#include "gui/safety/EncryptOptions.h"

#include "gui/common/HelpPanel.h"
#include "gui/safety/PasswordFormSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Each help is shown as lines of one text.
HelpText lines(const QStringList& lines)
{
    // Joins the lines with newlines into one plain help text.
    return HelpText::plain(lines.join(QLatin1Char('\n')));
}

// Help for the password-change frame, its three boxes and its button.
const QStringList PasswordHelp = {
    QStringLiteral("To change your master password, enter the current password and the new password twice, then "
                   "click \"Change.\""),
    QStringLiteral("IMPORTANT"),
    QStringLiteral("When you change the master password, all encrypted files are re-encrypted. If you suffer a power "
                   "failure during this process, you will lose data."),
    QStringLiteral("MAKE A BACKUP"),
    QStringLiteral("before changing the password."),
};

// Help for the log-off frame and each of its choices.
const QStringList LogOffHelp = {
    QStringLiteral("If other people have access to your computer when you leave it unattended, there is no "
                   "substitute for logging off your Windows user account. "),
    QStringLiteral("This is just an added safety measure. This option will turn off decryption if your PC is unused "
                   "for the selected time."),
    QStringLiteral("This feature is not available in Windows versions prior to 2000."),
};

// Help for the command-line frame and each of its choices.
const QStringList CommandLineHelp = {
    QStringLiteral("Command-Line Programs"),
    QStringLiteral("A program may ask for an encrypted clip with \"corvane read\" or \"corvane copy\". Corvane "
                   "then asks you first, naming the program and the clip; \"No\" refuses it."),
    QStringLiteral("Choose \"Give them while I am logged on\" only if you trust every program you run: they then "
                   "get encrypted clips without a question while you are logged on."),
    QStringLiteral("While you are logged off, the password prompt names the program and the clip instead. The choice "
                   "can be made while you are logged on."),
};

// The help panel's own help, given through describeItself.
const QStringList HelpPanelHelp = {
    QStringLiteral("Help Panel"),
    QStringLiteral("Shows help for the item the mouse is over."),
    QStringLiteral("If you use the Windows magnifier, you can freeze the help display while you move the mouse here "
                   "by holding down the Ctrl key."),
    QStringLiteral("You can also click here to close the options dialog."),
};

// Shown in the new and confirm boxes while files are re-encrypted, and emptied by end.
const QString PleaseWait = QStringLiteral("Please Wait");
const QString ReEncryptingFiles = QStringLiteral("Re-Encrypting Files");

} // namespace

EncryptOptions::EncryptOptions(EncryptOptionsLogic& logic, QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_logic(logic)
    , m_logOffChoices(new QButtonGroup(this))
    , m_commandLineFrame(new QGroupBox(QStringLiteral("Command-Line Programs Asking for Encrypted Clips"), this))
    , m_commandLineChoices(new QButtonGroup(this))
    , m_logOn(new QPushButton(this))
    , m_changeFrame(new QGroupBox(QStringLiteral(" Change Master Password "), this))
    , m_old(new QLineEdit(m_changeFrame))
    , m_new(new QLineEdit(m_changeFrame))
    , m_confirm(new QLineEdit(m_changeFrame))
    , m_progressPanel(new QWidget(this))
    , m_progress(new QProgressBar(m_progressPanel))
    , m_help(new HelpPanel(this))
{
    setWindowTitle(Caption);

    auto* logOffFrame = new QGroupBox(QStringLiteral("Automatic Log Off"), this);
    auto* logOffLayout = new QVBoxLayout(logOffFrame);
    const QStringList choices = EncryptOptionsLogic::logOffChoices();
    for (int index = 0; index < choices.size(); ++index) {
        auto* option = new QRadioButton(choices.at(index), logOffFrame);
        // Each button's id is its index in the logic's list, so the logic's choice index checks
        // the matching button.
        m_logOffChoices->addButton(option, index);
        logOffLayout->addWidget(option);
        m_help->track(option, lines(LogOffHelp));
    }
    // An index with no button gives null and leaves every choice unchecked.
    if (QAbstractButton* chosen = m_logOffChoices->button(m_logic.logOffChoice())) {
        chosen->setChecked(true);
    }
    m_help->track(logOffFrame, lines(LogOffHelp));

    auto* commandLineLayout = new QVBoxLayout(m_commandLineFrame);
    const QStringList commandLineChoices = EncryptOptionsLogic::commandLineChoices();
    for (int index = 0; index < commandLineChoices.size(); ++index) {
        auto* option = new QRadioButton(commandLineChoices.at(index), m_commandLineFrame);
        // The frame's title comes first so each choice is read out with its group.
        option->setAccessibleName(m_commandLineFrame->title() + QStringLiteral(": ") + commandLineChoices.at(index));
        m_commandLineChoices->addButton(option, index);
        commandLineLayout->addWidget(option);
        m_help->track(option, lines(CommandLineHelp));
    }
    m_help->track(m_commandLineFrame, lines(CommandLineHelp));

    auto* changeLayout = new QFormLayout(m_changeFrame);
    for (QLineEdit* box : {m_old, m_new, m_confirm}) {
        PasswordFormSupport::makePasswordBox(box);
        m_help->track(box, lines(PasswordHelp));
    }
    changeLayout->addRow(QStringLiteral("Old Password"), m_old);
    changeLayout->addRow(QStringLiteral("New Password"), m_new);
    changeLayout->addRow(QStringLiteral("Confirm"), m_confirm);
    auto* change = new QPushButton(QStringLiteral("Change"), m_changeFrame);
    changeLayout->addRow(change);
    m_help->track(m_changeFrame, lines(PasswordHelp));
    m_help->track(change, lines(PasswordHelp));

    auto* progressLayout = new QVBoxLayout(m_progressPanel);
    auto* progressText = new QLabel(QStringLiteral("Please wait .... Re-encrypting files"), m_progressPanel);
    progressLayout->addWidget(progressText);
    progressLayout->addWidget(m_progress);
    // Hidden until begin shows it during a change.
    m_progressPanel->hide();

    m_help->setTextMinimumHeight(120);
    m_help->setAutoFillBackground(true);
    m_help->describeItself(lines(HelpPanelHelp));

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // None of the buttons takes the focus or becomes the default, so typing and Enter stay with
    // the password boxes.
    for (QPushButton* button : {m_logOn, change, close}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(logOffFrame);
    left->addWidget(m_logOn);
    left->addWidget(m_commandLineFrame);
    left->addWidget(m_changeFrame);
    left->addWidget(m_progressPanel);
    left->addWidget(close, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_help);
    m_help->setFixedWidth(220);

    new BoxNavigator({m_old, m_new, m_confirm}, {}, this);
    connect(m_logOffChoices, &QButtonGroup::idClicked, this, [this](int index) { m_logic.chooseLogOff(index); });
    // The logic may change the checked choice or the frames, so the dialog is refreshed after each
    // command-line choice and after each log on or off.
    connect(m_commandLineChoices, &QButtonGroup::idClicked, this, [this](int index) {
        m_logic.chooseCommandLine(index);
        refresh();
    });
    connect(m_logOn, &QPushButton::clicked, this, [this] {
        m_logic.logOnOrOff();
        refresh();
    });
    connect(change, &QPushButton::clicked, this, &EncryptOptions::pressChange);
    // Close and a click on the help panel both reject the dialog.
    connect(close, &QPushButton::clicked, this, &EncryptOptions::reject);
    connect(m_help, &HelpPanel::clicked, this, &EncryptOptions::reject);
    refresh();
    PasswordFormSupport::centreOnScreenOf(this, mainWindow);
}

void EncryptOptions::refresh()
{
    m_logOn->setText(m_logic.logOnCaption());
    m_changeFrame->setEnabled(m_logic.changeEnabled());
    m_commandLineFrame->setEnabled(m_logic.commandLineChoiceEnabled());
    if (QAbstractButton* chosen = m_commandLineChoices->button(m_logic.commandLineChoice())) {
        chosen->setChecked(true);
    }
}

void EncryptOptions::pressChange()
{
    // The logic gets the dialog as its ChangeProgress, so begin, stepDone and end may run inside
    // this call, before the outcome returns.
    const EncryptOptionsLogic::ChangeOutcome outcome
        = m_logic.change(m_old->text(), m_new->text(), m_confirm->text(), *this);
    // The outcome names the boxes to empty and the box to focus; any other focus value leaves the
    // focus alone.
    if (outcome.clearOld) {
        m_old->clear();
    }
    if (outcome.clearNew) {
        // Emptied through the same helper that begin and end use for their status texts.
        PasswordFormSupport::showPasswordBoxText(m_new, {});
        PasswordFormSupport::showPasswordBoxText(m_confirm, {});
    }
    if (outcome.focus == EncryptOptionsLogic::Box::Old) {
        m_old->setFocus();
    } else if (outcome.focus == EncryptOptionsLogic::Box::New) {
        m_new->setFocus();
    }
    // Refreshed after every change attempt, whatever its outcome.
    refresh();
}

void EncryptOptions::begin(int fileCount)
{
    // A file count of zero gives a zero range, which QProgressBar draws as a busy indicator.
    m_progress->setRange(0, fileCount);
    m_progress->setValue(0);
    m_progressPanel->show();
    // The whole dialog stays disabled until end. Override cursors stack, so each begin needs
    // exactly one end to restore the cursor.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_old->clear();
    PasswordFormSupport::showPasswordBoxText(m_new, PleaseWait);
    PasswordFormSupport::showPasswordBoxText(m_confirm, ReEncryptingFiles);
    // Paints the progress panel and the status texts before the re-encryption goes on, without
    // letting user input through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void EncryptOptions::stepDone()
{
    // QProgressBar ignores a value past its maximum, so extra steps leave the bar full.
    m_progress->setValue(m_progress->value() + 1);
}

// Undoes begin: boxes emptied, panel hidden, cursor restored, dialog enabled.
void EncryptOptions::end()
{
    PasswordFormSupport::showPasswordBoxText(m_new, {});
    PasswordFormSupport::showPasswordBoxText(m_confirm, {});
    m_progressPanel->hide();
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

} // namespace corvane
