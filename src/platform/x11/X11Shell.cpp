#include "platform/x11/X11Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvane {

bool X11Shell::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool X11Shell::openPath(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool X11Shell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool X11Shell::dial(const QString& number)
{
    return QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number));
}

X11Shell::X11Shell()
{
    m_soundThread.setMaxThreadCount(1);
}

X11Shell::~X11Shell()
{
    m_soundThread.waitForDone();
}

void X11Shell::playSound(const QString& file)
{
    if (m_soundPending.exchange(true)) {
        return;
    }
    m_soundThread.start([this, file] {
        m_soundPending = false;
        startPlayer(file);
    });
}

void X11Shell::startPlayer(const QString& file)
{
    if (!m_playerSearched) {
        m_playerSearched = true;
        for (const char* player : {"paplay", "aplay"}) {
            m_player = QStandardPaths::findExecutable(QString::fromLatin1(player));
            if (!m_player.isEmpty()) {
                break;
            }
        }
    }
    // The player is never waited for; a missing player or sound file is no error to report.
    if (!m_player.isEmpty() && QFileInfo::exists(file)) {
        QProcess::startDetached(m_player, {file});
    }
}

void X11Shell::playAlertSound()
{
    QApplication::beep();
}

QString X11Shell::autostartFile(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/autostart/") + name
        + QStringLiteral(".desktop");
}

bool X11Shell::setAutostart(bool enabled, const QString& name, const QString& executable)
{
    const QString file = autostartFile(name);
    if (!enabled) {
        return !QFileInfo::exists(file) || QFile::remove(file);
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    QString quoted = executable;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QString entry
        = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nX-GNOME-Autostart-enabled=true\n")
              .arg(name, quoted);
    out.write(entry.toUtf8());
    return out.commit();
}

bool X11Shell::isAutostart(const QString& name)
{
    return QFileInfo::exists(autostartFile(name));
}

} // namespace corvane
