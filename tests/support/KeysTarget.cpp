/*
 * Runs the keys target script with python3, passing a file path in a private temporary folder and
 * the window title. The script writes the entry's text to that file, and text() reads it back. The
 * target counts as ready once the process has started within 5 seconds and the file has appeared
 * within 10.
 */
#include "KeysTarget.h"

#include "WaitUntil.h"

#include <QFile>
#include <QFileInfo>

namespace corvane::test {

KeysTarget::KeysTarget(const QString& title)
    : m_title(title)
{
    // Forwarded channels put the script's output into the test's own output.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral("python3"),
                    {QStringLiteral(CORVANE_KEYS_TARGET), m_folder.filePath(QStringLiteral("text")), m_title});
    m_ready = m_process.waitForStarted(5000)
        && waitUntil([this] { return QFileInfo::exists(m_folder.filePath(QStringLiteral("text"))); }, 10000);
}

KeysTarget::~KeysTarget()
{
    // Asks politely first, and kills only if the process has not ended within 3 seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString KeysTarget::text() const
{
    QFile file(m_folder.filePath(QStringLiteral("text")));
    if (!file.open(QIODevice::ReadOnly)) {
        // Before the script first writes the file, the text is empty.
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QString KeysTarget::waitForText(const QString& expected, int timeoutMs) const
{
    waitUntil([&] { return text() == expected; }, timeoutMs);
    return text();
}

void xdotool(const QStringList& arguments)
{
    // Blocks until xdotool exits; its exit code is ignored.
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

} // namespace corvane::test
