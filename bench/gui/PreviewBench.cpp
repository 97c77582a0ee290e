// Hover to preview shown, through the whole program: the pointer moved by another client (XTest on a
// connection of its own) onto a clip's cell, until the preview window is mapped with the clip's text. The
// preview shows on its timer's first tick, 300 ms after the hover; beyond_timer_ms is what it takes on top.
// Run on a display of its own:
//   scripts/with-xvfb build/bench/gui/bench_preview
#include "BenchSupport.h"
#include "capture/ClipboardFormats.h"
#include "foundation/AnsiText.h"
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
#include "gui/preview/PreviewController.h"
#include "gui/preview/Viewer.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/MainWindow.h"
#include "picture/Dib.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Whether the X server has the window mapped, asked on the other client's connection.
bool isMapped(Display* display, Window window)
{
    // A window id of 0 answers false without asking the server; a failed XGetWindowAttributes
    // returns 0 and also gives false. IsViewable needs the window and its ancestors mapped.
    XWindowAttributes attributes;
    return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Writes two long text clips with their previews, starts the whole program on the X11 platform
// classes, and moves the pointer twenty times from a corner onto clipboard cell 0 or 1. Each hover
// is timed from the move until the viewer is mapped with that clip's text.
void BM_HoverToPreviewShown(benchmark::State& state)
{
    QTemporaryDir root;
    QTemporaryDir runtime;
    const QString app = root.path() + QStringLiteral("/app/");
    const QString data = app + QStringLiteral("Corvane_Data/");
    // The "Clips" folder holds the clipboard cells' files, an .img clip and a .tmb preview for
    // each number.
    QDir().mkpath(data + QStringLiteral("Clips"));
    QFile source(QStringLiteral(CORVANE_SOURCE_DIR "/tests/data/settings/ClipHollin.def"));
    source.open(QIODevice::ReadOnly);
    QByteArray options = source.readAll();
    options[27] = 1; // the first start is done
    writeFile(data + QStringLiteral("ClipHollin.def"), options);
    for (const int number : {0, 1}) {
        // Each text is its label repeated 200 times, "clip 0 clip 0 ...", so it is long enough to
        // fill a preview.
        const QString text = QStringLiteral("clip %1 ").arg(number).repeated(200);
        writeFile(data + QStringLiteral("Clips/Clip%1.img").arg(number), ClipDataFile::encodePlainText(text));
        writeFile(data + QStringLiteral("Clips/Clip%1.tmb").arg(number),
                  PreviewFile::encodeNew(PreviewFile::bodyText(text).toUtf8(), makeCaption(text)));
    }

    // The callback answers true only for the native id of one of this process's own top-level
    // widgets; widgets with no native window have id 0 and never match.
    X11Windows windows([](WindowId id) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() != 0 && static_cast<WindowId>(widget->internalWinId()) == id) {
                return true;
            }
        }
        return false;
    });
    X11Shell shell;
    X11Keyboard keyboard;
    X11Clipboard clipboard(ClipboardFormats::markerName(QStringLiteral("PO")),
                           ClipboardFormats::markerTarget(QStringLiteral("PO")),
                           {[](const QImage& image) { return imageToDib(image); },
                            [](const QByteArray& dib) { return dibToImage(dib); },
                            [](const QByteArray& narrow) { return decodeAnsi(narrow); }});
    AbortingFatal fatal;
    SilentMessages messages;
    DataFiles files {fatal, messages};
    SystemClock clock;
    AppContext context {Services {Platform {windows, shell}, files, fatal, messages, clock}};
    SingleInstance instance {runtime.path(), QStringLiteral("BM")};
    MainController controller(context, instance, clipboard, keyboard);
    // A start-up that does not reach Running skips the benchmark before anything is timed.
    if (controller.start({app, QString(), QString()}) != StartUpResult::Running) {
        state.SkipWithError("start-up failed");
        return;
    }
    MainWindow* window = controller.mainWindow();
    CellGrid* grid = window->grid();
    Viewer* viewer = controller.preview()->viewer();
    // The condition is never true, so this just processes events for a full 1000 ms before cell
    // positions are read.
    pumpUntil([] { return false; }, 1000);
    // Centres of clipboard cells 0 and 1 in global screen coordinates, read once, so the window
    // must stay where it is for the whole run.
    const QPoint cells[] = {
        grid->viewport()->mapToGlobal(grid->cellRect({CellArea::Clipboard, 0}).center()),
        grid->viewport()->mapToGlobal(grid->cellRect({CellArea::Clipboard, 1}).center()),
    };
    const QRect screen = window->screen()->geometry();
    // A point 5 pixels in from the screen's bottom-left corner, used as the place away from the
    // grid.
    const QPoint away(screen.left() + 5, screen.bottom() - 5);

    Display* other = XOpenDisplay(nullptr);
    constexpr int Hovers = 20;
    for (auto _ : state) {
        std::vector<double> times;
        for (int n = 0; n < Hovers; ++n) {
            // Screen -1 moves the pointer on the current screen.
            XTestFakeMotionEvent(other, -1, away.x(), away.y(), CurrentTime);
            XFlush(other);
            // Each hover starts with the preview hidden: the pointer goes away and the wait for
            // the viewer to unmap is not timed.
            if (!pumpUntil([&] { return !isMapped(other, viewer->internalWinId()); }, 3000)) {
                state.SkipWithError("the preview did not go when the mouse left");
                break;
            }
            // Hovers alternate between the two cells, so each expects different text: n = 3 goes
            // to cell 1 and expects "clip 1 ".
            const QString expected = QStringLiteral("clip %1 ").arg(n % 2);
            const QPoint cell = cells[n % 2];
            QElapsedTimer timer;
            timer.start();
            XTestFakeMotionEvent(other, -1, cell.x(), cell.y(), CurrentTime);
            XFlush(other);
            if (!pumpUntil(
                    [&] {
                        // Both must hold: the server has the viewer mapped and the viewer's text
                        // begins with this clip's label.
                        return isMapped(other, viewer->internalWinId()) && viewer->shownText().startsWith(expected);
                    },
                    3000)) {
                state.SkipWithError("the preview did not show");
                break;
            }
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        // Counters are set only when all twenty hovers showed their preview.
        if (times.size() == Hovers) {
            std::sort(times.begin(), times.end());
            const double median = (times[Hovers / 2 - 1] + times[Hovers / 2]) / 2;
            state.counters["median_ms"] = median;
            // The timer's tick is taken off the median: with TickMs 300, a median of 340 ms gives
            // 40.
            state.counters["beyond_timer_ms"] = median - PreviewController::TickMs;
            state.counters["max_ms"] = times.back();
        }
    }
    // The second connection is closed before the program exits through its View menu path.
    XCloseDisplay(other);
    controller.lifecycle()->exitFromViewMenu();
}
BENCHMARK(BM_HoverToPreviewShown)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // High-DPI scaling is off and the xcb platform forced so that windows are real X11 windows
    // with screen coordinates matching the fake pointer moves.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    // Keeps the application from quitting when its last window closes while benchmarks still run.
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
