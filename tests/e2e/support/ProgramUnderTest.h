#pragma once

#include "X11Session.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace corvane::test {

// The real program, copied into a folder of its own so its portable data folder is private to the test.
class ProgramUnderTest
{
public:
    explicit ProgramUnderTest(const X11Session& session);
    ~ProgramUnderTest();

    QString applicationFolder() const { return m_folder.path() + QLatin1Char('/'); }
    QString dataFolder() const { return applicationFolder() + QStringLiteral("Corvane_Data/"); }
    // Writes options that mark the first start as done, so no welcome form opens.
    void skipWelcome();

    // Starts one more instance of the program, with these variables added to its environment.
    QProcess* start(const QProcessEnvironment& extra = {});
    // Waits for an instance to end and gives its exit code, or -1 when it did not end in time.
    static int waitForExit(QProcess* process, int timeoutMs = 10000);

private:
    const X11Session& m_session;
    QTemporaryDir m_folder;
    QString m_executable;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace corvane::test
