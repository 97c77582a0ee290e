#include "gui/commandline/DialogClipRequestPrompts.h"

#include "commandline/ClipRequest.h"
#include "gui/safety/DialogPasswordPrompts.h"
#include "gui/safety/PasswordFormSupport.h"

#include <QMessageBox>

namespace corvane {

DialogClipRequestPrompts::DialogClipRequestPrompts(DialogPasswordPrompts& passwordPrompts,
                                                   QString productName,
                                                   QWidget* mainWindow)
    : m_passwordPrompts(passwordPrompts)
    , m_productName(std::move(productName))
    , m_mainWindow(mainWindow)
{ }

bool DialogClipRequestPrompts::allowClip(const ClipRequest& request)
{
    QMessageBox question(QMessageBox::Question,
                         m_productName,
                         request.question(),
                         QMessageBox::Yes | QMessageBox::No,
                         m_mainWindow);
    // The text names another program and a clip: shown as it is, never as rich text.
    question.setTextFormat(Qt::PlainText);
    question.setAccessibleName(QuestionName);
    // A key pressed in haste refuses: No is the default, and Esc or closing the window answer No too.
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    PasswordFormSupport::keepOnTop(&question);
    PasswordFormSupport::centreOnScreenOf(&question, m_mainWindow);
    return question.exec() == QMessageBox::Yes;
}

bool DialogClipRequestPrompts::logOnForClip(const ClipRequest& request)
{
    return m_passwordPrompts.askToLogOnBecause(request.logOnReason());
}

} // namespace corvane
