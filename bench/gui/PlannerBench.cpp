// Opening the year planner on a year with an entry on every day: from "Start Now" to the days painted. Run
// on a display of its own so that the window is a real X11 window:
// scripts/with-xvfb build/bench/gui/bench_planner
#include "BenchSupport.h"
#include "foundation/AppContext.h"
#include "foundation/ClipCaption.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/SingleInstance.h"
#include "gui/planner/PlannerController.h"
#include "gui/planner/PlannerGrid.h"
#include "gui/planner/PlannerWindow.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "planner/PlannerCalendar.h"
#include "planner/PlannerEntry.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Every day of the year has an entry: odd days of the month every year, even days this year only, each with
// a few lines of text and a caption wider than its cell.
void fillYear(const QString& dataFolder, int year)
{
    // All planner entries go into the "Group97" folder.
    const QString folder = dataFolder + QStringLiteral("Group97/");
    QDir().mkpath(folder);
    // Entries are made for every day that YearLayout lists for the year.
    const YearLayout layout(year, 1);
    for (const DayCell& day : layout.days()) {
        const EntryFileNames names = entryFileNames(day.date);
        const QString text
            = QStringLiteral("Appointment on %1\r\nwith several lines of notes\r\n").arg(dayTag(day.date)).repeated(4);
        const PlannerEntry entry {text,
                                  QStringLiteral("Appointment on %1 at the far end of town").arg(dayTag(day.date)),
                                  CellPalette::colours()[static_cast<std::size_t>(day.date.day() % CellPalette::Size)]};
        // A non-zero remainder marks an odd day, which goes to the every-year file name; even days
        // go to the this-year name.
        writeFile(folder + (day.date.day() % 2 ? names.everyYear : names.thisYear), entry.encode());
    }
}

// Fills every day of the current year with a planner entry, starts the whole program on the fake
// platform, then times fifteen openings of the planner. Each timed opening runs from startNow to a
// synchronous repaint of its grid.
void BM_OpenPlannerOnAFullYear(benchmark::State& state)
{
    QTemporaryDir root;
    QTemporaryDir runtime;
    const QString app = root.path() + QStringLiteral("/app/");
    const QString data = app + QStringLiteral("Corvane_Data/");
    QDir().mkpath(data);
    QFile source(QStringLiteral(CORVANE_SOURCE_DIR "/tests/data/settings/ClipHollin.def"));
    source.open(QIODevice::ReadOnly);
    QByteArray options = source.readAll();
    options[27] = 1; // the first start is done
    writeFile(data + QStringLiteral("ClipHollin.def"), options);
    // The year filled is the current one, read from the system date.
    fillYear(data, QDate::currentDate().year());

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
    MainController controller(context, instance, clipboard, keyboard);
    // A start-up that does not reach Running skips the benchmark before anything is timed.
    if (controller.start(FolderEnvironment {app, QString(), QString()}) != StartUpResult::Running) {
        state.SkipWithError("start-up failed");
        return;
    }
    PlannerController* planner = controller.planner();
    constexpr int Opens = 15;
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < Opens; ++i) {
            QElapsedTimer timer;
            timer.start();
            planner->startNow();
            // repaint() paints at once, so the painting falls inside the timed span.
            planner->window()->grid()->repaint();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            // Pending events are processed after the time is taken, so they are not counted.
            QCoreApplication::processEvents();
        }
        std::sort(times.begin(), times.end());
        // Fifteen is odd, so the median is the single middle value at index 7.
        state.counters["median_ms"] = times[Opens / 2];
        state.counters["max_ms"] = times.back();
        int shown = 0;
        // Counts the grid's days whose caption is not empty, a check that the entries written were
        // read.
        for (int day = 0; day < planner->window()->grid()->dayCount(); ++day) {
            shown += planner->window()->grid()->day(day).caption.isEmpty() ? 0 : 1;
        }
        state.counters["days_with_entry"] = shown;
    }
    // The planner is unloaded before the program exits.
    planner->unload();
    controller.lifecycle()->exitFromViewMenu();
}
BENCHMARK(BM_OpenPlannerOnAFullYear)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // No platform is forced here; the one in the environment is used, which is why the header asks
    // for a display of its own.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
