#pragma once

#include "foundation/UserMessages.h"

#include <QPointer>
#include <QWidget>

namespace corvane {

class MainController;
class ShellPort;

// Message boxes over the main window, each after the desktop's alert sound.
class WidgetMessages : public UserMessages
{
public:
    WidgetMessages(ShellPort& shell, QString caption);

    // Messages sit on the controller's main window of the moment, which a restart replaces.
    void followMainWindowOf(MainController& controller);
    void setCaption(const QString& caption) { m_caption = caption; }
    void warning(const QString& text) override;

private:
    ShellPort& m_shell;
    QString m_caption;
    // The main window is rebuilt by a restart; a message never sits on one that is gone.
    QPointer<QWidget> m_parent;
};

} // namespace corvane
