// Backup of a data folder of 20 full sheets (about 11,000 clips), side by side with "cp -a" of the same folder
// in the same run. Each round copies into a fresh folder; the source stays in the page cache for both.

#include "BenchSupport.h"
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

constexpr int Sheets = 20;
// One clip in fifty holds a picture of about 300 KB; the others are texts of 200 to 3,000 characters.
constexpr int PictureEvery = 50;
constexpr int PictureBytes = 300 * 1024;

QString fillFolder(const QString& data)
{
    static const QString defaults = data + QStringLiteral("../default/");
    ClipPaths paths(data, defaults);
    const auto writeClip = [&](int place, int number) {
        const ClipFiles clip = paths.files(place, number);
        QByteArray body;
        if (number % PictureEvery == 7) {
            body = QByteArray(PictureBytes, char(number));
        } else {
            QString text = QStringLiteral("Clip %1 of place %2: ").arg(number).arg(place);
            const int length = 200 + (number * 97) % 2800;
            while (text.size() < length) {
                text += QStringLiteral("lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
            }
            body = ClipDataFile::encodePlainText(text.left(length));
        }
        bench::writeFile(clip.data, body);
        bench::writeFile(clip.preview, PreviewFile::encodeNew(body.left(400), makeCaption(QStringLiteral("clip"))));
    };
    for (int sheet = 0; sheet < Sheets; ++sheet) {
        QDir().mkpath(paths.folder(sheet));
        for (int n = 0; n < SheetModel::LibraryCells; ++n) {
            writeClip(sheet, n);
        }
    }
    QDir().mkpath(paths.folder(ClipPlace::ClipboardArea));
    for (int n = 0; n < SheetModel::ClipboardCells; ++n) {
        writeClip(ClipPlace::ClipboardArea, n);
    }
    for (const char* name : {"ClipHollin.def", "Views.dat", "Groups.dat", "Keys.dat"}) {
        bench::writeFile(data + QString::fromLatin1(name), QByteArray(600, 'x'));
    }
    return data;
}

struct Folder
{
    test::TempFolder temp;
    QString data = fillFolder(temp.file(QStringLiteral("Corvane_Data/")));
};

Folder& folder()
{
    static Folder shared;
    return shared;
}

class Answers : public BackupQuestions
{
public:
    std::optional<BackupKind> askKind(const QString&) override { return BackupKind::AllData; }
    bool askOverwrite(const QString&, const QString&) override { return true; }
    bool askUnknownSpace() override { return true; }
    void warn(const QString&) override { std::abort(); }
};

class Inline : public CopyRunner
{
public:
    CopyResult run(const QString&, const std::function<CopyResult(CopyProgress&)>& job) override
    {
        CopyProgress progress;
        return job(progress);
    }
};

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
    const long before = peakKilobytes(RUSAGE_SELF);
    int round = 0;
    for (auto _ : state) {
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
        if (QProcess::execute(QStringLiteral("cp"), command) != 0
            || (sync && QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), target}) != 0)) {
            state.SkipWithError("cp failed");
            break;
        }
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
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
