/*
 * Measures two things on a live X server: how fast KeySender types text through X11Keyboard, and
 * how long a global hot key takes to reach its grab handler. Typing rounds end with XSync on a
 * second display connection. Hot key rounds press Ctrl+Alt+5, either by XTest on a separate
 * connection or by starting xdotool, and poll the Qt event loop until the handler has counted a
 * press. They then wait 20 ms more so the releases arrive before the next round.
 */
#include "capture/KeySender.h"
#include "platform/x11/X11GlobalKeys.h"
#include "platform/x11/X11Keyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

// Characters per second of SendKeysEx, up to the server having taken every event in.
void typeText(benchmark::State& state, const QString& text)
{
    X11Keyboard keyboard;
    KeySender sender(keyboard);
    Display* display = XOpenDisplay(nullptr);
    for (auto _ : state) {
        sender.sendKeysEx(text, 0);
        XSync(display, False);
    }
    XCloseDisplay(display);
    // kIsRate divides by the elapsed time. For example, 10 rounds of the 224-character ASCII text
    // in 0.5 s give 4480 characters per second.
    state.counters["chars_per_second"]
        = benchmark::Counter(static_cast<double>(state.iterations() * text.size()), benchmark::Counter::kIsRate);
}

void BM_TypeAsciiText(benchmark::State& state)
{
    typeText(state, QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789. ").repeated(4));
}

// Characters the layout has no key for go through spare keycodes, with a pause for each new one.
void BM_TypeUnicodeText(benchmark::State& state)
{
    typeText(state, QStringLiteral("Grüße € Ωμέγα Привет 中文"));
}

// From a key press made by another client to the grab handler running on the event loop.
void hotKeyLatency(benchmark::State& state, bool throughXdotool)
{
    X11GlobalKeys keys;
    int fired = 0;
    // Only presses are counted, so the releases that follow don't end the next round early.
    keys.setGrabHandler([&fired](const GlobalKeyEvent& event) { fired += event.pressed ? 1 : 0; });
    keys.grab('5', KeyModifier::Control | KeyModifier::Alt);
    Display* other = XOpenDisplay(nullptr);
    const KeyCode control = XKeysymToKeycode(other, XK_Control_L);
    const KeyCode alt = XKeysymToKeycode(other, XK_Alt_L);
    const KeyCode five = XKeysymToKeycode(other, XK_5);
    QElapsedTimer timer;
    for (auto _ : state) {
        const int before = fired;
        timer.start();
        if (throughXdotool) {
            // startDetached does not wait, so the time includes starting xdotool.
            QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+5")});
        } else {
            // Presses Control, Alt and 5 in turn, then releases them in reverse, with CurrentTime
            // for no delay.
            for (KeyCode code : {control, alt, five}) {
                XTestFakeKeyEvent(other, code, True, CurrentTime);
            }
            for (KeyCode code : {five, alt, control}) {
                XTestFakeKeyEvent(other, code, False, CurrentTime);
            }
            XFlush(other);
        }
        // Up to 5 s; a press that never arrives is recorded as about 5 s and does not fail the
        // run.
        while (fired == before && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Let the releases arrive before the next press.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 20) {
            QCoreApplication::processEvents();
        }
    }
    XCloseDisplay(other);
}

void BM_HotKeyLatencyXTest(benchmark::State& state)
{
    hotKeyLatency(state, false);
}

void BM_HotKeyLatencyXdotool(benchmark::State& state)
{
    hotKeyLatency(state, true);
}

} // namespace

BENCHMARK(BM_TypeAsciiText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeUnicodeText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_HotKeyLatencyXTest)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_HotKeyLatencyXdotool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
