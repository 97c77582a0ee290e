#pragma once

#include "platform/ShellPort.h"

#include <QThreadPool>

#include <atomic>
#include <optional>

namespace corvane {

// The desktop shell of a freedesktop.org desktop.
class X11Shell : public ShellPort
{
public:
    X11Shell();
    ~X11Shell() override;

    bool openUrl(const QUrl& url) override;
    bool openPath(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    bool dial(const QString& number) override;
    void playSound(const QString& file) override;
    void playAlertSound() override;
    bool setAutostart(bool enabled, const QString& name, const QString& executable) override;
    bool isAutostart(const QString& name) override;

    // The desktop entry that starts the executable with the session; none when the name or the path holds
    // a control character.
    static std::optional<QByteArray> autostartEntry(const QString& name, const QString& executable);

private:
    static QString autostartFile(const QString& name);
    void startPlayer(const QString& file);

    // Sounds start on a thread of their own, so a capture never waits for a search of the PATH or for a
    // process to start.
    QThreadPool m_soundThread;
    // Looked for once, on the sound thread; empty when the desktop has none.
    QString m_player;
    bool m_playerSearched = false;
    // A sound waiting to start; the sounds of a burst of copies do not queue up behind it.
    std::atomic<bool> m_soundPending {false};
};

} // namespace corvane
