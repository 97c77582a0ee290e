/*
 * Times the picture routines (averaging shrink, bilinear enlarge, DIB decoding, GIF and JPEG
 * encoding, rotation) on photo-like pictures generated in memory. Each benchmark builds its source
 * once outside the timed loop and passes every result to DoNotOptimize so that the work is kept.
 */
#include "picture/Dib.h"
#include "picture/GifEncoder.h"
#include "picture/ImagingResult.h"
#include "picture/PictureIO.h"
#include "picture/PictureRotation.h"
#include "picture/PictureScaler.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// A picture with smooth gradients and some noise, like a photograph.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A linear congruential generator with a fixed seed, so every run builds the same picture;
    // bits 16 to 19 give noise from 0 to 15.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const int n = static_cast<int>((noise >> 16) & 15);
            // Each channel is a gradient plus the noise, masked to 0 to 255: red follows x, green
            // follows y, blue the diagonal in steps of 16 pixels.
            line[x] = qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255, ((x + y) / 16 + n) & 255);
        }
    }
    return image;
}

void BM_ShrinkByAveraging12MpToQuarter(benchmark::State& state)
{
    const QImage source = photo(4000, 3000);
    for (auto _ : state) {
        // 4000 by 3000 down to 1000 by 750, a quarter along each side.
        benchmark::DoNotOptimize(corvane::shrinkByAveraging(source, {1000, 750}));
    }
}
BENCHMARK(BM_ShrinkByAveraging12MpToQuarter)->Unit(benchmark::kMillisecond);

void BM_EnlargeBilinearToTwiceTheSize(benchmark::State& state)
{
    const QImage source = photo(800, 600);
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvane::enlargeBilinear(source, {1600, 1200}));
    }
}
BENCHMARK(BM_EnlargeBilinearToTwiceTheSize)->Unit(benchmark::kMillisecond);

void BM_DecodeDib12Mp(benchmark::State& state)
{
    // The DIB bytes are made once, so only decoding is timed.
    const QByteArray dib = corvane::imageToDib(photo(4000, 3000));
    for (auto _ : state) {
        QImage image;
        benchmark::DoNotOptimize(corvane::decodeDib(dib, image));
    }
}
BENCHMARK(BM_DecodeDib12Mp)->Unit(benchmark::kMillisecond);

void BM_EncodeGifWithMedianCut(benchmark::State& state)
{
    const QImage source = photo(1024, 768);
    for (auto _ : state) {
        QByteArray gif;
        benchmark::DoNotOptimize(corvane::encodeGif(source, -1, gif));
    }
}
BENCHMARK(BM_EncodeGifWithMedianCut)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg12Mp(benchmark::State& state)
{
    const QImage source = photo(4000, 3000);
    for (auto _ : state) {
        QByteArray jpeg;
        benchmark::DoNotOptimize(corvane::encodeJpeg(source, 75, jpeg));
    }
}
BENCHMARK(BM_EncodeJpeg12Mp)->Unit(benchmark::kMillisecond);

void BM_RotateOnWhite1024By30Degrees(benchmark::State& state)
{
    const QImage source = photo(1024, 768);
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvane::rotateOnWhite(source, 30));
    }
}
BENCHMARK(BM_RotateOnWhite1024By30Degrees)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmark library supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
