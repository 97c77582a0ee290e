#pragma once

#include <QImage>
#include <QSize>

namespace corvane {

// The anti-aliased scaler. Both scalers work on the picture's red, green and blue and return a Format_RGB32
// picture of exactly the target size, or a null image when they cannot run.

// Each target pixel is the average of a block of source pixels, rounded half to even. Target column j takes
// source columns Int(j * (W1 - 1) / W2) up to, not including, Int((j + 1) * (W1 - 1) / W2), rows likewise, so
// the last source column and row are never read. Fails unless both dimensions shrink by at least one pixel.
QImage shrinkByAveraging(const QImage& source, QSize target);

// Bilinear: target pixel (j, i) samples the source at (j * (W1 - 1) / W2, i * (H1 - 1) / H2), rounded to the
// nearest whole number, half to even. A source one pixel wide or high is stretched along that dimension.
QImage enlargeBilinear(const QImage& source, QSize target);

// Shrinks by averaging when the source is wider or taller than the target, else enlarges. A null image when
// the shrink cannot run (one dimension shrinks, the other does not): callers then keep the picture as it was.
QImage scalePicture(const QImage& source, QSize target);

// The picture for a control showing `natural` at `shown` size: scaled by scalePicture when the control is
// narrower than the natural width minus one pixel, else `natural` unchanged. When the averaging cannot run
// (the height does not shrink with the width) it is scaled smoothly instead.
QImage reduceByAA(const QImage& natural, QSize shown);

// The size a picture takes in a box of `box` pixels: a picture wider than high and wider than the box by more
// than one pixel gets the box's width, one higher than wide and higher than the box by more than one pixel
// gets its height, the other side in proportion (rounded, at least 1); any other picture keeps its size.
QSize thumbnailSize(QSize natural, QSize box);
// The picture shrunk to thumbnailSize by averaging (smoothly where averaging cannot run), or unchanged.
QImage shrinkThumbnail(const QImage& picture, QSize box);

} // namespace corvane
