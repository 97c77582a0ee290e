/*
 * The log-on dialog: one password box with OK and Cancel, and a plain-text reason above the box
 * when one is given. OK, or the navigator's action from the box, submits the text to
 * PasswordLogOn, and its outcome decides whether the dialog accepts or the box takes the focus
 * again. Every rejection passes through reject, which cancels the log-on first.
 */
#include "gui/safety/GetPassword.h"

#include "gui/safety/PasswordFormSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

GetPassword::GetPassword(PasswordLogOn& logOn, QWidget* mainWindow, const QString& reason)
    : QDialog(mainWindow)
    , m_logOn(logOn)
    , m_box(new QLineEdit(this))
{
    setWindowTitle(Caption);
    PasswordFormSupport::keepOnTop(this);
    PasswordFormSupport::makePasswordBox(m_box);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // The buttons never take the focus, so typing stays in the password box.
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    // Only a non-empty reason creates the label, so reasonLabel() stays null otherwise.
    if (!reason.isEmpty()) {
        // The reason names another program and a clip: shown as it is, never as rich text.
        m_reason = new QLabel(reason, this);
        m_reason->setTextFormat(Qt::PlainText);
        m_reason->setWordWrap(true);
        m_reason->setAccessibleName(QStringLiteral("Why the password is asked"));
        layout->addWidget(m_reason);
    }
    layout->addWidget(m_box);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    new BoxNavigator(
        {m_box},
        [this] { pressOk(); },
        this);
    connect(ok, &QPushButton::clicked, this, &GetPassword::pressOk);
    connect(cancel, &QPushButton::clicked, this, &GetPassword::reject);
    PasswordFormSupport::centreOnScreenOf(this, mainWindow);
    m_box->setFocus();
}

void GetPassword::pressOk()
{
    const PasswordLogOn::Outcome outcome = m_logOn.submit(m_box->text());
    if (outcome.close) {
        m_box->clear();
        accept();
    } else if (outcome.focusBox) {
        m_box->setFocus();
        // The text is selected so the next typing replaces it.
        m_box->selectAll();
    }
}

void GetPassword::reject()
{
    // QDialog routes Escape and closing the window to reject, so each of them cancels the log-on,
    // not only the Cancel button.
    m_logOn.cancel();
    m_box->clear();
    QDialog::reject();
}

} // namespace corvane
