/*
 * Tests the JPEG and picture readers and the JPEG writer. Round trips go through writeJpeg and
 * readJpeg, and greyscale and inverted CMYK files are made directly with libjpeg through
 * encodeRaw. A table of malformed byte arrays must each end in an ImageError, and damaged copies
 * from a seeded generator must decode to a picture or an ImageError and nothing else. File tests
 * cover paths, leftover temporary files, the inclusive pixel limit, and the two-line messages
 * whose second line carries the technical detail. They also cover BMP files, which readPictureFile
 * accepts by their content while readJpegFile refuses them.
 */
#include "platform/image/Jpeg.h"

#include "platform/image/ImageError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace {

// Four quadrants of plain colour, easy to recognise after a lossy round trip.
QImage quadrants(int w = 32, int h = 24)
{
    // Quadrant edges fall at w / 2 and h / 2. The tests sample well inside each quadrant, where
    // lossy blending along the edges does not reach.
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, low = y >= h / 2;
            img.setPixelColor(x, y,
                              !right && !low  ? QColor(200, 30, 30)
                              : right && !low ? QColor(30, 160, 40)
                              : !right        ? QColor(20, 40, 190)
                                              : QColor(240, 240, 240));
        }
    return img;
}

// Checks each channel on its own against the same tolerance, so a single channel that is off is
// reported alone.
void expectColourNear(const QColor& actual, const QColor& expected, int tolerance = 8)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
}

// Writes a fixture straight through libjpeg, in colour spaces our writer never produces.
QByteArray encodeRaw(int w, int h, int components, J_COLOR_SPACE space,
                     const std::vector<unsigned char>& pixels)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest has libjpeg allocate buffer and set size as it writes. The buffer is released
    // with std::free once its bytes are copied.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    // jpeg_set_defaults reads in_color_space, so the colour space and component count must be set
    // before it.
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    // Quality 100, with TRUE limiting the tables to baseline values, keeps decoded values close to
    // the pixels given.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are packed without padding: row n starts at n x w x components bytes.
        JSAMPROW row = const_cast<JSAMPLE*>(&pixels[cinfo.next_scanline * w * components]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

TEST(Jpeg, RoundTripKeepsSizeAndColours)
{
    const QByteArray bytes = image::writeJpeg(quadrants(), 100);
    // A JPEG stream starts with the start-of-image marker FF D8.
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
    const QImage back = image::readJpeg(bytes);
    ASSERT_EQ(back.size(), QSize(32, 24));
    EXPECT_EQ(back.format(), QImage::Format_RGB888);
    // Sample points sit four pixels inside each 16 x 12 quadrant.
    expectColourNear(back.pixelColor(4, 4), QColor(200, 30, 30));
    expectColourNear(back.pixelColor(28, 4), QColor(30, 160, 40));
    expectColourNear(back.pixelColor(4, 20), QColor(20, 40, 190));
    expectColourNear(back.pixelColor(28, 20), QColor(240, 240, 240));
}

TEST(Jpeg, TransparentPartsAreLaidOverWhite)
{
    QImage argb(16, 16, QImage::Format_ARGB32);
    // Every pixel is fully transparent, so the decoded picture should be plain white.
    argb.fill(Qt::transparent);
    const QImage back = image::readJpeg(image::writeJpeg(argb, 100));
    expectColourNear(back.pixelColor(8, 8), Qt::white, 2);
}

TEST(Jpeg, GreyscaleFileComesOutAsRgb)
{
    std::vector<unsigned char> grey(16 * 8);
    for (int i = 0; i < 16 * 8; ++i)
        grey[i] = (i % 16) < 8 ? 40 : 210;
    const QImage back = image::readJpeg(encodeRaw(16, 8, 1, JCS_GRAYSCALE, grey));
    ASSERT_EQ(back.size(), QSize(16, 8));
    expectColourNear(back.pixelColor(2, 4), QColor(40, 40, 40), 3);
    expectColourNear(back.pixelColor(13, 4), QColor(210, 210, 210), 3);
}

TEST(Jpeg, AdobeCmykFileComesOutAsRgb)
{
    // libjpeg writes an Adobe marker for CMYK; such files hold the inks inverted (255 = no ink).
    // Left half: full cyan; right half: no ink at all.
    std::vector<unsigned char> cmyk(16 * 8 * 4);
    for (int i = 0; i < 16 * 8; ++i) {
        const bool left = (i % 16) < 8;
        // Stored cyan 0 means full cyan, which gives red 0. The other three inks at 255 mean no
        // ink, so green and blue stay full.
        cmyk[4 * i] = left ? 0 : 255;
        cmyk[4 * i + 1] = 255;
        cmyk[4 * i + 2] = 255;
        cmyk[4 * i + 3] = 255;
    }
    const QImage back = image::readJpeg(encodeRaw(16, 8, 4, JCS_CMYK, cmyk));
    ASSERT_EQ(back.size(), QSize(16, 8));
    expectColourNear(back.pixelColor(2, 4), QColor(0, 255, 255), 4);
    expectColourNear(back.pixelColor(13, 4), QColor(255, 255, 255), 4);
}

struct BadBytes {
    const char* name;
    const char* what;
    QByteArray bytes;
};

class JpegRejects : public ::testing::TestWithParam<BadBytes> {};

TEST_P(JpegRejects, WithAnImageError)
{
    try {
        image::readJpeg(GetParam().bytes);
        FAIL() << "decoded " << GetParam().what;
    } catch (const image::ImageError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// The cut is a fraction of the encoded size: 0.05 keeps little past the headers, while 0.98 drops
// the end-of-image marker and some data.
QByteArray truncated(double fraction)
{
    const QByteArray whole = image::writeJpeg(quadrants(64, 64), 100);
    return whole.left(static_cast<qsizetype>(whole.size() * fraction));
}

// A valid file whose frame header claims 60000 x 60000 pixels.
QByteArray hugeHeader()
{
    QByteArray bytes = image::writeJpeg(quadrants(), 100);
    // FF C0 starts a baseline frame header; the height and width are rewritten relative to it.
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    // Marker, length (2), precision (1), then height and width, big-endian.
    for (qsizetype at : {sof + 5, sof + 7}) {
        bytes[at] = char(0xEA);
        bytes[at + 1] = char(0x60);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, JpegRejects,
    ::testing::Values(BadBytes{"Empty", "empty", QByteArray()},
                      BadBytes{"Text", "text", QByteArray("isto não é uma foto")},
                      BadBytes{"PngSignature", "a PNG signature", QByteArray("\x89PNG\r\n\x1a\n0000", 12)},
                      BadBytes{"HeaderOnly", "the header only", truncated(0.05)},
                      BadBytes{"HalfAFile", "half a file", truncated(0.5)},
                      BadBytes{"WithoutItsEnd", "a file without its end", truncated(0.98)},
                      BadBytes{"HostileSize", "a hostile size", hugeHeader()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Jpeg, DamagedBytesGivePictureOrErrorNeverACrash)
{
    const QByteArray whole = image::writeJpeg(quadrants(48, 40), 90);
    std::uint32_t seed = 12345;
    // A fixed-seed linear congruential generator, so every run damages the same bytes.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int rejected = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = whole;
        // Rounds damage 1, 2, 3, then 4 bytes in turn. Each byte sits at a position drawn from
        // next() and takes the top byte of another draw.
        for (int i = 0; i < 1 + round % 4; ++i)
            damaged[next() % damaged.size()] = char(next() >> 24);
        try {
            const QImage img = image::readJpeg(damaged);
            // Any other exception type, or a crash, fails the test; a decoded picture only has to
            // be non-null.
            EXPECT_FALSE(img.isNull());
        } catch (const image::ImageError&) {
            ++rejected;
        }
    }
    // At least one of the 300 damaged copies must be refused.
    EXPECT_GT(rejected, 0);
}

TEST(Jpeg, PixelLimitIsChecked)
{
    const QByteArray bytes = image::writeJpeg(quadrants(20, 20), 100);
    // 20 x 20 is 400 pixels: a limit of 399 refuses it and a limit of 400 admits it, so the limit
    // is inclusive.
    EXPECT_THROW(image::readJpeg(bytes, 399), image::ImageError);
    EXPECT_EQ(image::readJpeg(bytes, 400).size(), QSize(20, 20));
    try {
        image::readJpeg(hugeHeader());
        FAIL();
    } catch (const image::ImageError& e) {
        EXPECT_TRUE(e.message().contains("grande demais")) << e.message().toStdString();
    }
}

TEST(Jpeg, ReadsAndWritesFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("foto.jpg");
    image::writeJpegFile(quadrants(), path, 90);
    EXPECT_EQ(image::readJpegFile(path).size(), QSize(32, 24));

    image::writeJpegFile(quadrants(10, 5), path, 90);
    EXPECT_EQ(image::readJpegFile(path).size(), QSize(10, 5));
    // The listing shows the overwrite left no temporary file beside foto.jpg.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"foto.jpg"}); // no temporary left
}

TEST(Jpeg, MissingFileNamesThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nada.jpg");
    try {
        image::readJpegFile(path);
        FAIL();
    } catch (const image::ImageError& e) {
        // The error carries the path as a field as well as naming it in its text.
        EXPECT_EQ(e.path(), path);
        EXPECT_TRUE(e.message().contains(path));
    }
}

TEST(Jpeg, WriteIntoAFolderThatCannotExistFails)
{
    QTemporaryDir dir;
    // A plain file named arquivo makes arquivo/foto.jpg impossible to create.
    QFile plain(dir.filePath("arquivo"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_THROW(image::writeJpegFile(quadrants(), dir.filePath("arquivo/foto.jpg"), 100), image::ImageError);
}

TEST(Jpeg, EachKindOfUnreadablePictureIsToldInPortugueseWithTheTechnicalTextBelow)
{
    QTemporaryDir dir;
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QByteArray good = image::writeJpeg(quadrants(64, 64), 90);
    const QString notJpeg = file("nota.jpg", "not a picture");
    const QString damaged = file("cortada.jpg", good.left(good.size() / 2));
    const QString huge = file("enorme.jpg", hugeHeader());
    struct Case {
        QString path;
        QString firstLine;
        QString technical; // empty: no second line
    };
    const Case cases[] = {
        {notJpeg, "Não foi possível abrir a imagem \"" + notJpeg + "\": o arquivo não é uma imagem JPEG.",
         "Not a JPEG file: starts with 0x6e 0x6f"},
        {damaged,
         "Não foi possível abrir a imagem \"" + damaged + "\": a imagem está danificada ou incompleta.",
         "Premature end of JPEG file"},
        {huge,
         "Não foi possível abrir a imagem \"" + huge +
             "\": a imagem é grande demais (60000 x 60000 pixels; o limite é de 100 megapixels).",
         ""},
        {dir.filePath("nada.jpg"),
         "Não foi possível abrir a imagem \"" + dir.filePath("nada.jpg") +
             "\": o arquivo não foi encontrado.",
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Both readers must give the same messages for these files, each called with the default
        // pixel limit.
        for (auto* read : {&image::readJpegFile, &image::readPictureFile}) {
            try {
                read(c.path, image::DefaultMaxPixels);
                ADD_FAILURE() << "read";
            } catch (const image::ImageError& e) {
                // QStringList::value gives an empty string past the end, so a missing second line
                // equals QString() when none is expected. The size check then rules out extra
                // lines.
                const QStringList lines = e.message().split(u'\n');
                EXPECT_EQ(lines.value(0), c.firstLine);
                EXPECT_EQ(lines.value(1),
                          c.technical.isEmpty() ? QString() : "Detalhe técnico: " + c.technical);
                EXPECT_EQ(lines.size(), c.technical.isEmpty() ? 1 : 2);
                EXPECT_EQ(e.path(), c.path);
            }
        }
    }
}

TEST(Jpeg, ABmpFileIsReadAsAPictureOfItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("foto.jpg"); // the bytes tell the kind, not the name
    ASSERT_TRUE(quadrants(40, 30).save(path, "BMP"));
    const QImage read = image::readPictureFile(path);
    EXPECT_EQ(read.size(), QSize(40, 30));
    EXPECT_EQ(read.pixelColor(5, 5), QColor(200, 30, 30));
    EXPECT_EQ(read.pixelColor(35, 25), QColor(240, 240, 240));
    // 40 x 30 is 1200 pixels, so a limit one below refuses the BMP as well.
    EXPECT_THROW(image::readPictureFile(path, 40 * 30 - 1), image::ImageError);
    EXPECT_THROW(image::readJpegFile(path), image::ImageError);
}

TEST(Jpeg, ValidBmpPicturesWithinTheProgramsRuleAreRead)
{
    QTemporaryDir dir;
    // Top-down: the height is stored negative and the rows from the top.
    const QString topDown = dir.filePath("de_cima.bmp");
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(quadrants(40, 30).save(&buffer, "BMP"));
        // Offset 22 holds the BMP height as a signed 32-bit little-endian value.
        qint32 height = 0;
        std::memcpy(&height, bytes.constData() + 22, 4);
        ASSERT_EQ(height, 30);
        height = -height;
        std::memcpy(bytes.data() + 22, &height, 4);
        QFile f(topDown);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QImage read = image::readPictureFile(topDown);
    EXPECT_EQ(read.size(), QSize(40, 30));
    // The bottom-up rows read from the top: the picture upside down.
    EXPECT_EQ(read.pixelColor(35, 5), QColor(240, 240, 240));

    // Larger than the reader's own limit (128 MB at four bytes a pixel), within the program's.
    const QString large = dir.filePath("grande.bmp");
    {
        // 6000 x 5600 is 33,600,000 pixels, which is 134,400,000 bytes at four bytes a pixel. That
        // is above 128 MB yet under the 100-megapixel default.
        QImage picture(6000, 5600, QImage::Format_RGB888);
        picture.fill(QColor(10, 120, 200));
        ASSERT_TRUE(picture.save(large, "BMP"));
    }
    const QImage big = image::readPictureFile(large);
    EXPECT_EQ(big.size(), QSize(6000, 5600));
    EXPECT_EQ(big.pixelColor(5999, 5599), QColor(10, 120, 200));
    // A limit one pixel below the picture's size refuses it.
    EXPECT_THROW(image::readPictureFile(large, 6000 * 5600 - 1), image::ImageError);
}

TEST(Jpeg, EmptyPictureIsNotEncoded)
{
    // A null QImage has nothing to encode and gives an ImageError.
    EXPECT_THROW(image::writeJpeg(QImage(), 100), image::ImageError);
}

} // namespace
