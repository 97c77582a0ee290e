#pragma once

#include "foundation/UserMessages.h"

class QWidget;

namespace corvane {

class ShellPort;

// Message boxes over the main window, each after the desktop's alert sound.
class WidgetMessages : public UserMessages
{
public:
    WidgetMessages(ShellPort& shell, QString caption);

    void setParent(QWidget* parent) { m_parent = parent; }
    void setCaption(const QString& caption) { m_caption = caption; }
    void warning(const QString& text) override;

private:
    ShellPort& m_shell;
    QString m_caption;
    QWidget* m_parent = nullptr;
};

} // namespace corvane
