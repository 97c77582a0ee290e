/*
 * Launches and cleans up copies of the built program for end-to-end tests. The constructor copies
 * the binary into a temporary folder of its own, so its portable data folder lies beside it and
 * belongs to one test. start() keeps ownership of each QProcess and hands back a raw pointer that
 * stays valid until this object is destroyed. The destructor ends each instance that still runs.
 */
#include "ProgramUnderTest.h"

#include "DataFolderFiles.h"

#include <QFile>

#include <stdexcept>

namespace corvane::test {

ProgramUnderTest::ProgramUnderTest(const X11Session& session)
    : m_session(session)
{
    m_executable = applicationFolder() + QStringLiteral("corvane");
    // QFile::copy returns false when the source is missing or the target already exists; throwing
    // stops the test before anything starts.
    if (!QFile::copy(QStringLiteral(CORVANE_BINARY_DIR "/bin/corvane"), m_executable)) {
        throw std::runtime_error("cannot copy the program");
    }
}

ProgramUnderTest::~ProgramUnderTest()
{
    for (auto& process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            // An instance that ignores terminate for five seconds is killed, so no process
            // outlives the test.
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }
}

void ProgramUnderTest::skipWelcome()
{
    test::skipWelcome(dataFolder());
}

QProcess* ProgramUnderTest::start(const QProcessEnvironment& extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = m_session.environment();
    // Variables in extra replace same-named ones from the session's environment.
    environment.insert(extra);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(m_executable, {});
    process->waitForStarted(5000);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

int ProgramUnderTest::waitForExit(QProcess* process, int timeoutMs)
{
    if (!process->waitForFinished(timeoutMs)) {
        return -1;
    }
    // A crash counts as -1, the same as a timeout, so only a normal exit gives a real exit code.
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

} // namespace corvane::test
