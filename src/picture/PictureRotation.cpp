/*
 * Turns pictures by quarter turns through direct pixel copies, or by any angle through QPainter
 * onto a white canvas. Quarter and half turns normalise the source to Indexed8 or 32-bit storage,
 * then copy each pixel to the spot a position lambda gives. rotatedSize computes the bounding box
 * of a turned rectangle, with rounding that treats near-whole values as whole.
 */
#include "picture/PictureRotation.h"

#include <QPainter>

#include <cmath>
#include <cstdint>

namespace corvane {

namespace {

// The value of pi the turn sizes are computed with.
constexpr double Pi = 3.14159265358979;
// Sizes within this of a whole number count as whole, so floating error at 90 degrees does not add
// a pixel.
constexpr double WholeNumberTolerance = 1e-9;

// Copies every pixel to where `place` puts it; Pixel is the storage type of one pixel of the format.
template <typename Pixel, typename Place>
void movePixels(const QImage& source, QImage& target, Place place)
{
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const Pixel*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QPoint to = place(x, y);
            // The target is indexed by the lambda's point, which must lie inside the target's
            // size.
            reinterpret_cast<Pixel*>(target.scanLine(to.y()))[to.x()] = line[x];
        }
    }
}

// Indexed8 stays Indexed8; everything else becomes 32 bits, with alpha when it had some.
QImage normalised(const QImage& source)
{
    if (source.format() == QImage::Format_Indexed8) {
        return source;
    }
    return source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

template <typename Place>
QImage moved(const QImage& source, QSize size, Place place)
{
    if (source.isNull()) {
        return {};
    }
    const QImage from = normalised(source);
    QImage target(size, from.format());
    if (target.isNull()) {
        return {};
    }
    // Only Indexed8 carries a colour table; for 32-bit formats the copied table is empty.
    target.setColorTable(from.colorTable());
    if (from.depth() == 8) {
        movePixels<std::uint8_t>(from, target, place);
    } else {
        movePixels<std::uint32_t>(from, target, place);
    }
    return target;
}

// Rounds up, except near whole numbers: 100.0000000001 gives 100 and 100.3 gives 101.
int ceilingOf(double value)
{
    const double nearest = std::round(value);
    if (std::abs(value - nearest) < WholeNumberTolerance) {
        return static_cast<int>(nearest);
    }
    return static_cast<int>(std::ceil(value));
}

} // namespace

QImage rotate90(const QImage& source, TurnDirection direction)
{
    const int width = source.width();
    const int height = source.height();
    if (direction == TurnDirection::Clockwise) {
        // Clockwise: source (x, y) goes to (height-1-y, x), so in a 3 by 2 picture the top-left
        // pixel lands at (1, 0), the new top-right.
        return moved(source, {height, width}, [height](int x, int y) { return QPoint(height - 1 - y, x); });
    }
    // Counter-clockwise: (x, y) goes to (y, width-1-x), so the top-left pixel of a 3-wide picture
    // lands at (0, 2), the new bottom-left.
    return moved(source, {height, width}, [width](int x, int y) { return QPoint(y, width - 1 - x); });
}

QImage rotate180(const QImage& source)
{
    const int width = source.width();
    const int height = source.height();
    return moved(source, source.size(), [width, height](int x, int y) {
        return QPoint(width - 1 - x, height - 1 - y);
    });
}

QSize rotatedSize(QSize source, double degrees)
{
    const double radians = degrees * Pi / 180;
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    // At 45 degrees a 10 by 10 picture gives 0.7071 × 20 = 14.14 on each side, so 15 by 15; at 90
    // degrees, 4 by 3 becomes 3 by 4.
    return {ceilingOf(c * source.width() + s * source.height()), ceilingOf(s * source.width() + c * source.height())};
}

QImage rotateOnWhite(const QImage& source, double degrees)
{
    if (source.isNull()) {
        return {};
    }
    QImage target(rotatedSize(source.size(), degrees), QImage::Format_RGB32);
    if (target.isNull()) {
        return {};
    }
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the canvas centre so the picture turns about its middle; QPainter turns
    // clockwise for positive angles, so a positive degrees turns the picture counter-clockwise.
    painter.translate(target.width() / 2.0, target.height() / 2.0);
    painter.rotate(-degrees);
    // The source is drawn with its centre on the origin, and white fills the corners it does not
    // cover.
    painter.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
    return target;
}

} // namespace corvane
