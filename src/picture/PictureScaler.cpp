/*
 * Scales pictures to an exact size on their red, green and blue channels, converting to
 * Format_RGB32 first. Shrinking averages rectangular blocks of source pixels: it sums each block's
 * rows per column once, then adds up the columns for each target pixel. Enlarging mixes the four
 * source pixels around a sampling point. scalePicture chooses between the two by size, and
 * reduceByAA and shrinkThumbnail wrap it for controls and thumbnails, falling back to Qt's smooth
 * scaling when the averaging returns a null image.
 */
#include "picture/PictureScaler.h"

#include "foundation/Rounding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

namespace {

// Source index ranges [first[k], first[k + 1]) for each of `targetCount` blocks over `sourceCount` pixels.
std::vector<int> blockStarts(int sourceCount, int targetCount)
{
    // Integer division spreads W - 1 columns over the blocks: W = 10 and targetCount = 3 give
    // starts 0, 3, 6, 9, so the blocks are [0,3), [3,6) and [6,9). The entry at targetCount ends
    // the last block, hence the extra element.
    std::vector<int> starts(static_cast<std::size_t>(targetCount) + 1);
    for (int k = 0; k <= targetCount; ++k) {
        starts[static_cast<std::size_t>(k)]
            = static_cast<int>(static_cast<std::int64_t>(k) * (sourceCount - 1) / targetCount);
    }
    return starts;
}

// Mean of one channel over a block; count is the block's pixel count, which shrinkByAveraging
// keeps above zero.
int averaged(std::uint64_t sum, std::int64_t count)
{
    return static_cast<int>(roundHalfEven(static_cast<double>(sum) / static_cast<double>(count)));
}

// Position and fraction of one sampling coordinate of the bilinear scaler, with the neighbour beyond it.
struct Sample
{
    int near = 0;
    int far = 0;
    double fraction = 0;
};

std::vector<Sample> samples(int sourceCount, int targetCount)
{
    std::vector<Sample> result(static_cast<std::size_t>(targetCount));
    for (int k = 0; k < targetCount; ++k) {
        // Position k * (S - 1) / T as a double: S = 3 and T = 5 give 0, 0.4, 0.8, 1.2, 1.6, so
        // near is 0, 0, 0, 1, 1 and the fractions are 0, 0.4, 0.8, 0.2, 0.6.
        const double position = static_cast<double>(static_cast<std::int64_t>(k) * (sourceCount - 1)) / targetCount;
        const int near = static_cast<int>(intFloor(position));
        // Since k < T keeps a position below S - 1, far is near + 1 whenever S is at least 2; only
        // a one-pixel source clamps far to near, which stretches that pixel.
        result[static_cast<std::size_t>(k)] = {near, near + 1 < sourceCount ? near + 1 : near, position - near};
    }
    return result;
}

int channel(QRgb pixel, int which)
{
    // In Format_RGB32 a pixel holds blue in its lowest byte, so which = 0, 1, 2 gives blue, green,
    // red; the sums below keep that order.
    return (pixel >> (8 * which)) & 0xFF;
}

QImage smoothlyScaled(const QImage& source, QSize target)
{
    // Qt's own smooth filter, with the aspect ratio ignored so that the size comes out exact.
    return source.convertToFormat(QImage::Format_RGB32).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage shrinkByAveraging(const QImage& source, QSize target)
{
    const int w1 = source.width();
    const int h1 = source.height();
    const int w2 = target.width();
    const int h2 = target.height();
    // W2 <= W1 - 1 and H2 <= H1 - 1 make every block span at least (W1 - 1) / W2 >= 1 columns and
    // likewise rows, so no count below is zero. A null source has zero size and fails here.
    if (source.isNull() || w2 < 1 || h2 < 1 || w2 > w1 - 1 || h2 > h1 - 1) {
        return {};
    }
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage result(w2, h2, QImage::Format_RGB32);
    // A null result means the target picture could not be allocated; it is reported like any other
    // failure.
    if (result.isNull()) {
        return {};
    }
    const std::vector<int> columns = blockStarts(w1, w2);
    const std::vector<int> rows = blockStarts(h1, h2);
    // Per source column, the blue, green and red sums over the current block of rows.
    std::vector<std::array<std::uint64_t, 3>> columnSums(static_cast<std::size_t>(w1));
    for (int i = 0; i < h2; ++i) {
        // The column sums cover only one target row's block of source rows, so they restart from
        // zero for each i.
        std::fill(columnSums.begin(), columnSums.end(), std::array<std::uint64_t, 3> {0, 0, 0});
        const int firstRow = rows[static_cast<std::size_t>(i)];
        const int endRow = rows[static_cast<std::size_t>(i) + 1];
        for (int y = firstRow; y < endRow; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            // The last source column lies outside every block, so it is never summed.
            for (int x = 0; x < w1 - 1; ++x) {
                for (int c = 0; c < 3; ++c) {
                    columnSums[static_cast<std::size_t>(x)][static_cast<std::size_t>(c)]
                        += static_cast<std::uint64_t>(channel(line[x], c));
                }
            }
        }
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(i));
        for (int j = 0; j < w2; ++j) {
            const int firstColumn = columns[static_cast<std::size_t>(j)];
            const int endColumn = columns[static_cast<std::size_t>(j) + 1];
            std::array<std::uint64_t, 3> sum {0, 0, 0};
            for (int x = firstColumn; x < endColumn; ++x) {
                for (std::size_t c = 0; c < 3; ++c) {
                    sum[c] += columnSums[static_cast<std::size_t>(x)][c];
                }
            }
            // Pixels in the block: 10x10 shrunk to 3x3 gives blocks of 3 by 3, a count of 9.
            const std::int64_t count = static_cast<std::int64_t>(endColumn - firstColumn) * (endRow - firstRow);
            // The sums are in blue, green, red order, so index 2 is red.
            out[j] = qRgb(averaged(sum[2], count), averaged(sum[1], count), averaged(sum[0], count));
        }
    }
    return result;
}

QImage enlargeBilinear(const QImage& source, QSize target)
{
    if (source.isNull() || target.width() < 1 || target.height() < 1) {
        return {};
    }
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage result(target, QImage::Format_RGB32);
    if (result.isNull()) {
        return {};
    }
    const std::vector<Sample> xs = samples(rgb.width(), target.width());
    const std::vector<Sample> ys = samples(rgb.height(), target.height());
    for (int i = 0; i < target.height(); ++i) {
        const Sample& v = ys[static_cast<std::size_t>(i)];
        const auto* top = reinterpret_cast<const QRgb*>(rgb.constScanLine(v.near));
        const auto* bottom = reinterpret_cast<const QRgb*>(rgb.constScanLine(v.far));
        const double fy = v.fraction;
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(i));
        for (int j = 0; j < target.width(); ++j) {
            const Sample& u = xs[static_cast<std::size_t>(j)];
            const double fx = u.fraction;
            int value[3];
            for (int c = 0; c < 3; ++c) {
                // The four weights add up to one, so a channel stays within 0 to 255; at fraction
                // 0 the far neighbours get no weight.
                const double mixed = channel(top[u.near], c) * (1 - fx) * (1 - fy)
                    + channel(bottom[u.near], c) * (1 - fx) * fy + channel(top[u.far], c) * fx * (1 - fy)
                    + channel(bottom[u.far], c) * fx * fy;
                value[c] = static_cast<int>(roundHalfEven(mixed));
            }
            out[j] = qRgb(value[2], value[1], value[0]);
        }
    }
    return result;
}

QImage scalePicture(const QImage& source, QSize target)
{
    // A target the same size as the source, or larger in both dimensions, takes the bilinear path;
    // a mixed case reaches the shrink, which refuses it.
    if (source.width() > target.width() || source.height() > target.height()) {
        return shrinkByAveraging(source, target);
    }
    return enlargeBilinear(source, target);
}

QImage reduceByAA(const QImage& natural, QSize shown)
{
    // Beyond this check the width shrinks by at least two pixels, so scalePicture always takes the
    // averaging path, and a null result from it is replaced by smooth scaling.
    if (shown.width() >= natural.width() - 1 || shown.isEmpty()) {
        return natural;
    }
    const QImage scaled = scalePicture(natural, shown);
    return scaled.isNull() ? smoothlyScaled(natural, shown) : scaled;
}

QSize thumbnailSize(QSize natural, QSize box)
{
    const std::int64_t width = natural.width();
    const std::int64_t height = natural.height();
    // Example: 400x200 in a 100x100 box is wider than high and wider than 101, so the height
    // becomes round(200 * 100 / 400) = 50, giving 100x50. A square picture matches neither branch.
    if (width > height && width > box.width() + 1) {
        const auto scaled = roundHalfEven(static_cast<double>(height) * box.width() / static_cast<double>(width));
        // The floor of 1 matters for thin pictures: 1000x1 in a 100-wide box computes round(0.1) =
        // 0 and gets height 1.
        return {box.width(), static_cast<int>(std::max<std::int64_t>(1, scaled))};
    }
    if (height > width && height > box.height() + 1) {
        const auto scaled = roundHalfEven(static_cast<double>(width) * box.height() / static_cast<double>(height));
        return {static_cast<int>(std::max<std::int64_t>(1, scaled)), box.height()};
    }
    return natural;
}

QImage shrinkThumbnail(const QImage& picture, QSize box)
{
    const QSize size = thumbnailSize(picture.size(), box);
    if (size == picture.size()) {
        return picture;
    }
    const QImage shrunk = shrinkByAveraging(picture, size);
    // Averaging fails where the other side does not drop by a pixel: 102x2 in a 100x100 box keeps
    // round(200 / 102) = 2 rows out of 2, so smooth scaling produces the 100x2 picture.
    return shrunk.isNull() ? smoothlyScaled(picture, size) : shrunk;
}

} // namespace corvane
