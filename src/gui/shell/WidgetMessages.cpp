/*
 * Shows warnings as modal plain-text message boxes that first sound the shell's alert and sit on
 * whichever main window the controller last announced.
 */
#include "gui/shell/WidgetMessages.h"

#include "gui/shell/MainController.h"
#include "platform/ShellPort.h"

#include <QMessageBox>

namespace corvane {

WidgetMessages::WidgetMessages(ShellPort& shell, QString caption)
    : m_shell(shell)
    , m_caption(std::move(caption))
{ }

void WidgetMessages::followMainWindowOf(MainController& controller)
{
    QObject::connect(&controller, &MainController::mainWindowCreated, &controller, [this](QWidget* window) {
        m_parent = window;
    });
}

void WidgetMessages::warning(const QString& text)
{
    m_shell.playAlertSound();
    QMessageBox box(QMessageBox::Warning, m_caption, text, QMessageBox::Ok, m_parent);
    // Plain text shows the message exactly as given, so angle brackets in it are not read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace corvane
