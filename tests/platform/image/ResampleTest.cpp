#include "platform/image/Resample.h"

#include "platform/image/ImageError.h"

#include <gtest/gtest.h>

namespace {

struct ShrinkCase {
    QSize source;
    int maxWidth;
    QSize expected;
};

class ShrinkToWidth : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkToWidth, GivesTheStoredSize)
{
    const ShrinkCase c = GetParam();
    EXPECT_EQ(image::shrinkToWidth(c.source, c.maxWidth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShrinkToWidth,
                         ::testing::Values(ShrinkCase{{600, 400}, 120, {120, 80}},
                                           ShrinkCase{{121, 3}, 120, {120, 3}},   // 2.975 rounds to 3
                                           ShrinkCase{{120, 50}, 120, {120, 50}}, // as wide: own size
                                           ShrinkCase{{80, 60}, 120, {80, 60}},   // narrower: own size
                                           ShrinkCase{{200, 5}, 100, {100, 3}},   // 2.5 rounds up
                                           ShrinkCase{{200, 3}, 100, {100, 2}},   // 1.5 rounds up
                                           ShrinkCase{{338, 200}, 169, {169, 100}},
                                           ShrinkCase{{1000, 2}, 120, {120, 1}}, // 0.24 would be no row
                                           ShrinkCase{{60000, 1}, 169, {169, 1}}),
                         [](const auto& info) {
                             const ShrinkCase& c = info.param;
                             return QStringLiteral("%1x%2_to_%3")
                                 .arg(c.source.width())
                                 .arg(c.source.height())
                                 .arg(c.maxWidth)
                                 .toStdString();
                         });

// A 5 x 4 picture whose pixel (x, y) is red 20x + 50y, green 255 minus that, blue 7.
QImage gradientPicture()
{
    QImage img(5, 4, QImage::Format_RGB888);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            img.setPixelColor(x, y, QColor(20 * x + 50 * y, 255 - 20 * x - 50 * y, 7));
    return img;
}

TEST(ResampleBilinear, MatchesTheFixedPointWeightsWorkedByHand)
{
    // 5 x 4 to 3 x 2: xs = round(4 * 65536 / 3) = 87381, ys = round(3 * 65536 / 2) = 98304.
    // Row 0: r = 0, r2 = 1, fy = 0, T = 65536, B = 1.
    //   x = 0: c = 0, fx = 0: w11 = 65536, w21 = 1, red = (0*65536 + 50*1) >> 16 = 0.
    //   x = 1: c = 1, fx = 21845: w12 = round(21845*65536/65536) = 21845, w22 = round(21845/65536) = 0,
    //          w11 = 43691, w21 = 1: red = (20*43691 + 40*21845 + 70*1) >> 16 = 1747690 >> 16 = 26.
    //   x = 2: c = 2, fx = 43690: w12 = 43690, w22 = round(0.67) = 1, w11 = 21846, w21 = 0:
    //          red = (40*21846 + 60*43690 + 110*1) >> 16 = 3495350 >> 16 = 53.
    // Row 1: sy = 98304, r = 1, r2 = 2, fy = 32768, T = 32768, B = 32769.
    //   x = 0: w11 = 32768, w21 = 32769: red = (50*32768 + 100*32769) >> 16 = 4915300 >> 16 = 75.
    //   x = 1: w12 = round(10922.5) = 10923, w22 = round(10922.83) = 10923, w11 = 21845, w21 = 21846:
    //          red = (70*21845 + 90*10923 + 120*21846 + 140*10923) >> 16 = 6662960 >> 16 = 101.
    //   x = 2: w12 = 21845, w22 = round(21845.67) = 21846, w11 = 10923, w21 = 10923:
    //          red = (90*10923 + 110*21845 + 140*10923 + 160*21846) >> 16 = 8410600 >> 16 = 128.
    // Green works the same way on 255 - red; blue 7 stays 7 (weights sum to 65537).
    const int red[2][3] = {{0, 26, 53}, {75, 101, 128}};
    const int green[2][3] = {{255, 228, 201}, {180, 153, 126}};

    const QImage out = image::resampleBilinear(gradientPicture(), QSize(3, 2));
    ASSERT_EQ(out.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            const QColor c = out.pixelColor(x, y);
            EXPECT_EQ(c.red(), red[y][x]);
            EXPECT_EQ(c.green(), green[y][x]);
            EXPECT_EQ(c.blue(), 7);
        }
}

TEST(ResampleBilinear, EqualSizeIsAPlainCopy)
{
    const QImage source = gradientPicture();
    const QImage out = image::resampleBilinear(source, source.size());
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(out, source);
}

TEST(ResampleBilinear, WidePictureNeedsSixtyFourBitSteps)
{
    // (70000 - 1) x 65536 does not fit 32 bits; a wrapped step would scramble the gradient.
    const int W = 70000;
    QImage source(W, 2, QImage::Format_RGB888);
    for (int x = 0; x < W; ++x) {
        const int v = static_cast<int>(qint64(x) * 255 / (W - 1));
        source.setPixelColor(x, 0, QColor(v, v, v));
        source.setPixelColor(x, 1, QColor(v, v, v));
    }
    const QImage out = image::resampleBilinear(source, QSize(120, 1));
    ASSERT_EQ(out.size(), QSize(120, 1));
    const qint64 xs = ((qint64(W) - 1) * 65536 * 2 + 120) / 240;
    for (int x = 0; x < 120; ++x) {
        const double sourceColumn = double(x) * double(xs) / 65536.0;
        EXPECT_NEAR(out.pixelColor(x, 0).red(), sourceColumn * 255 / (W - 1), 1.5) << "column " << x;
    }
}

TEST(ResampleBilinear, EmptyTargetIsAnError)
{
    EXPECT_THROW(image::resampleBilinear(gradientPicture(), QSize(0, 3)), image::ImageError);
    EXPECT_THROW(image::resampleBilinear(QImage(), QSize(3, 3)), image::ImageError);
}

} // namespace
