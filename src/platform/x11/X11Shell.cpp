/*
 * Carries out desktop requests on a freedesktop.org desktop: URLs, local paths and tel: numbers go
 * to QDesktopServices, programs start detached through QProcess, and sounds go to a one-thread
 * pool that looks up a command-line player once and starts it without waiting. Autostart is a
 * .desktop file in the autostart folder under the user's configuration location: its presence
 * means on, and it is written through QSaveFile from the text autostartEntry builds.
 */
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
    // With a single thread, startPlayer calls run one at a time, so the plain members m_player and
    // m_playerSearched are never touched by two calls at once.
    m_soundThread.setMaxThreadCount(1);
}

X11Shell::~X11Shell()
{
    // Queued sound tasks capture this, so they must finish before the members are destroyed.
    m_soundThread.waitForDone();
}

void X11Shell::playSound(const QString& file)
{
    // Only the first of a burst of sounds is queued; the others return here until that task
    // begins.
    if (m_soundPending.exchange(true)) {
        return;
    }
    m_soundThread.start([this, file] {
        // Cleared before the player starts, so a sound asked for during the PATH search or the
        // process start is queued again rather than dropped.
        m_soundPending = false;
        startPlayer(file);
    });
}

void X11Shell::startPlayer(const QString& file)
{
    if (!m_playerSearched) {
        m_playerSearched = true;
        // paplay is preferred and aplay is tried only when paplay is not found; a failed search is
        // not repeated.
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

std::optional<QByteArray> X11Shell::autostartEntry(const QString& name, const QString& executable)
{
    // A line break or another control character would end the entry's line and start a new key.
    for (const QString& text : {name, executable}) {
        for (const QChar c : text) {
            if (c.category() == QChar::Other_Control) {
                return std::nullopt;
            }
        }
    }
    // Inside the quotes of Exec, '"', '`', '$' and '\' are escaped with a backslash; every backslash is then
    // doubled as in any value, and '%' is the field-code mark.
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // Example: /opt/a$b% becomes /opt/a\$b% after the first pass, then /opt/a\\$b%% after the
    // doubling and the field-code escape.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("%%"));
    QString shownName = name;
    shownName.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nX-GNOME-Autostart-enabled=true\n")
        .arg(shownName, quoted)
        .toUtf8();
}

bool X11Shell::setAutostart(bool enabled, const QString& name, const QString& executable)
{
    const QString file = autostartFile(name);
    if (!enabled) {
        // Turning off succeeds when no file is left, whether it was never there or was removed
        // now.
        return !QFileInfo::exists(file) || QFile::remove(file);
    }
    const std::optional<QByteArray> entry = autostartEntry(name, executable);
    // A name or path with a control character writes nothing; the autostart folder is created when
    // missing.
    if (!entry || !QDir().mkpath(QFileInfo(file).absolutePath())) {
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.write(*entry);
    // QSaveFile replaces the file only on a successful commit, so a failed write leaves any
    // earlier entry in place.
    return out.commit();
}

bool X11Shell::isAutostart(const QString& name)
{
    return QFileInfo::exists(autostartFile(name));
}

} // namespace corvane
