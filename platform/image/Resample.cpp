#include "platform/image/Resample.h"

#include "platform/image/ImageError.h"

#include <algorithm>
#include <cstdint>

namespace image {
namespace {

// a / b rounded to the nearest integer, halves away from zero, for a >= 0 and b > 0.
inline int64_t roundedDiv(int64_t a, int64_t b)
{
    return (2 * a + b) / (2 * b);
}

} // namespace

QSize shrinkToWidth(QSize source, int maxWidth)
{
    if (source.width() <= maxWidth)
        return source;
    const int64_t height = roundedDiv(int64_t(maxWidth) * source.height(), source.width());
    // A very wide, thin picture would round to no rows at all.
    return QSize(maxWidth, static_cast<int>(std::max<int64_t>(1, height)));
}

QImage resampleBilinear(const QImage& source, QSize target)
{
    if (source.isNull() || target.isEmpty())
        throw ImageError(QStringLiteral("Não foi possível redimensionar a imagem: tamanho inválido."));
    // 24 and 32 bits a pixel are read as they are: no second copy of a large picture.
    const bool wide = source.format() == QImage::Format_RGB32;
    const QImage src = wide ? source : source.convertToFormat(QImage::Format_RGB888);
    if (src.size() == target)
        return src.convertToFormat(QImage::Format_RGB888);
    // The bytes of red, green and blue in a pixel, and the pixel's size.
    const int step = wide ? 4 : 3;
    int channel[3] = {0, 1, 2};
    if (wide) {
        const QRgb probe = qRgb(1, 2, 3);
        const auto* bytes = reinterpret_cast<const uchar*>(&probe);
        for (int i = 0; i < 4; ++i)
            if (bytes[i] >= 1 && bytes[i] <= 3)
                channel[bytes[i] - 1] = i;
    }

    const int64_t W = src.width(), H = src.height();
    const int64_t w = target.width(), h = target.height();
    QImage dst(target, QImage::Format_RGB888);
    if (dst.isNull() || src.isNull())
        throw ImageError(QStringLiteral("Memória insuficiente para redimensionar a imagem."));

    const int64_t xs = roundedDiv((W - 1) * 65536, w);
    const int64_t ys = roundedDiv((H - 1) * 65536, h);
    for (int64_t y = 0; y < h; ++y) {
        const int64_t sy = y * ys;
        const int64_t r = std::min(sy >> 16, H - 1);
        const int64_t r2 = r < H - 1 ? r + 1 : r;
        const int64_t fy = sy & 0xFFFF;
        const int64_t T = 65536 - fy;
        const int64_t B = fy + 1;
        const uchar* top = src.constScanLine(static_cast<int>(r));
        const uchar* bottom = src.constScanLine(static_cast<int>(r2));
        uchar* out = dst.scanLine(static_cast<int>(y));
        for (int64_t x = 0; x < w; ++x) {
            const int64_t sx = x * xs;
            // The steps keep c + 1 inside the row; the clamps only guard the last column.
            const int64_t c = std::min(sx >> 16, W - 1);
            const int64_t c1 = std::min(c + 1, W - 1);
            const int64_t fx = sx & 0xFFFF;
            const int64_t w12 = (fx * T + 32768) >> 16;
            const int64_t w22 = (fx * B + 32768) >> 16;
            const int64_t w11 = T - w12;
            const int64_t w21 = B - w22;
            for (int k = 0; k < 3; ++k) {
                const int64_t a = step * c + channel[k], b = step * c1 + channel[k];
                const int64_t v = top[a] * w11 + top[b] * w12 + bottom[a] * w21 + bottom[b] * w22;
                out[3 * x + k] = static_cast<uchar>(std::min<int64_t>(v >> 16, 255));
            }
        }
    }
    return dst;
}

} // namespace image
