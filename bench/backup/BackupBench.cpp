// Backup of a data folder of 20 full sheets (about 11,000 clips), side by side with "cp -a" of the same folder
// in the same run. Each round copies into a fresh folder; the source stays in the page cache for both.

#include "BenchSupport.h"
#include "FullDataFolder.h"
#include "TestSupport.h"
#include "backup/BackupOperations.h"
#include "backup/FileOps.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipPaths.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/SheetModel.h"

#include <QDir>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;

namespace {

// Handed once to fillFullDataFolder through the shared Folder, so changing it changes the amount
// copied in every round of all three benchmarks.
constexpr int Sheets = 20;

// Holds a temporary folder and the data folder filled inside it; the fill runs in the member
// initialiser, so building a Folder costs the whole fill.
struct Folder
{
    test::TempFolder temp;
    QString data = bench::fillFullDataFolder(temp.file(QStringLiteral("Corvane_Data/")), Sheets);
};

Folder& folder()
{
    // A function-local static: the first benchmark to call this pays for the fill, and the other
    // two reuse the same source. Their targets are made beside it in the same temporary folder.
    static Folder shared;
    return shared;
}

// Gives the same answer to every backup question: all data, overwrite, and go on when free space
// is unknown. Any warning aborts the run, so a round that warns is never timed as a good one.
class Answers : public BackupQuestions
{
public:
    std::optional<BackupKind> askKind(const QString&) override { return BackupKind::AllData; }
    bool askOverwrite(const QString&, const QString&) override { return true; }
    bool askUnknownSpace() override { return true; }
    void warn(const QString&) override { std::abort(); }
};

// Runs the copy job on the calling thread with a fresh progress object, so the timed loop waits
// for the whole copy and the job's result goes straight back to backup().
class Inline : public CopyRunner
{
public:
    CopyResult run(const QString&, const std::function<CopyResult(CopyProgress&)>& job) override
    {
        CopyProgress progress;
        return job(progress);
    }
};

// ru_maxrss is a peak resident size, in kilobytes on Linux; for RUSAGE_CHILDREN it is the peak of
// the largest waited-for child, not a sum.
long peakKilobytes(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

// Processor time (user and system) of the finished children, in milliseconds.
double childCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    // For example, 1 s and 250000 µs give 1000 + 250 = 1250 ms.
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BackupAllData(benchmark::State& state)
{
    Folder& source = folder();
    bench::AbortingFatal fatal;
    bench::SilentMessages messages;
    DataFiles files(fatal, messages);
    PosixFileOps ops;
    Answers answers;
    Inline runner;
    // Read after folder(), so the growth counter leaves out the fill of the shared data folder and
    // shows only what the backup rounds add.
    const long before = peakKilobytes(RUSAGE_SELF);
    int round = 0;
    for (auto _ : state) {
        // Each round writes to its own backupN folder, numbered by the round counter, so no round
        // meets a target left by an earlier one.
        const QString target = source.temp.file(QStringLiteral("backup%1/Corvane_Data/").arg(round++));
        BackupOperations operations(ops,
                                    files,
                                    answers,
                                    runner,
                                    {source.data, source.temp.file(QStringLiteral("default/")), 0});
        if (!operations.backup(target).done()) {
            state.SkipWithError("backup failed");
            break;
        }
        state.PauseTiming();
        // round was already increased when the target was named, so round - 1 is this round's
        // folder. The removal runs with timing paused.
        QDir(source.temp.file(QStringLiteral("backup%1").arg(round - 1))).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["peak_rss_kb"] = double(peakKilobytes(RUSAGE_SELF));
    state.counters["peak_rss_growth_kb"] = double(peakKilobytes(RUSAGE_SELF) - before);
}

void CpA(benchmark::State& state, bool sync)
{
    Folder& source = folder();
    int round = 0;
    const double cpuBefore = childCpuMs();
    for (auto _ : state) {
        const QString target = source.temp.file(QStringLiteral("copy%1").arg(round++));
        const QStringList command {QStringLiteral("-a"), QDir::cleanPath(source.data), target};
        // The || short-circuits, so sync runs only after cp succeeded. sync -f flushes the file
        // system holding the copy, so CpThenSync times the writes to disk as well.
        if (QProcess::execute(QStringLiteral("cp"), command) != 0
            || (sync && QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), target}) != 0)) {
            state.SkipWithError("cp failed");
            break;
        }
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    // RUSAGE_CHILDREN covers every cp and sync waited for so far, including those of an earlier
    // benchmark in this run.
    state.counters["cp_peak_rss_kb"] = double(peakKilobytes(RUSAGE_CHILDREN));
    // cp runs as a child: its processor time per round, to set beside the backup's own "CPU" column.
    state.counters["cp_cpu_ms"] = (childCpuMs() - cpuBefore) / double(state.iterations());
}

void PlainCp(benchmark::State& state)
{
    CpA(state, false);
}

void CpThenSync(benchmark::State& state)
{
    CpA(state, true);
}

} // namespace

// Interleaved, so that both meet the same cache and disk.
BENCHMARK(PlainCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BackupAllData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(CpThenSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
