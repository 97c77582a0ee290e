// Main window benchmarks on the offscreen platform: switching between two views that show different full
// sheets, and drawing the whole grid.
#include "BenchSupport.h"
#include "foundation/AppContext.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/FatalExit.h"
#include "foundation/PreviewFile.h"
#include "foundation/SingleInstance.h"
#include "foundation/UserMessages.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/ViewController.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Fills every library cell of a sheet with a text clip.
void fillSheet(const QString& dataFolder, int sheet)
{
    // Each sheet gets its own folder, "Group" followed by the sheet number.
    const QString folder = dataFolder + QStringLiteral("Group%1/").arg(sheet);
    QDir().mkpath(folder);
    // For every library cell two files are written: "Group.N" with the clip and "Thumb.N" with its
    // preview, the colour cycling through the palette by cell modulo CellPalette::Size.
    for (int cell = 0; cell < SheetModel::LibraryCells; ++cell) {
        const QString text
            = QStringLiteral("Sheet %1 clip number %2 with a caption wider than its cell").arg(sheet).arg(cell);
        writeFile(folder + QStringLiteral("Group.%1").arg(cell), ClipDataFile::encodePlainText(text));
        writeFile(folder + QStringLiteral("Thumb.%1").arg(cell),
                  PreviewFile::encode(PreviewFile::bodyText(text).toUtf8(),
                                      text,
                                      CellPalette::colours()[static_cast<std::size_t>(cell % CellPalette::Size)]));
    }
}

// Writes a settings file, a views file in which view 1 shows sheet 1, and full sheets 0 and 1,
// then starts the whole program on the fake platform and times twenty switches between views 0 and
// 1.
void BM_SwitchBetweenViewsOfFullSheets(benchmark::State& state)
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
    QByteArray views;
    // Every view starts from its defaults at point (300, 300); only view 1 is changed, to sheet 1
    // with clipsVertical 0.
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
        if (view == 1) {
            record.sheet = 1;
            record.clipsVertical = 0;
        }
        views += record.encode();
    }
    // The records are concatenated in view order into one file.
    writeFile(data + QStringLiteral("Views.dat"), views);
    fillSheet(data, 0);
    fillSheet(data, 1);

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
    const FolderEnvironment environment {app, QString(), QString()};
    // A start-up that does not reach Running skips the benchmark before anything is timed.
    if (controller.start(environment) != StartUpResult::Running) {
        state.SkipWithError("start-up failed");
        return;
    }
    // Twenty switches, back and forth; the median is the figure that counts.
    constexpr int Switches = 20;
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < Switches; ++i) {
            QElapsedTimer timer;
            timer.start();
            // Even i goes to view 1 and odd i back to view 0, so the switches run 1, 0, 1, 0 and
            // each one changes the view shown.
            controller.views()->switchView(i % 2 == 0 ? 1 : 0);
            // Events posted by the switch are processed inside the timed span, so their work
            // counts in the figure.
            QCoreApplication::processEvents();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        // With 20 sorted times the median is the mean of indexes 9 and 10.
        state.counters["median_ms"] = (times[Switches / 2 - 1] + times[Switches / 2]) / 2;
        state.counters["max_ms"] = times.back();
    }
    controller.lifecycle()->exitFromViewMenu();
}
BENCHMARK(BM_SwitchBetweenViewsOfFullSheets)->Unit(benchmark::kMillisecond)->Iterations(1);

// Paints the grid alone, with no program running: every library and clipboard cell of a SheetModel
// is filled, and each iteration renders the viewport into one image.
void BM_PaintTheWholeGrid(benchmark::State& state)
{
    SheetModel model;
    for (int cell = 0; cell < SheetModel::LibraryCells; ++cell) {
        model.library[static_cast<std::size_t>(cell)]
            = CellModel {QStringLiteral("Library clip %1 with a long caption").arg(cell),
                         CellPalette::toRgb(CellPalette::colours()[static_cast<std::size_t>(cell % CellPalette::Size)]),
                         true};
    }
    for (int cell = 0; cell < SheetModel::ClipboardCells; ++cell) {
        // Clipboard cells get a default-constructed colour, unlike the library cells.
        model.clipboard[static_cast<std::size_t>(cell)]
            = CellModel {QStringLiteral("Clipboard clip %1").arg(cell), {}, true};
    }
    CellGrid grid;
    grid.setModel(&model);
    grid.resize(grid.cellWidth() * 9 + 20, grid.rowPitch() * 62 + 20);
    grid.show();
    // The image matches the viewport size, so each render covers the whole visible grid.
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new painter each iteration, ended when the iteration's scope closes.
        QPainter painter(&image);
        grid.viewport()->render(&painter);
        // Keeps the rendered pixels observable so the render is not optimised away.
        benchmark::DoNotOptimize(image.bits());
    }
}
// No fixed iteration count: the library chooses how many renders to time.
BENCHMARK(BM_PaintTheWholeGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
