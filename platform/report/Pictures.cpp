/*
 * Picks a decoder from the data's first bytes. JPEG data goes to the replaceable decoder, which is
 * held in one function-local static and falls back to image::readJpeg when empty. Other formats go
 * to Qt.
 */
#include "platform/report/Pictures.h"

#include "platform/image/Jpeg.h"

namespace rpt {

namespace {
JpegDecoder& decoderFunction()
{
    static JpegDecoder decoder;
    return decoder;
}

bool looksLikeJpeg(const QByteArray& bytes)
{
    // At least two bytes are required, so that a shorter array is never indexed past its end.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
}
} // namespace

void setJpegDecoder(JpegDecoder decoder)
{
    decoderFunction() = std::move(decoder);
}

QImage decodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    try {
        const JpegDecoder& decoder = decoderFunction();
        return decoder ? decoder(bytes) : image::readJpeg(bytes);
    } catch (...) {
        // An unreadable picture prints as none.
        return QImage();
    }
}

QImage decodePicture(const QByteArray& bytes)
{
    if (looksLikeJpeg(bytes))
        return decodeJpeg(bytes);
    return QImage::fromData(bytes);
}

} // namespace rpt
