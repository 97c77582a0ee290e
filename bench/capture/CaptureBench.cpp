// Capture figures of the real program, measured from other programs that copy, as a user's would:
//   scripts/with-xvfb build/bench/capture/bench_capture
// Latency is the time from the copy to the clip's preview showing the new caption. Bursts are copied by a Qt
// program, a plain Xlib program and xclip started anew for each copy; "kept" counts the copies found in the
// history. The GUI's longest stall is the longest gap of the event loop while hostile owners hold the
// clipboard.
#include "BenchSupport.h"
#include "capture/ClipCapture.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "foundation/AnsiText.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "picture/Dib.h"
#include "platform/x11/X11Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <set>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Runs a copy of the built program from a temporary folder, with its data folder beside it, and
// reads results back from the clip files the program writes. The destructor terminates the
// process.
class Program
{
public:
    Program()
    {
        QFile::copy(QStringLiteral(CORVANE_BINARY_DIR "/bin/corvane"), m_folder.path() + QStringLiteral("/corvane"));
        QDir().mkpath(data());
        QFile golden(QStringLiteral(CORVANE_SOURCE_DIR "/tests/data/settings/ClipHollin.def"));
        golden.open(QIODevice::ReadOnly);
        QByteArray options = golden.readAll();
        options[27] = 1; // first start done
        QFile target(data() + QStringLiteral("ClipHollin.def"));
        target.open(QIODevice::WriteOnly);
        target.write(options);
        target.close();
        m_process.start(m_folder.path() + QStringLiteral("/corvane"), {});
        m_process.waitForStarted();
        // Serves events for two seconds so the program can finish starting before any copy is
        // made.
        pump(2000);
    }
    ~Program()
    {
        m_process.terminate();
        // Gives the program up to 5 s to exit after the terminate request.
        m_process.waitForFinished(5000);
    }

    QString data() const { return m_folder.path() + QStringLiteral("/Corvane_Data/"); }
    qint64 pid() const { return m_process.processId(); }

    // Returns an empty string when Clip0.tmb is missing or its trailer can't be read, so a caller
    // that is waiting just keeps polling.
    QString newestCaption() const
    {
        QFile file(data() + QStringLiteral("Clips/Clip0.tmb"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const auto trailer = PreviewFile::readTrailer(file.readAll());
        return trailer ? trailer->caption : QString();
    }

    int historyCount() const
    {
        // Counts the Thumb.* previews in Group99, the history ring.
        return static_cast<int>(QDir(data() + QStringLiteral("Group99")).entryList({QStringLiteral("Thumb.*")}).size());
    }

    // The captions of every entry of the history ring.
    std::set<QString> historyCaptions() const
    {
        std::set<QString> captions;
        const QDir history(data() + QStringLiteral("Group99"));
        for (const QString& name : history.entryList({QStringLiteral("Thumb.*")})) {
            QFile file(history.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                if (const auto trailer = PreviewFile::readTrailer(file.readAll())) {
                    captions.insert(trailer->caption);
                }
            }
        }
        return captions;
    }

    // VmHWM is the process's peak resident size in kB. A line "VmHWM:   12345 kB" gives "   12345
    // kB" after mid(6), then "12345" after trimming and splitting, so 12345. If the line is not
    // found, the result is 0.
    long peakMemoryKb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                return line.mid(6).trimmed().split(' ').first().toLong();
            }
        }
        return 0;
    }

    // Serves the clipboard while it waits, sleeping between events so the program measured gets the CPU.
    static void pump(int milliseconds)
    {
        // The single-shot timer quits the nested loop, so the caller always waits the full time,
        // however little happens.
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Waits, serving the clipboard meanwhile, until the newest clip shows the caption.
    bool waitForCaption(const QString& caption, int timeoutMs) const
    {
        // Each pass handles pending events without blocking, so requests for the clipboard this
        // process owns get answered, then rereads the preview file and sleeps 0.5 ms.
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 0);
            if (newestCaption() == caption) {
                return true;
            }
            QThread::usleep(500);
        }
        return false;
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

// setMimeData takes ownership of the QMimeData, so it is not deleted here.
void copyText(const QString& text)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    QApplication::clipboard()->setMimeData(mime);
}

// Each round times one copy, from setting the clipboard until the newest preview shows that text.
// A new number in each text keeps every copy distinct.
void CopyToClipLatency(benchmark::State& state)
{
    Program program;
    int n = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const QString text = QStringLiteral("latency copy %1").arg(n++);
        QElapsedTimer timer;
        timer.start();
        copyText(text);
        if (!program.waitForCaption(text, 5000)) {
            state.SkipWithError("clip not written");
            return;
        }
        // The same elapsed time feeds the manual iteration time and, in milliseconds, the list for
        // the median.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        times.push_back(timer.nsecsElapsed() / 1e6);
        // A 100 ms untimed pause lets the program settle before the next timed copy.
        Program::pump(100);
    }
    std::sort(times.begin(), times.end());
    // With 50 iterations this takes times[25], the upper of the two middle values; the empty check
    // covers a run with no rounds.
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}
BENCHMARK(CopyToClipLatency)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// Another program that owns the clipboard (tests/e2e/tools/ClipboardOwner.cpp).
QProcess* startOwner(const QStringList& arguments)
{
    // Heap-allocated and handed to the caller, who must delete it.
    auto* owner = new QProcess;
    owner->start(QStringLiteral(CLIPBOARD_OWNER), arguments);
    owner->waitForStarted();
    return owner;
}

void xclipCopy(const QString& text)
{
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    xclip.waitForFinished(5000);
}

// Copies count texts prefix0.. prefix<count-1> interval ms apart, by one kind of program.
void copyBurst(int kind, int count, int intervalMs, const QString& prefix)
{
    // Kind 2 runs xclip once per copy, paced by a running clock: copy i is due at (i+1)×interval,
    // so with 20 ms the copies end near 20, 40, 60 ms. When an xclip run takes longer than the
    // interval, no sleep happens and the burst falls behind.
    if (kind == 2) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i) {
            xclipCopy(prefix + QString::number(i));
            const qint64 due = qint64(i + 1) * intervalMs;
            if (clock.elapsed() < due) {
                QThread::msleep(static_cast<unsigned long>(due - clock.elapsed()));
            }
        }
        return;
    }
    // Kinds 0 and 1 hand pacing to one owner process, with --qt-burst or --burst. The wait allows
    // count×interval plus 30 s, for example 500×20 + 30000 = 40000 ms.
    QProcess* owner = startOwner({kind == 0 ? QStringLiteral("--qt-burst") : QStringLiteral("--burst"),
                                  QString::number(count),
                                  QString::number(intervalMs),
                                  prefix});
    owner->waitForFinished(count * intervalMs + 30000);
    delete owner;
}

// 1,000 distinct copies in two halves; the history ring holds 533, so each half is counted after it ends.
void ThousandCopies(benchmark::State& state)
{
    // range(0) picks the copier (0 Qt owner, 1 Xlib owner, 2 xclip) and range(1) the milliseconds
    // between copies.
    const int kind = static_cast<int>(state.range(0));
    const int intervalMs = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // A new Program per iteration starts from a fresh data folder, so the history holds only
        // this run's copies.
        Program program;
        int kept = 0;
        for (int half = 0; half < 2; ++half) {
            // The prefixes "copy 0-" and "copy 1-" keep the two halves distinct, for example "copy
            // 0-499" and "copy 1-499".
            const QString prefix = QStringLiteral("copy %1-").arg(half);
            copyBurst(kind, 500, intervalMs, prefix);
            QDeadlineTimer deadline(20000);
            int found = 0;
            // Polls every 200 ms for up to 20 s. found is recounted on each pass, so when the
            // deadline ends early, kept gets the count of the last pass.
            while (!deadline.hasExpired()) {
                Program::pump(200);
                const std::set<QString> captions = program.historyCaptions();
                found = 0;
                for (int i = 0; i < 500; ++i) {
                    found += captions.count(prefix + QString::number(i)) > 0 ? 1 : 0;
                }
                if (found == 500) {
                    break;
                }
            }
            kept += found;
        }
        // kept counts out of 1000, 500 per half.
        state.counters["kept"] = kept;
    }
    // The label is chosen by kind from the same order as the range values.
    state.SetLabel(QStringLiteral("%1, %2 ms apart")
                       .arg(QStringList {QStringLiteral("Qt owner"),
                                         QStringLiteral("Xlib owner"),
                                         QStringLiteral("xclip per copy")}[kind])
                       .arg(intervalMs)
                       .toStdString());
}
BENCHMARK(ThousandCopies)
    ->Args({0, 20})
    ->Args({0, 5})
    ->Args({1, 20})
    ->Args({1, 5})
    ->Args({2, 20})
    ->Args({2, 5})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The longest the event loop goes without running while hostile owners take the clipboard in turn with
// ordinary copies, measured in-process over the program's own clipboard, capture and clip store: a 1 ms
// timer notes every gap.
void GuiStallWhileOwnersMisbehave(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString data = folder.path() + QLatin1Char('/');
        QDir().mkpath(data + QStringLiteral("Clips"));
        AbortingFatal fatal;
        SilentMessages messages;
        DataFiles files(fatal, messages);
        OptionsRecord options = OptionsRecord::defaults();
        // The clipboard gets converters between images and DIB bytes and a decoder for narrow
        // text, with marker name and target built from "PO".
        X11Clipboard clipboard(ClipboardFormats::markerName(QStringLiteral("PO")),
                               ClipboardFormats::markerTarget(QStringLiteral("PO")),
                               {[](const QImage& image) { return imageToDib(image); },
                                [](const QByteArray& dib) { return dibToImage(dib); },
                                [](const QByteArray& narrow) { return decodeAnsi(narrow); }});
        ClipboardFormats formats(clipboard, QStringLiteral("PO"));
        formats.registerFormats();
        ClipStore store(files, data, data, options);
        store.loadSheet(0);
        ExcludeList exclude;
        ClipCapture capture(clipboard, formats, store, options, exclude, QDir::homePath(), {});
        int captured = 0;
        // Drains every snapshot the clipboard has taken and counts those that capture reports as
        // Captured.
        clipboard.setChangeHandler([&] {
            for (const ClipboardSnapshot& snapshot : clipboard.takeSnapshots()) {
                captured += capture.capture(snapshot, QString()) == CaptureResult::Captured ? 1 : 0;
            }
        });

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer probe;
        probe.setInterval(1);
        probe.setTimerType(Qt::PreciseTimer);
        // Each 1 ms timeout records the gap since the previous one, so a blocked event loop shows
        // up as one long gap.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        std::vector<std::unique_ptr<QProcess>> peers;
        const QStringList hostile[] = {{QStringLiteral("--stuck")},
                                       {QStringLiteral("--targets-only")},
                                       {QStringLiteral("--endless-incr")},
                                       {QStringLiteral("--many-targets"), QStringLiteral("5000")},
                                       {QStringLiteral("--vanish-mid-incr")}};
        int step = 0;
        QTimer driver;
        driver.setInterval(500);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto peer = std::make_unique<QProcess>();
            // Even steps start a hostile owner and odd steps an ordinary xclip copy. The hostile
            // mode cycles: step 0 --stuck, 2 --targets-only, and so on to 8 --vanish-mid-incr,
            // then 10 --stuck again. At 500 ms a step over 20 s, that is about 40 peers.
            if (step % 2 == 0) {
                peer->start(QStringLiteral(CLIPBOARD_OWNER), hostile[(step / 2) % 5]);
            } else {
                peer->setStandardOutputFile(QProcess::nullDevice());
                peer->start(QStringLiteral("xclip"),
                            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
                peer->write(QStringLiteral("between %1").arg(step).toUtf8());
                peer->closeWriteChannel();
            }
            // Peers stay alive until the loop ends; only then is each killed and waited for up to
            // 2 s.
            peers.push_back(std::move(peer));
            ++step;
        });
        QEventLoop loop;
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        // Reset just before the probe starts, so the first gap does not include setup time.
        last = clock.elapsed();
        probe.start();
        driver.start();
        loop.exec();
        for (auto& peer : peers) {
            peer->kill();
            peer->waitForFinished(2000);
        }
        state.counters["longest_ms"] = static_cast<double>(longest);
        state.counters["captured"] = captured;
    }
}
BENCHMARK(GuiStallWhileOwnersMisbehave)->Iterations(1)->Unit(benchmark::kSecond);

// A program offers a 500 MB text: the program's memory stays bounded by the caps.
void HugeTextOffer(benchmark::State& state)
{
    for (auto _ : state) {
        Program program;
        const long before = program.peakMemoryKb();
        QTemporaryFile file;
        file.open();
        // 500 blocks of 1 MiB, 500 MiB in all. The owner gets the file as a
        // text/plain;charset=utf-8=<path> argument.
        const QByteArray block(1024 * 1024, 'y');
        for (int i = 0; i < 500; ++i) {
            file.write(block);
        }
        file.flush();
        QProcess* owner = startOwner({QStringLiteral("text/plain;charset=utf-8=") + file.fileName()});
        // The program gets 15 s to take the offer before its peak is read again.
        Program::pump(15000);
        state.counters["peak_MB_before"] = before / 1024.0;
        state.counters["peak_MB"] = program.peakMemoryKb() / 1024.0;
        owner->kill();
        owner->waitForFinished(2000);
        delete owner;
    }
}
BENCHMARK(HugeTextOffer)->Iterations(1)->Unit(benchmark::kSecond);

void LargeCapture(benchmark::State& state)
{
    // range(0) is 0 for a 20 MiB text copied by xclip and 1 for a 4000×3000 picture copied through
    // Qt.
    const bool picture = state.range(0) == 1;
    for (auto _ : state) {
        Program program;
        const long before = program.peakMemoryKb();
        auto* mime = new QMimeData;
        QString caption;
        if (picture) {
            QImage image(4000, 3000, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // A varied pattern: pixel (300, 2) has red 300 & 255 = 44, green 2 and blue
                    // (300 ^ 2) & 255 = 46.
                    line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
                }
            }
            mime->setImageData(image);
            caption = QStringLiteral("Graphic Clip");
        }
        QTemporaryFile file;
        if (!picture) {
            // A program of another toolkit copies the text.
            QByteArray text = "large text ";
            // Padded so the whole text, prefix included, is exactly 20 MiB.
            text += QByteArray(20 * 1024 * 1024 - text.size(), 'x');
            file.open();
            file.write(text);
            file.flush();
            // The expected caption is built like the program's: makeCaption, cut to CaptionWidth,
            // then trimmed.
            caption = makeCaption(QString::fromLatin1(text)).left(PreviewFile::CaptionWidth).trimmed();
        }
        QElapsedTimer timer;
        timer.start();
        if (picture) {
            QApplication::clipboard()->setMimeData(mime);
        } else {
            // The text case never hands the QMimeData to the clipboard, so it is deleted here.
            delete mime;
            // The shell discards xclip's output. execute returns when the shell exits, and the
            // timer keeps running until the caption appears.
            QProcess::execute(
                QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("xclip -selection clipboard -i '%1' >/dev/null 2>&1").arg(file.fileName())});
        }
        if (!program.waitForCaption(caption, 60000)) {
            state.SkipWithError("clip not written");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["peak_MB_before"] = before / 1024.0;
        state.counters["peak_MB"] = program.peakMemoryKb() / 1024.0;
    }
}
BENCHMARK(LargeCapture)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Program, the clipboard and the event loops all need a QApplication, so it is built before
    // any benchmark runs.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
