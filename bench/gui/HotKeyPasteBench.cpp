// A hot-key clip pasted by the whole program: from the key pressed by another client (XTest on a
// connection of its own) to the clip's text complete in a Tk entry that already has the focus. Run on a
// display of its own:
//   scripts/with-xvfb build/bench/gui/bench_hotkey_paste
#include "BenchSupport.h"
#include "capture/ClipboardFormats.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/FatalExit.h"
#include "foundation/SingleInstance.h"
#include "foundation/UserMessages.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "picture/Dib.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11GlobalKeys.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Returns the whole file as UTF-8, or an empty string when it cannot be opened, so polling before
// the Tk script has written the file just fails the comparison and the poll goes on.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Builds a data folder holding one hot-key clip and starts the whole program on the X11 platform
// classes. It then launches a Tk entry as the paste target and presses Ctrl+Alt+5 twenty times
// from a second X connection, timing each press until the entry holds one more copy of the clip.
void BM_HotKeyClipIntoFocusedTkEntry(benchmark::State& state)
{
    QTemporaryDir root;
    QTemporaryDir runtime;
    const QString app = root.path() + QStringLiteral("/app/");
    const QString data = app + QStringLiteral("Corvane_Data/");
    QDir().mkpath(data + QStringLiteral("Group20"));
    // The settings file is copied from the test data and patched, so the program does not start as
    // a first run.
    QFile source(QStringLiteral(CORVANE_SOURCE_DIR "/tests/data/settings/ClipHollin.def"));
    source.open(QIODevice::ReadOnly);
    QByteArray options = source.readAll();
    options[27] = 1; // the first start is done
    writeFile(data + QStringLiteral("ClipHollin.def"), options);
    // Cell 378 of the hot-key sheet stands for Ctrl + Alt + 5.
    const QString clip = QStringLiteral("clip text ");
    // The clip is written as a plain-text clip file; the number after "Group." is the cell.
    writeFile(data + QStringLiteral("Group20/Group.378"), ClipDataFile::encodePlainText(clip));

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
    X11GlobalKeys globalKeys;
    globalKeys.ignoreKeysOf(keyboard);
    AbortingFatal fatal;
    SilentMessages messages;
    DataFiles files {fatal, messages};
    SystemClock clock;
    AppContext context {Services {Platform {windows, shell}, files, fatal, messages, clock}};
    SingleInstance instance {runtime.path(), QStringLiteral("BM")};
    MainController controller(context, instance, clipboard, keyboard);
    controller.setGlobalKeys(&globalKeys);
    // A start-up that does not reach Running skips the benchmark before anything is timed.
    if (controller.start({app, QString(), QString()}) != StartUpResult::Running) {
        state.SkipWithError("start-up failed");
        return;
    }

    // The Tk script is given this path and writes its entry's text there; readText compares that
    // text with the expected pastes.
    const QString output = root.path() + QStringLiteral("/entry");
    QProcess target;
    target.start(
        QStringLiteral("python3"),
        {QStringLiteral(CORVANE_SOURCE_DIR "/tests/e2e/tk_target.py"), output, QStringLiteral("Paste target")});
    // The watcher takes the entry as the target window once it is in front.
    if (!pumpUntil(
            [&] {
                // All three must hold within 10000 ms: the file exists, the foreground window has
                // the Tk title, and the program's context has taken that same window as its
                // target.
                return QFile::exists(output) && windows.windowTitle(windows.foregroundWindow()) == "Paste target"
                    && context.targetWindow == windows.foregroundWindow();
            },
            10000)) {
        state.SkipWithError("the Tk entry did not come to the front");
        return;
    }

    // A connection of its own, so the key events come from a client other than the program's Qt
    // connection.
    Display* other = XOpenDisplay(nullptr);
    const KeyCode control = XKeysymToKeycode(other, XK_Control_L);
    const KeyCode alt = XKeysymToKeycode(other, XK_Alt_L);
    const KeyCode five = XKeysymToKeycode(other, XK_5);
    constexpr int Pastes = 20;
    for (auto _ : state) {
        std::vector<double> times;
        // n starts at 1 because the entry keeps earlier pastes: after the third press it must read
        // "clip text clip text clip text ".
        for (int n = 1; n <= Pastes; ++n) {
            const QString expected = clip.repeated(n);
            QElapsedTimer timer;
            timer.start();
            // Keys go down as Ctrl, Alt, 5 and come up in the reverse order, as a person would
            // press the chord.
            for (KeyCode code : {control, alt, five}) {
                XTestFakeKeyEvent(other, code, True, CurrentTime);
            }
            for (KeyCode code : {five, alt, control}) {
                XTestFakeKeyEvent(other, code, False, CurrentTime);
            }
            // Sends the queued fake events to the server now; otherwise they could sit in the Xlib
            // buffer while pumpUntil waits.
            XFlush(other);
            // The time includes pumping the program's events until the file matches, up to 5000
            // ms; a miss ends the round early with fewer than Pastes times.
            if (!pumpUntil([&] { return readText(output) == expected; }, 5000)) {
                state.SkipWithError("the clip did not arrive");
                break;
            }
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        // Counters are set only when all twenty pastes arrived.
        if (times.size() == Pastes) {
            std::sort(times.begin(), times.end());
            // With 20 sorted times the median is the mean of indexes 9 and 10.
            state.counters["median_ms"] = (times[Pastes / 2 - 1] + times[Pastes / 2]) / 2;
            state.counters["max_ms"] = times.back();
        }
    }
    // The second connection is closed and the Tk process stopped, waiting up to 3000 ms, before
    // the program exits through its View menu path.
    XCloseDisplay(other);
    target.terminate();
    target.waitForFinished(3000);
    controller.lifecycle()->exitFromViewMenu();
}
// One iteration, which itself holds the twenty timed pastes.
BENCHMARK(BM_HotKeyClipIntoFocusedTkEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // High-DPI scaling is off and the xcb platform forced so that windows are real X11 windows on
    // the display given.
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
