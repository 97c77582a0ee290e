/*
 * Asks for a new master password twice. Continue, or the navigator's action from the boxes, hands
 * both texts to MasterPasswordEntry. Its outcome decides whether the boxes are emptied, which box
 * takes the focus, and whether the dialog closes accepted, when the password was set, or rejected.
 */
#include "gui/safety/MainPasswordForm.h"

#include "gui/safety/PasswordFormSupport.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// A plain-text label that wraps to the dialog's width.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

MainPasswordForm::MainPasswordForm(MasterPasswordEntry& entry, const QString& productName, QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_entry(entry)
    , m_first(new QLineEdit(this))
    , m_second(new QLineEdit(this))
{
    setWindowTitle(productName);
    // Customised to a title bar without its usual buttons. setWindowFlags replaces every flag, so
    // it comes before any later flag change.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PasswordFormSupport::keepOnTop(this);

    auto* title = wrappedLabel(QStringLiteral("Master Encryption Password"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    PasswordFormSupport::makePasswordBox(m_first);
    PasswordFormSupport::makePasswordBox(m_second);
    auto* continueButton = new QPushButton(QStringLiteral("Continue"), this);
    // The button never takes the focus, so typing stays in the two boxes.
    continueButton->setAutoDefault(false);
    continueButton->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(wrappedLabel(QStringLiteral("Please supply your master password twice."), this));
    layout->addWidget(m_first);
    layout->addWidget(m_second);
    layout->addWidget(
        wrappedLabel(QStringLiteral("Please choose your master password with care. It can be any length from 2 to 32 "
                                    "characters and should be something that no one can associate with you."),
                     this));
    layout->addWidget(
        wrappedLabel(QStringLiteral("Do not use friend's, relative's, or pet's names or birthdays."), this));
    layout->addWidget(continueButton, 0, Qt::AlignHCenter);
    setMinimumWidth(360);

    new BoxNavigator(
        {m_first, m_second},
        [this] { pressContinue(); },
        this);
    connect(continueButton, &QPushButton::clicked, this, &MainPasswordForm::pressContinue);
    PasswordFormSupport::centreOnScreenOf(this, mainWindow);
    m_first->setFocus();
}

void MainPasswordForm::pressContinue()
{
    const MasterPasswordEntry::Outcome outcome = m_entry.submit(m_first->text(), m_second->text());
    // Both boxes are emptied together, never one alone.
    if (outcome.clearBoxes) {
        m_first->clear();
        m_second->clear();
    }
    // Any other focus value leaves the focus where it is.
    if (outcome.focus == MasterPasswordEntry::Box::First) {
        m_first->setFocus();
    } else if (outcome.focus == MasterPasswordEntry::Box::Second) {
        m_second->setFocus();
    }
    // Closing without a set password rejects, and askForNewMasterPassword still checks that the
    // session is logged on.
    if (outcome.close && outcome.set) {
        accept();
    } else if (outcome.close) {
        reject();
    }
}

} // namespace corvane
