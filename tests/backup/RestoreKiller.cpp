// Restores All Data from a backup folder into a data folder as the program does, and dies without any
// clean-up at the rename named on the command line, or as the swap's journal is removed: a crash at that
// moment. With 0 it restores to the end and prints how many renames the swap made.
#include "BackupFixture.h"
#include "TestSupport.h"
#include "backup/BackupOperations.h"
#include "backup/FileOps.h"
#include "backup/SwapJournal.h"
#include "foundation/DataFiles.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

using namespace corvane;

namespace {

constexpr int AtJournalRemoval = -1;

class DyingFileOps : public PosixFileOps
{
public:
    DyingFileOps(int killAt, QString journal)
        : m_killAt(killAt)
        , m_journal(std::move(journal))
    { }

    bool rename(const QString& from, const QString& to, QString* error) override
    {
        if (++renames == m_killAt) {
            std::raise(SIGKILL);
        }
        return PosixFileOps::rename(from, to, error);
    }
    bool removeFile(const QString& path, QString* error) override
    {
        if (path == m_journal && m_killAt == AtJournalRemoval) {
            std::raise(SIGKILL);
        }
        return PosixFileOps::removeFile(path, error);
    }

    int renames = 0;

private:
    int m_killAt;
    QString m_journal;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString backup = QString::fromLocal8Bit(argv[2]);
    DyingFileOps ops(std::atoi(argv[3]), SwapJournal::pathFor(data));
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    DataFiles files(fatal, messages);
    test::ScriptedQuestions answers; // All Data, and go on
    answers.goOnWithoutSpace = true;
    test::InlineRunner runner;
    BackupOperations operations(ops, files, answers, runner, {data, data, 0});
    const OperationOutcome outcome = operations.restore(backup);
    if (!outcome.done()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(outcome.message), qPrintable(answers.warnings.join('\n')));
        return 1;
    }
    std::printf("%d\n", ops.renames);
    return 0;
}
