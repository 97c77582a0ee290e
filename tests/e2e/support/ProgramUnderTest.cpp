#include "ProgramUnderTest.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace corvane::test {

ProgramUnderTest::ProgramUnderTest(const X11Session& session)
    : m_session(session)
{
    m_executable = applicationFolder() + QStringLiteral("corvane");
    if (!QFile::copy(QStringLiteral(CORVANE_BINARY_DIR "/bin/corvane"), m_executable)) {
        throw std::runtime_error("cannot copy the program");
    }
}

ProgramUnderTest::~ProgramUnderTest()
{
    for (auto& process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }
}

void ProgramUnderTest::skipWelcome()
{
    QDir().mkpath(dataFolder());
    QFile source(QStringLiteral(CORVANE_TEST_DATA "/settings/ClipHollin.def"));
    if (!source.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing golden options");
    }
    QByteArray options = source.readAll();
    options[27] = 1; // FirstRunDone
    QFile target(dataFolder() + QStringLiteral("ClipHollin.def"));
    if (!target.open(QIODevice::WriteOnly) || target.write(options) != options.size()) {
        throw std::runtime_error("cannot write options");
    }
}

QProcess* ProgramUnderTest::start(const QProcessEnvironment& extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = m_session.environment();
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
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

} // namespace corvane::test
