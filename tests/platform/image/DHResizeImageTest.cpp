/*
 * Tests that Redimensionar reads a picture, shrinks it to a given width and stores it as a JPEG at
 * the destination, creating any missing folders. Each test builds its origin inside the fixture's
 * temporary folder, either a JPEG made from picture() or a sparse BMP. It then checks the stored
 * size, the stored pixels, and the ImageError the call throws. It also checks that a failed call
 * leaves an earlier file untouched and no stray files behind. Two tests watch the process through
 * /proc: one bounds the peak resident memory of a 100-megapixel shrink, the other caps the address
 * space to force an out-of-memory refusal.
 */
#include "platform/image/DHResizeImage.h"

#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/image/Resample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Left half red, right half blue, a white band across the middle.
QImage picture(int w, int h)
{
    // The white band runs from row 2h/5 to row 3h/5 by integer division. For h = 400 that is rows
    // 160 to 239, which land near rows 32 to 47 after a 600 to 120 shrink.
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y,
                              y >= h * 2 / 5 && y < h * 3 / 5 ? QColor(Qt::white)
                              : x < w / 2                     ? QColor(210, 20, 20)
                                                              : QColor(20, 20, 210));
    return img;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so comparing it with an earlier read
    // fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 24-bit BMP of w x h black pixels, its pixel rows left as a hole in the file, so that a
// picture of hundreds of megabytes takes no disk.
QString sparseBmp(const QString& path, qint32 w, qint32 h)
{
    // Each BMP row is padded to a multiple of four bytes. w = 10 gives 30 bytes, rounded up to 32;
    // w = 10000 gives 30000, already aligned, so the 10000 x 10000 file is 54 + 300,000,000 bytes.
    const quint32 stride = (quint32(w) * 3 + 3) & ~3u;
    const quint32 size = 54 + stride * quint32(h);
    QByteArray header(54, '\0');
    // Writes v little-endian, low byte first, since BMP stores its header fields that way.
    const auto put = [&](int at, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    // The 14-byte file header (magic, file size, pixel offset 54) is followed by a 40-byte info
    // header. That header holds the width, the height, one plane, 24 bits per pixel and the size
    // of the pixel data.
    header[0] = 'B';
    header[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(w), 4);
    put(22, quint32(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, stride * quint32(h), 4);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(header);
    // Growing the file past the header leaves zero bytes the file system need not store, and zero
    // pixels read as black.
    EXPECT_TRUE(f.resize(size));
    return path;
}

// A line of /proc/self/status in kB ("VmHWM": the peak since it was last reset).
qint64 statusKb(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

class DHResizeImageTest : public ::testing::Test {
  protected:
    // Writes picture(w, h) at quality 100 under the fixture's folder and returns its path; a
    // second call with the same name overwrites the file.
    QString source(int w, int h, const QString& name = "escolhida.jpg")
    {
        const QString path = dir.filePath(name);
        image::writeJpegFile(picture(w, h), path, 100);
        return path;
    }
    // Keeps only the first 300 bytes of an encoded 64 x 64 JPEG: a file that starts like a picture
    // but ends early.
    QString corrupt()
    {
        const QString path = dir.filePath("corrompida.jpg");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(image::writeJpeg(picture(64, 64), 100).left(300));
        return path;
    }

    // Removed with everything in it when the fixture is destroyed, so each test starts from an
    // empty folder.
    QTemporaryDir dir;
    TDHResizeImage DHResizeImage1;
};

// One shrink case: the origin's size, the requested width and the size the stored JPEG must have.
struct StoreCase {
    const char* name;
    QSize source;
    int width;
    QSize stored;
};

class StoredSize : public DHResizeImageTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoredSize, IntoAFolderThatDoesNotExistYet)
{
    const StoreCase c = GetParam();
    const QString destino = dir.filePath("img/pat/0001.jpg");
    // The folders img and img/pat must be created by the call itself.
    ASSERT_FALSE(QFileInfo::exists(dir.filePath("img")));

    DHResizeImage1.Redimensionar(source(c.source.width(), c.source.height()), destino, c.width);

    ASSERT_TRUE(QFileInfo::exists(destino));
    EXPECT_EQ(image::readJpegFile(destino).size(), c.stored);
}

// Height follows the width ratio, rounded: 400 x 120 / 600 = 80, and 3 x 120 / 121 = 2.975 becomes
// 3. For 2 x 120 / 1000 = 0.24 one row is still kept, and a picture no wider than the width keeps
// its own size.
INSTANTIATE_TEST_SUITE_P(Pictures, StoredSize,
                         ::testing::Values(StoreCase{"Wider", {600, 400}, 120, {120, 80}},
                                           StoreCase{"OnePixelWider", {121, 3}, 120, {120, 3}},
                                           StoreCase{"AsWide", {120, 90}, 120, {120, 90}},
                                           StoreCase{"Narrower", {100, 150}, 169, {100, 150}},
                                           StoreCase{"VeryWideAndThin", {1000, 2}, 120, {120, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DHResizeImageTest, StoredPixelsAreTheResampledPicture)
{
    const QString origem = source(600, 400);
    const QString destino = dir.filePath("img/dbv/007.jpg");
    DHResizeImage1.Redimensionar(origem, destino, 120);

    // The reference is the same bilinear shrink applied to the decoded origin, so only the JPEG
    // round trip separates the two pictures.
    const QImage expected = image::resampleBilinear(image::readJpegFile(origem), QSize(120, 80));
    const QImage stored = image::readJpegFile(destino);
    ASSERT_EQ(stored.size(), QSize(120, 80));
    // Quality 100 keeps every pixel within a few steps of the resampled picture.
    int worst = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const QColor a = stored.pixelColor(x, y), b = expected.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    EXPECT_LE(worst, 12);
    // Three sample points: (20, 10) in the red upper left, (100, 70) in the blue lower right and
    // (60, 40) in the white band.
    EXPECT_NEAR(stored.pixelColor(20, 10).red(), 210, 4);
    EXPECT_NEAR(stored.pixelColor(100, 70).blue(), 210, 4);
    EXPECT_NEAR(stored.pixelColor(60, 40).green(), 255, 4);
}

TEST_F(DHResizeImageTest, SecondStoreReplacesTheFile)
{
    const QString destino = dir.filePath("img/UN001.jpg");
    // At 169 wide, 400 x 169 / 600 = 112.67 gives 113 rows; the later 300 x 100 origin gives
    // 56.33, so 56.
    DHResizeImage1.Redimensionar(source(600, 400), destino, 169);
    ASSERT_EQ(image::readJpegFile(destino).size(), QSize(169, 113));

    DHResizeImage1.Redimensionar(source(300, 100, "outra.jpg"), destino, 169);
    EXPECT_EQ(image::readJpegFile(destino).size(), QSize(169, 56));
    // Listing hidden files too shows that no temporary file was left beside the stored one.
    EXPECT_EQ(QDir(dir.filePath("img")).entryList(QDir::Files | QDir::Hidden), QStringList{"UN001.jpg"});
}

TEST_F(DHResizeImageTest, UnreadableOriginIsAnErrorAndWritesNothing)
{
    const QString destino = dir.filePath("img/dbv/001.jpg");
    for (const QString& origem : {corrupt(), dir.filePath("nao_existe.jpg")}) {
        SCOPED_TRACE(origem.toStdString());
        EXPECT_THROW(DHResizeImage1.Redimensionar(origem, destino, 120), image::ImageError);
        // Neither a truncated origin nor a missing one may get as far as creating the destination
        // folders.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("img")));
    }
}

TEST_F(DHResizeImageTest, UnreadableOriginLeavesTheOldFile)
{
    const QString destino = dir.filePath("img/dbv/001.jpg");
    DHResizeImage1.Redimensionar(source(300, 200), destino, 120);
    const QByteArray before = contents(destino);

    EXPECT_THROW(DHResizeImage1.Redimensionar(corrupt(), destino, 120), image::ImageError);
    EXPECT_EQ(contents(destino), before);
}

TEST_F(DHResizeImageTest, FolderThatCannotBeMadeIsReported)
{
    QFile plain(dir.filePath("img"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // a file where the folder should be
    plain.close();
    try {
        DHResizeImage1.Redimensionar(source(300, 200), dir.filePath("img/pat/0001.jpg"), 169);
        FAIL() << "no error";
    } catch (const image::ImageError& e) {
        EXPECT_TRUE(e.message().contains("Não foi possível criar a pasta")) << e.message().toStdString();
    }
}

TEST_F(DHResizeImageTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    // A name of the longest length the file system takes: the file itself can exist, but no
    // temporary name beside it can, so the new picture cannot be written.
    const QString destino = dir.filePath(QString(251, QChar('f')) + ".jpg");
    {
        QFile old(destino);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("foto antiga");
    }
    try {
        DHResizeImage1.Redimensionar(source(300, 200), destino, 120);
        FAIL() << "no error";
    } catch (const image::ImageError& e) {
        EXPECT_TRUE(e.message().contains("Não foi possível gravar a imagem")) << e.message().toStdString();
    }
    // The old contents must remain byte for byte after the failed store.
    EXPECT_EQ(contents(destino), QByteArray("foto antiga"));
}

TEST_F(DHResizeImageTest, DestinationThatIsAFolderIsReported)
{
    const QString destino = dir.filePath("img/dbv/001.jpg");
    // mkpath makes 001.jpg itself a folder, so the destination name is already taken by a
    // directory.
    ASSERT_TRUE(QDir().mkpath(destino));
    EXPECT_THROW(DHResizeImage1.Redimensionar(source(300, 200), destino, 120), image::ImageError);
    EXPECT_TRUE(QFileInfo(destino).isDir());
    // Only that folder remains in img/dbv: the failed store leaves no temporary file next to it.
    EXPECT_EQ(QDir(dir.filePath("img/dbv")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"001.jpg"});
}

TEST_F(DHResizeImageTest, WidthBelowOneIsRefused)
{
    // A width of 0 is refused, and nothing is written at the destination.
    EXPECT_THROW(DHResizeImage1.Redimensionar(source(30, 20), dir.filePath("x.jpg"), 0), image::ImageError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.jpg")));
}

} // namespace

TEST_F(DHResizeImageTest, APictureOfTheRulesSizeIsStoredWithinTheStatedMemory)
{
    // 100 megapixels: a 300 MB file.
    const QString big = sparseBmp(dir.filePath("grande.bmp"), 10000, 10000);
    // The reported size counts the hole too, so this check passes without using 300 MB of disk.
    ASSERT_GT(QFileInfo(big).size(), 256LL * 1024 * 1024);
    QFile reset("/proc/self/clear_refs");
    ASSERT_TRUE(reset.open(QIODevice::WriteOnly));
    reset.write("5"); // the peak starts again from what the process holds now
    reset.close();
    // Resident size before the call; the peak read afterwards is measured from this value, not
    // from zero.
    const qint64 start = statusKb("VmRSS:");
    const QString stored = dir.filePath("guardada.jpg");
    DHResizeImage1.Redimensionar(big, stored, 120);
    const qint64 peak = statusKb("VmHWM:");
    // A square origin shrunk to 120 wide stays 120 x 120.
    EXPECT_EQ(image::readJpegFile(stored).size(), QSize(120, 120));
    // The growth in peak resident memory, converted from kB to bytes, may reach
    // ShrinkBytesPerPixel for each of the 100,000,000 pixels, plus 16 MB of slack.
    EXPECT_LE((peak - start) * 1024, image::ShrinkBytesPerPixel * 100'000'000 + 16 * 1024 * 1024)
        << (peak - start) / 1024 << " MB";

    // One pixel row more is over the rule, and the refusal states it.
    const QString over = sparseBmp(dir.filePath("maior.bmp"), 10000, 10001);
    try {
        DHResizeImage1.Redimensionar(over, dir.filePath("outra.jpg"), 120);
        FAIL();
    } catch (const image::ImageError& e) {
        EXPECT_EQ(e.message(), "Não foi possível abrir a imagem \"" + over +
                                   "\": a imagem é grande demais (10000 x 10001 pixels; o limite é de 100 "
                                   "megapixels).");
    }
    // The refusal leaves no output file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("outra.jpg")));
}

// A BMP the reader has no memory for is said as such, as a JPEG is, and not as damaged: the
// process's address space is held to what it uses now and a little more while it is read.
TEST_F(DHResizeImageTest, ABmpThatFindsNoMemoryIsSaidSo)
{
    const QString big = sparseBmp(dir.filePath("sem_memoria.bmp"), 4000, 4000); // 64 MB when read
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    // VmSize is the address space in use, read in kB and turned into bytes.
    const qint64 used = statusKb("VmSize:") * 1024;
    ASSERT_GT(used, 0);
    rlimit tight = before;
    // This leaves only 32 MB of headroom, half of the 64 MB a 4000 x 4000 picture needs at four
    // bytes a pixel.
    tight.rlim_cur = rlim_t(used + 32 * 1024 * 1024);
    QString said;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    try {
        image::readPictureFile(big);
    } catch (const image::ImageError& e) {
        said = e.message();
    }
    // The old limit is restored before any assertion that could end the test, so the later read
    // and other tests get their memory back.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    // Only the first line is compared. With no newline, indexOf gives -1 and left(-1) keeps the
    // whole message.
    EXPECT_EQ(said.left(said.indexOf('\n')).toStdString(),
              ("Não foi possível abrir a imagem \"" + big +
               "\": falta memória para uma imagem de 4000 x 4000 "
               "pixels.")
                  .toStdString());
    // With its memory the same file is read.
    EXPECT_EQ(image::readPictureFile(big).size(), QSize(4000, 4000));
}
