/*
 * Benchmarks the clip store on a temporary data folder: loading sheet 0 after a warm-up, a search
 * over every named sheet plus trash and history that matches nothing, and writing and reading back
 * one 50 MiB picture clip. BenchFolder writes the clip files directly, through ClipPaths and the
 * data and preview encoders. Only the measured call goes through ClipStore, ClipSearch or
 * DataFiles.
 */
#include "TestSupport.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipSearch.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"

#include <QDir>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

// A data folder in a temporary place, filled with clips written straight to disk.
struct BenchFolder
{
    test::TempFolder temp;
    QString data = temp.file(QStringLiteral("data/"));
    QString defaults = temp.file(QStringLiteral("default/"));
    ClipPaths paths {data, defaults};
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options = OptionsRecord::defaults();

    void writeTextClip(int place, int number, const QString& text)
    {
        // Writes a clip's data file and its preview, whose caption comes from makeCaption of the
        // same text.
        const ClipFiles clip = paths.files(place, number);
        test::writeFile(clip.data, ClipDataFile::encodePlainText(text));
        test::writeFile(clip.preview, PreviewFile::encodeNew(PreviewFile::bodyText(text).toUtf8(), makeCaption(text)));
    }

    void fillPlace(int place, int cells, int textLength)
    {
        QDir().mkpath(paths.folder(place));
        for (int n = 0; n < cells; ++n) {
            QString text = QStringLiteral("Clip %1 of place %2: ").arg(n).arg(place);
            // Grows the header with filler until it holds at least textLength characters, then
            // cuts it to exactly textLength, for example 1000.
            while (text.size() < textLength) {
                text += QStringLiteral("lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
            }
            writeTextClip(place, n, text.left(textLength));
        }
    }
};

void LoadSheet(benchmark::State& state)
{
    BenchFolder folder;
    folder.fillPlace(ClipPlace::ClipboardArea, SheetModel::ClipboardCells, 1000);
    folder.fillPlace(0, SheetModel::LibraryCells, 1000);
    ClipStore store(folder.files, folder.data, folder.defaults, folder.options);
    store.loadSheet(0); // warm the cache
    for (auto _ : state) {
        store.loadSheet(0);
        // Reading one caption keeps the load from being optimised away.
        benchmark::DoNotOptimize(store.model().library[532].caption);
    }
}
BENCHMARK(LoadSheet)->Unit(benchmark::kMillisecond);

void SearchClipsNotFound(benchmark::State& state)
{
    BenchFolder folder;
    QList<int> sheets;
    for (int sheet = 0; sheet <= ClipPlace::LastNamedSheet; ++sheet) {
        sheets.append(sheet);
    }
    sheets << ClipPlace::TrashSheet << ClipPlace::HistorySheet;
    for (const int sheet : sheets) {
        // Every searched sheet gets LibraryCells clips of 4000 characters.
        folder.fillPlace(sheet, SheetModel::LibraryCells, 4000);
    }
    for (auto _ : state) {
        // A new search every round, for a text that no filled clip contains.
        ClipSearch search(folder.files, folder.paths, QStringLiteral("not anywhere"), 0, 0);
        benchmark::DoNotOptimize(search.next());
    }
    // The number of clips written: one sheet per named sheet, plus trash and history, times
    // LibraryCells.
    state.counters["clips"] = static_cast<double>(sheets.size() * SheetModel::LibraryCells);
}
BENCHMARK(SearchClipsNotFound)->Unit(benchmark::kMillisecond);

QList<ClipFormatData> bigPictureClip()
{
    constexpr qsizetype PictureBytes = 50 * 1024 * 1024;
    QByteArray dib(PictureBytes, '\0');
    // One byte per 4096-byte page is set to the page index, which wraps in a char, and the rest
    // stay zero. 50 MiB gives 12800 marked pages.
    for (qsizetype i = 0; i < dib.size(); i += 4096) {
        dib[i] = static_cast<char>(i / 4096);
    }
    return {{{ClipFormatId::Dib, {}}, dib}};
}

void WriteBigPictureClip(benchmark::State& state)
{
    BenchFolder folder;
    QDir().mkpath(folder.paths.folder(ClipPlace::ClipboardArea));
    const QString path = folder.paths.files(ClipPlace::ClipboardArea, 0).data;
    const QList<ClipFormatData> clip = bigPictureClip();
    for (auto _ : state) {
        // Encoding runs inside the loop, so it is timed together with the write.
        folder.files.write(path, ClipDataFile::encodeFormatList(clip));
    }
}
BENCHMARK(WriteBigPictureClip)->Unit(benchmark::kMillisecond);

void ReadBigPictureClip(benchmark::State& state)
{
    BenchFolder folder;
    QDir().mkpath(folder.paths.folder(ClipPlace::ClipboardArea));
    const QString path = folder.paths.files(ClipPlace::ClipboardArea, 0).data;
    folder.files.write(path, ClipDataFile::encodeFormatList(bigPictureClip()));
    for (auto _ : state) {
        // Each round reads the file and decodes it. Using the first format's size keeps the result
        // from being optimised away.
        const ClipData data = ClipDataFile::read(folder.files.read(path));
        benchmark::DoNotOptimize(data.formats.front().bytes.size());
    }
}
BENCHMARK(ReadBigPictureClip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
