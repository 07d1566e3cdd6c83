#pragma once
// Decoding of pictures for reports. JPEG goes through a replaceable decoder; the default one is
// the program's libjpeg reader.
#include <QByteArray>
#include <QImage>
#include <functional>

namespace rpt {

using JpegDecoder = std::function<QImage(const QByteArray&)>;

// The decoder in use; an empty function restores the default. A decoder returns a null image
// for data it cannot read and never raises.
void setJpegDecoder(JpegDecoder decoder);
QImage decodeJpeg(const QByteArray& bytes);

// JPEG data through the decoder, any other format through Qt; null when unreadable.
QImage decodePicture(const QByteArray& bytes);

} // namespace rpt
