#pragma once

#include "platform/ShellPort.h"

#include <QList>
#include <QSet>

namespace corvane {

// Records every request; tests decide whether requests succeed.
class FakeShell : public ShellPort
{
public:
    // One startProgram call, kept with its arguments and working folder as given.
    struct Started
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool openUrl(const QUrl& url) override;
    bool openPath(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    bool dial(const QString& number) override;
    void playSound(const QString& file) override { m_sounds.append(file); }
    // Alert sounds carry no file, so only a count is kept.
    void playAlertSound() override { ++m_alertCount; }
    bool setAutostart(bool enabled, const QString& name, const QString& executable) override;
    bool isAutostart(const QString& name) override { return m_autostart.contains(name); }

    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QList<QUrl>& openedUrls() const { return m_urls; }
    const QStringList& openedPaths() const { return m_paths; }
    const QList<Started>& startedPrograms() const { return m_started; }
    const QStringList& dialledNumbers() const { return m_dialled; }
    const QStringList& playedSounds() const { return m_sounds; }
    int alertCount() const { return m_alertCount; }

private:
    // Starts true, so requests succeed until a test says otherwise; playSound and playAlertSound
    // never consult it.
    bool m_succeeds = true;
    QList<QUrl> m_urls;
    QStringList m_paths;
    QList<Started> m_started;
    QStringList m_dialled;
    QStringList m_sounds;
    QSet<QString> m_autostart;
    int m_alertCount = 0;
};

} // namespace corvane
