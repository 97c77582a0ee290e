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

void X11Shell::playSound(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        return;
    }
    for (const char* player : {"paplay", "aplay"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(player));
        if (!path.isEmpty()) {
            QProcess::startDetached(path, {file});
            return;
        }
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
