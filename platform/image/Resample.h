#pragma once
// Proportional shrink to a width and the bilinear resampling that does it, in 16.16 fixed
// point with 64-bit integers, so that the result is the same on every machine.
#include <QImage>
#include <QSize>

namespace image {

// The size a picture is stored at: its own size when it is no wider than maxWidth, otherwise
// maxWidth wide and proportionally high (rounded half up), never less than 1 pixel high.
QSize shrinkToWidth(QSize source, int maxWidth);

// Resamples the picture to the target size (24 bits per pixel, RGB888). A 24-bit or RGB32 source
// is read in place; others are converted first. Equal sizes give a plain copy. Throws
// ImageError for an empty source or target.
QImage resampleBilinear(const QImage& source, QSize target);

} // namespace image
