// Time from process start to the main window being mapped, and resident memory after start.
// Run on an X display without a window manager (the window is then mapped straight onto the root):
//   scripts/with-xvfb sh -c 'pkill openbox; build/bench/startup/bench_startup'
#include "platform/x11/X11Properties.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads the VmRSS line of /proc/<pid>/status, so "VmRSS:   81234 kB" gives 81234. Returns 0 when
// the file cannot be opened or holds no such line.
long residentKilobytes(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // mid(6) drops "VmRSS:". After trimming, the first space-separated word is the number,
            // and the "kB" unit after it is discarded.
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

void prepareDataFolder(const QString& app)
{
    // A data folder whose first start is done, so no welcome form opens.
    QDir().mkpath(app + QStringLiteral("/Corvane_Data"));
    // The run starts from a fixture options file copied into the temporary folder, with two bytes
    // patched.
    QFile source(QStringLiteral(CORVANE_SOURCE_DIR "/tests/data/settings/ClipHollin.def"));
    source.open(QIODevice::ReadOnly);
    QByteArray options = source.readAll();
    options[27] = 1;
    options[19] = 0; // not minimised
    QFile target(app + QStringLiteral("/Corvane_Data/ClipHollin.def"));
    target.open(QIODevice::WriteOnly);
    target.write(options);
}

void StartUpToMainWindow(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    // Selecting SubstructureNotify on the root makes the X server report a MapNotify for each
    // window mapped straight onto the root. A reparenting window manager would hide those maps
    // from the root.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    QTemporaryDir app;
    // The binary is copied so it runs beside the Corvane_Data folder prepared next to it.
    QFile::copy(QStringLiteral(CORVANE_BINARY_DIR "/bin/corvane"), app.path() + QStringLiteral("/corvane"));
    prepareDataFolder(app.path());
    const QByteArray executable = (app.path() + QStringLiteral("/corvane")).toLocal8Bit();
    long rss = 0;

    for (auto _ : state) {
        // Timing starts before fork, so it includes process creation and exec.
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execl(executable.constData(), executable.constData(), static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit skips the handlers and stdio buffers the child
            // inherited through fork. 127 is the conventional "command not found" status.
            _exit(127);
        }
        bool shown = false;
        while (!shown) {
            XEvent event;
            XNextEvent(display, &event);
            // Maps of other windows are ignored. Only a window whose process id matches the child
            // ends the wait.
            if (event.type == MapNotify && corvane::windowProcessId(display, event.xmap.window) == child) {
                shown = true;
            }
        }
        const auto elapsed = std::chrono::steady_clock::now() - started;
        // With UseManualTime this wall time to the first map, in seconds, is the reported time.
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        rss = residentKilobytes(child);
        // SIGTERM then waitpid reaps the child, so the next repetition starts with no leftover
        // process.
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    // rss holds the last reading taken. With one iteration per repetition, that is this
    // repetition's value, converted from kB to MB.
    state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
    XCloseDisplay(display);
}

} // namespace

// Ten repetitions of one iteration each: every start is a fresh process, and the report gives the
// spread over ten starts.
BENCHMARK(StartUpToMainWindow)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
