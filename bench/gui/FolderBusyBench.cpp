// A backup of 20 full sheets through the Backup and Restore window of the whole program (offscreen), alone
// and with a command-line client that asks to add a clip twenty times a second while it runs: how long each
// refusal takes to come back, and whether the backup is any slower for it.
#include "BenchSupport.h"
#include "DataFolderFiles.h"
#include "FullDataFolder.h"
#include "backup/FileOps.h"
#include "cli/InstanceClient.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/SingleInstance.h"
#include "gui/backup/BackupController.h"
#include "gui/backup/BackupForm.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/MainWindow.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

constexpr int Sheets = 20;

// Tells when the copy has begun, so that the client asks only while the backup holds the folder.
class WatchedFileOps : public PosixFileOps
{
public:
    std::unique_ptr<ReadFile> openRead(const QString& path, QString* error) override
    {
        started = true;
        return PosixFileOps::openRead(path, error);
    }
    std::atomic<bool> started {false};
};

struct Program
{
    QTemporaryDir root;
    QTemporaryDir runtime;
    QString app = root.path() + QStringLiteral("/app/");
    FakeWindows windows;
    FakeShell shell;
    FakeClipboard clipboard;
    FakeKeyboard keyboard;
    AbortingFatal fatal;
    SilentMessages messages;
    DataFiles files {fatal, messages};
    SystemClock clock;
    AppContext context {Services {Platform {windows, shell}, files, fatal, messages, clock}};
    SingleInstance instance {runtime.path(), QStringLiteral("BM")};
    MainController controller {context, instance, clipboard, keyboard};

    Program()
    {
        const QString data = fillFullDataFolder(app + QStringLiteral("Corvane_Data/"), Sheets);
        for (const char* name : {"ClipHollin.def", "Views.dat", "Groups.dat", "Keys.dat"}) {
            QFile::remove(data + QString::fromLatin1(name));
        }
        test::skipWelcome(data);
    }
};

// Runs one backup through the window into a new folder; gives its time in milliseconds.
double backupThroughTheWindow(Program& program, WatchedFileOps& disk, const QString& target)
{
    QDir().mkpath(target);
    BackupController::Hooks hooks;
    hooks.fileOps = &disk;
    MainServices& services = program.controller.services();
    BackupController window(program.context,
                            *services.encryption,
                            *services.watcher,
                            *program.controller.mainWindow(),
                            *services.dataFolderWriters,
                            program.controller.dataFolderGate(),
                            hooks);
    double ms = 0;
    QTimer::singleShot(0, [&] {
        BackupForm* form = window.form();
        form->findChild<QPushButton*>(QStringLiteral("EnterBtn"))->click();
        form->findChild<QLineEdit*>(QStringLiteral("FolderBox"))->setText(target);
        form->findChild<QPushButton*>(QStringLiteral("FolderOKBtn"))->click();
        QElapsedTimer timer;
        timer.start();
        form->findChild<QPushButton*>(QStringLiteral("BackupBtn"))->click();
        ms = double(timer.nsecsElapsed()) / 1e6;
        form->findChild<QPushButton*>(QStringLiteral("EndOKBtn"))->click();
    });
    window.open();
    return ms;
}

void BackupOfFullSheets(benchmark::State& state)
{
    const bool clientAsks = state.range(0) != 0;
    Program program;
    if (program.controller.start({program.app, QString(), QString()}) != StartUpResult::Running) {
        state.SkipWithError("start-up failed");
        return;
    }
    std::vector<double> refusals;
    int round = 0;
    int notBusy = 0;
    for (auto _ : state) {
        WatchedFileOps disk;
        std::atomic<bool> done {false};
        std::thread client;
        if (clientAsks) {
            client = std::thread([&] {
                const InstanceClient socket(SingleInstance::socketPath(program.runtime.path(), QStringLiteral("BM")));
                InstanceRequest request;
                request.command.verb = CliVerb::Add;
                request.input = "a clip while the backup runs";
                while (!disk.started && !done) {
                    std::this_thread::yield();
                }
                while (!done) {
                    QElapsedTimer timer;
                    timer.start();
                    const InstanceClient::Result result = socket.send(request, 30000);
                    if (done) {
                        break;
                    }
                    refusals.push_back(double(timer.nsecsElapsed()) / 1e6);
                    notBusy += result.reply.exitCode == CliExit::Busy ? 0 : 1;
                    // A script that retries, not a flood: twenty requests a second.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        }
        const QString target = program.root.path() + QStringLiteral("/backup%1").arg(round++);
        state.SetIterationTime(backupThroughTheWindow(program, disk, target) / 1000.0);
        done = true;
        if (client.joinable()) {
            client.join();
        }
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    if (!refusals.empty()) {
        std::sort(refusals.begin(), refusals.end());
        state.counters["refusals"] = double(refusals.size());
        state.counters["refusal_median_ms"] = refusals[refusals.size() / 2];
        state.counters["refusal_max_ms"] = refusals.back();
        state.counters["answers_not_busy"] = notBusy;
    }
    program.controller.lifecycle()->exitFromViewMenu();
}

} // namespace

// 0: the backup alone; 1: with a client asking all along. Interleaved rounds would share the page cache the
// same way; the first round warms it for both.
BENCHMARK(BackupOfFullSheets)
    ->Arg(0)
    ->Arg(1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
