// Capture figures of the real program, measured from another program that copies, as a user would:
//   scripts/with-xvfb build/bench/capture/bench_capture
// Latency is the time from the copy to the clip's preview showing the new caption.
#include "foundation/ClipCaption.h"
#include "foundation/PreviewFile.h"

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
#include <vector>

using namespace corvane;

namespace {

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
        pump(2000);
    }
    ~Program()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    QString data() const { return m_folder.path() + QStringLiteral("/Corvane_Data/"); }
    qint64 pid() const { return m_process.processId(); }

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
        return static_cast<int>(QDir(data() + QStringLiteral("Group99")).entryList({QStringLiteral("Thumb.*")}).size());
    }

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
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Waits, serving the clipboard meanwhile, until the newest clip shows the caption.
    bool waitForCaption(const QString& caption, int timeoutMs) const
    {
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

void copyText(const QString& text)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    QApplication::clipboard()->setMimeData(mime);
}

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
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        times.push_back(timer.nsecsElapsed() / 1e6);
        Program::pump(100);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}
BENCHMARK(CopyToClipLatency)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void FiveHundredCopies20msApart(benchmark::State& state)
{
    for (auto _ : state) {
        Program program;
        for (int i = 0; i < 500; ++i) {
            copyText(QStringLiteral("burst copy %1").arg(i));
            Program::pump(20);
        }
        QDeadlineTimer deadline(20000);
        while (program.historyCount() < 500 && !deadline.hasExpired()) {
            Program::pump(50);
        }
        state.counters["kept"] = program.historyCount();
    }
}
BENCHMARK(FiveHundredCopies20msApart)->Iterations(1)->Unit(benchmark::kSecond);

void LargeCapture(benchmark::State& state)
{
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
            text += QByteArray(20 * 1024 * 1024 - text.size(), 'x');
            file.open();
            file.write(text);
            file.flush();
            caption = makeCaption(QString::fromLatin1(text)).left(PreviewFile::CaptionWidth).trimmed();
        }
        QElapsedTimer timer;
        timer.start();
        if (picture) {
            QApplication::clipboard()->setMimeData(mime);
        } else {
            delete mime;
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
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
