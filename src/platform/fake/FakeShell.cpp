/*
 * Each request is appended to its log before it is answered, so a request that fails through
 * setSucceeds is still recorded. Only autostart keeps state: a set of enabled names.
 */
#include "platform/fake/FakeShell.h"

namespace corvane {

bool FakeShell::openUrl(const QUrl& url)
{
    m_urls.append(url);
    return m_succeeds;
}

bool FakeShell::openPath(const QString& path)
{
    m_paths.append(path);
    return m_succeeds;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    m_started.append({program, arguments, workingFolder});
    return m_succeeds;
}

bool FakeShell::dial(const QString& number)
{
    m_dialled.append(number);
    return m_succeeds;
}

bool FakeShell::setAutostart(bool enabled, const QString& name, const QString& executable)
{
    // The desktop entry is line based: a path with a line break cannot be written.
    if (!m_succeeds || (enabled && executable.contains(QLatin1Char('\n')))) {
        // A refused change leaves the autostart set as it was, so isAutostart keeps its earlier
        // answer.
        return false;
    }
    if (enabled) {
        m_autostart.insert(name);
    } else {
        m_autostart.remove(name);
    }
    return true;
}

} // namespace corvane
