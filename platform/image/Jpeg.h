#pragma once
// JPEG decoding and encoding through libjpeg. Every failure is an ImageError: a corrupt or
// truncated file never ends the process and never comes back as a grey or half-decoded picture.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace image {

// The one rule for a picture's size: above this many pixels a file is refused, from its header,
// before any pixel memory is taken, and the refusal states the rule. A file is never refused
// for its size in bytes.
inline constexpr qint64 DefaultMaxPixels = 100'000'000;

// While a picture file is read and shrunk its pixels take at most this many bytes each (400 MB at
// the rule's 100 megapixels), besides the shrunk picture and a few rows; a progressive JPEG's
// decoder also keeps its coefficients, two bytes a sample.
inline constexpr qint64 ShrinkBytesPerPixel = 4;

// Decodes JPEG bytes into an RGB888 picture; greyscale, CMYK and YCCK input come out as RGB.
QImage readJpeg(const QByteArray& bytes, qint64 maxPixels = DefaultMaxPixels);

// Reads and decodes a JPEG file.
QImage readJpegFile(const QString& path, qint64 maxPixels = DefaultMaxPixels);

// Reads a picture of any kind the open-picture dialogs offer (JPEG or BMP, told by the file's
// bytes, not its name); the same rule as a JPEG file. A JPEG comes as RGB888, a BMP as the
// reader gives it at 32 bits a pixel (RGB32, transparency laid over white) or, from palettes
// and smaller pixels, as RGB888.
QImage readPictureFile(const QString& path, qint64 maxPixels = DefaultMaxPixels);

// Encodes a picture (any format; transparency is laid over white) as baseline JPEG.
// quality runs from 1 to 100; from 90 up colour is kept at full resolution (no chroma halving).
QByteArray writeJpeg(const QImage& picture, int quality);

// Encodes the picture and stores it at path, replacing an existing file. The bytes go to a
// temporary file in the same folder that is renamed only once complete, so a failure leaves
// the old file as it was. The folder must exist.
void writeJpegFile(const QImage& picture, const QString& path, int quality);

} // namespace image
