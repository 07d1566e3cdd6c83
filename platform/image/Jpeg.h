#pragma once
// JPEG decoding and encoding through libjpeg. Every failure is an ImageError: a corrupt or
// truncated file never ends the process and never comes back as a grey or half-decoded picture.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace image {

// Above this many pixels a file is refused before any pixel memory is taken, so that a
// hostile header cannot claim gigabytes.
inline constexpr qint64 DefaultMaxPixels = 100'000'000;

// Decodes JPEG bytes into an RGB888 picture; greyscale, CMYK and YCCK input come out as RGB.
QImage readJpeg(const QByteArray& bytes, qint64 maxPixels = DefaultMaxPixels);

// Reads and decodes a JPEG file.
QImage readJpegFile(const QString& path, qint64 maxPixels = DefaultMaxPixels);

// Reads a picture of any kind the open-picture dialogs offer (JPEG or BMP, told by the file's
// bytes, not its name), as RGB888; the same limits as a JPEG file.
QImage readPictureFile(const QString& path, qint64 maxPixels = DefaultMaxPixels);

// Encodes a picture (any format; transparency is laid over white) as baseline JPEG.
// quality runs from 1 to 100; from 90 up colour is kept at full resolution (no chroma halving).
QByteArray writeJpeg(const QImage& picture, int quality);

// Encodes the picture and stores it at path, replacing an existing file. The bytes go to a
// temporary file in the same folder that is renamed only once complete, so a failure leaves
// the old file as it was. The folder must exist.
void writeJpegFile(const QImage& picture, const QString& path, int quality);

} // namespace image
