// The clip menu from the right mouse button's release on a clip to the menu painted on screen, over a full
// sheet. Run on a display of its own so that the menu is a real X11 window:
// scripts/with-xvfb build/bench/gui/bench_clip_menu
#include "BenchSupport.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/FatalExit.h"
#include "foundation/PreviewFile.h"
#include "foundation/SingleInstance.h"
#include "foundation/UserMessages.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/grid/CellGrid.h"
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
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Fills every library cell of sheet 0 under Group0 with a Group.N data file and a Thumb.N preview.
// Each preview's caption is the clip text itself, written to be wider than the cell.
void fillSheetZero(const QString& dataFolder)
{
    const QString folder = dataFolder + QStringLiteral("Group0/");
    QDir().mkpath(folder);
    for (int cell = 0; cell < SheetModel::LibraryCells; ++cell) {
        const QString text = QStringLiteral("Clip number %1 with a caption wider than its cell").arg(cell);
        writeFile(folder + QStringLiteral("Group.%1").arg(cell), ClipDataFile::encodePlainText(text));
        writeFile(folder + QStringLiteral("Thumb.%1").arg(cell),
                  PreviewFile::encodeNew(PreviewFile::bodyText(text).toUtf8(), text));
    }
}

// The press reports the right button in buttons() and the release reports none, as a real release
// does.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type,
                      QPointF(at),
                      QPointF(widget->mapToGlobal(at)),
                      Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void BM_RightClickToClipMenuShown(benchmark::State& state)
{
    QTemporaryDir root;
    // A separate runtime folder for SingleInstance, so this run doesn't meet another instance's
    // files.
    QTemporaryDir runtime;
    const QString app = root.path() + QStringLiteral("/app/");
    const QString data = app + QStringLiteral("Corvane_Data/");
    QDir().mkpath(data);
    QFile source(QStringLiteral(CORVANE_SOURCE_DIR "/tests/data/settings/ClipHollin.def"));
    source.open(QIODevice::ReadOnly);
    QByteArray options = source.readAll();
    options[27] = 1; // the first start is done
    options[526] = static_cast<char>(state.range(0)); // one or two columns
    writeFile(data + QStringLiteral("ClipHollin.def"), options);
    fillSheetZero(data);

    // Fake windows, shell, clipboard and keyboard, so only the controller, main window, grid and
    // menu code run for real.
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
    if (controller.start(FolderEnvironment {app, QString(), QString()}) != StartUpResult::Running) {
        state.SkipWithError("start-up failed");
        return;
    }
    CellGrid* grid = controller.mainWindow()->grid();
    // The centre of library cell 3, mapped to global coordinates for the cursor and used directly
    // for the mouse events.
    const QPoint cell = grid->cellRect({CellArea::Library, 3}).center();
    QElapsedTimer timer;
    double shownAfter = -1;
    // Records the time since the release. The hide is queued on the event loop rather than done
    // here, so the menu finishes showing before it is closed and the next click does not land on
    // an open popup.
    QObject::connect(controller.clipMenu(), &ClipMenuController::menuShown, [&] {
        shownAfter = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menu->hide();
            }
        });
    });
    constexpr int Clicks = 20;
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < Clicks; ++i) {
            shownAfter = -1;
            // The cursor is moved onto the cell and pending events are handled before each press.
            QCursor::setPos(grid->viewport()->mapToGlobal(cell));
            QCoreApplication::processEvents();
            sendMouse(grid->viewport(), QEvent::MouseButtonPress, cell);
            // Started after the press, so only the time from release to shown menu is measured.
            timer.start();
            sendMouse(grid->viewport(), QEvent::MouseButtonRelease, cell);
            // menuShown must fire while the release is being handled; if it hasn't by the time
            // sendEvent returns, the run is reported as failed.
            if (shownAfter < 0) {
                state.SkipWithError("the menu did not show");
                return;
            }
            times.push_back(shownAfter);
        }
        std::sort(times.begin(), times.end());
        // Clicks is even, so the median averages times[9] and times[10] of the 20 sorted times.
        state.counters["median_ms"] = (times[Clicks / 2 - 1] + times[Clicks / 2]) / 2;
        state.counters["max_ms"] = times.back();
    }
    // Exits through the lifecycle controller, the same path as the view menu's exit.
    controller.lifecycle()->exitFromViewMenu();
}
BENCHMARK(BM_RightClickToClipMenuShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
