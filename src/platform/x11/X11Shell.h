#pragma once

#include "platform/ShellPort.h"

namespace corvane {

// The desktop shell of a freedesktop.org desktop.
class X11Shell : public ShellPort
{
public:
    bool openUrl(const QUrl& url) override;
    bool openPath(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    bool dial(const QString& number) override;
    void playSound(const QString& file) override;
    void playAlertSound() override;
    bool setAutostart(bool enabled, const QString& name, const QString& executable) override;
    bool isAutostart(const QString& name) override;

private:
    static QString autostartFile(const QString& name);
};

} // namespace corvane
