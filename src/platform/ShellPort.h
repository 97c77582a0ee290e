#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvane {

// What the desktop shell does for us: open documents and addresses, start programs, play sounds and
// keep the autostart entry.
class ShellPort
{
public:
    virtual ~ShellPort() = default;

    virtual bool openUrl(const QUrl& url) = 0;
    // Opens a file or folder with the desktop's default handler.
    virtual bool openPath(const QString& path) = 0;
    // Starts a program with an argument list, never through a shell; the child's working folder is set,
    // ours is never changed.
    virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
    virtual bool dial(const QString& number) = 0;
    // Plays a sound file asynchronously; failures are silent.
    virtual void playSound(const QString& file) = 0;
    // The desktop's warning sound before a small modal box; failures are silent.
    virtual void playAlertSound() = 0;
    virtual bool setAutostart(bool enabled, const QString& name, const QString& executable) = 0;
    virtual bool isAutostart(const QString& name) = 0;
};

} // namespace corvane
