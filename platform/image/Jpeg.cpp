#include "platform/image/Jpeg.h"

#include "platform/common/ErrorKind.h"
#include "platform/image/ImageError.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
// jpeglib.h needs size_t and FILE declared before it, and jerror.h needs jpeglib.h's configuration.
#include <jpeglib.h>
// (kept apart so that sorting keeps this order)
#include <jerror.h>

namespace image {
namespace {

// libjpeg's default error handler prints and calls exit(). Ours keeps the message and jumps
// back to the call that started the work, which then cleans up and reports.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings that mean the pixels are not all there (libjpeg would fill the rest with grey)
// are failures; harmless ones (stray bytes between markers, odd JFIF versions) are ignored.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
        onError(cinfo);
        break;
    default:
        cinfo->err->num_warnings++;
        break;
    }
}

void silent(j_common_ptr)
{
}

void installErrorManager(j_common_ptr cinfo, ErrorManager* err)
{
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = onError;
    err->pub.emit_message = onMessage;
    err->pub.output_message = silent;
    err->message[0] = '\0';
}

enum class Status { Ok, NotJpeg, Corrupt, TooLarge, NoMemory };

inline uchar mul255(int a, int b)
{
    return uchar((a * b + 127) / 255);
}

// Only plain C data lives across the setjmp below, besides the picture the caller owns; the
// picture is assigned before any libjpeg call that can jump, so no destructor is skipped.
// Reads from bytes, or from file when bytes is null: a file is read as it is decoded, never held
// whole in memory.
Status decode(const QByteArray* bytes, FILE* file, qint64 maxPixels, QImage* out, ErrorManager* err,
              jpeg_decompress_struct* cinfo, quint64* width, quint64* height)
{
    std::memset(cinfo, 0, sizeof(*cinfo));
    installErrorManager(reinterpret_cast<j_common_ptr>(cinfo), err);
    if (setjmp(err->jump)) {
        const bool notJpeg = cinfo->err->msg_code == JERR_NO_SOI;
        jpeg_destroy_decompress(cinfo);
        return notJpeg ? Status::NotJpeg : Status::Corrupt;
    }
    jpeg_create_decompress(cinfo);
    if (bytes)
        jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(bytes->constData()),
                     static_cast<unsigned long>(bytes->size()));
    else
        jpeg_stdio_src(cinfo, file);
    jpeg_read_header(cinfo, TRUE);
    *width = cinfo->image_width;
    *height = cinfo->image_height;
    if (*width == 0 || *height == 0 || *width * *height > static_cast<quint64>(maxPixels)) {
        jpeg_destroy_decompress(cinfo);
        return Status::TooLarge;
    }

    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        break;
    default:
        cinfo->out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(cinfo);

    const int w = static_cast<int>(cinfo->output_width);
    const int h = static_cast<int>(cinfo->output_height);
    const int components = cinfo->output_components;
    *out = QImage(w, h, QImage::Format_RGB888);
    if (out->isNull()) {
        jpeg_destroy_decompress(cinfo);
        return Status::NoMemory;
    }
    // Adobe's CMYK files hold the inks inverted (0 = full ink).
    const bool inverted = cinfo->saw_Adobe_marker;
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(w * components), 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        uchar* line = out->scanLine(static_cast<int>(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, row, 1);
        const JSAMPLE* in = row[0];
        if (components == 3) {
            std::memcpy(line, in, static_cast<size_t>(w) * 3);
        } else if (components == 1) {
            for (int x = 0; x < w; ++x)
                line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = in[x];
        } else {
            for (int x = 0; x < w; ++x) {
                int c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                line[3 * x] = mul255(c, k);
                line[3 * x + 1] = mul255(m, k);
                line[3 * x + 2] = mul255(y, k);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return Status::Ok;
}

bool encode(const QImage& rgb, int quality, unsigned char** buffer, unsigned long* size, ErrorManager* err,
            jpeg_compress_struct* cinfo)
{
    std::memset(cinfo, 0, sizeof(*cinfo));
    installErrorManager(reinterpret_cast<j_common_ptr>(cinfo), err);
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    // At high quality keep colour at full resolution too; halved chroma smears the sharp
    // colour edges of small pictures such as crests.
    if (quality >= 90)
        for (int i = 0; i < cinfo->num_components; ++i)
            cinfo->comp_info[i].h_samp_factor = cinfo->comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

QImage toRgb888(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB888);
    QImage canvas(picture.size(), QImage::Format_RGB888);
    if (canvas.isNull())
        return canvas;
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    painter.end();
    return canvas;
}

} // namespace

namespace {

// Every picture failure reads alike: what could not be done, why in Portuguese, and the
// technical text on a second line.
[[noreturn]] void refuse(const QString& action, const QString& path, const QString& reason,
                         const QString& technical = QString())
{
    QString message = QStringLiteral("Não foi possível %1").arg(action);
    if (!path.isEmpty())
        message += QStringLiteral(" \"%1\"").arg(path);
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    message += u'.';
    if (!technical.isEmpty())
        message += QStringLiteral("\nDetalhe técnico: ") + technical;
    throw ImageError(message, path);
}

// The rule, as the refusal states it.
QString pixelRule(qint64 maxPixels)
{
    if (maxPixels % 1'000'000 == 0)
        return QStringLiteral("%1 megapixels").arg(maxPixels / 1'000'000);
    return QStringLiteral("%1 pixels").arg(maxPixels);
}

[[noreturn]] void refuseTooLarge(const QString& path, qint64 width, qint64 height, qint64 maxPixels)
{
    refuse(QStringLiteral("abrir a imagem"), path,
           QStringLiteral("a imagem é grande demais (%1 x %2 pixels; o limite é de %3)")
               .arg(width)
               .arg(height)
               .arg(pixelRule(maxPixels)));
}

// Why a picture file could not be read, in Portuguese, from the kind of the system's error.
QString readReason(errors::ErrorKind kind)
{
    switch (kind) {
    case errors::ErrorKind::CannotOpen:
        return QStringLiteral("o arquivo não foi encontrado");
    case errors::ErrorKind::ReadOnly:
        return QStringLiteral("não há permissão para ler o arquivo");
    case errors::ErrorKind::Io:
        return QStringLiteral("houve um erro de leitura no disco");
    case errors::ErrorKind::NoMemory:
        return QStringLiteral("falta memória para ler o arquivo");
    default:
        return QStringLiteral("o arquivo não pôde ser lido");
    }
}

QImage decodeJpeg(const QByteArray* bytes, FILE* file, qint64 maxPixels, const QString& path)
{
    QImage picture;
    ErrorManager err;
    jpeg_decompress_struct cinfo;
    quint64 width = 0, height = 0;
    const QString action = QStringLiteral("abrir a imagem");
    const Status status = decode(bytes, file, maxPixels, &picture, &err, &cinfo, &width, &height);
    if (status != Status::Ok && file && std::ferror(file))
        refuse(action, path, QStringLiteral("houve um erro de leitura no disco"));
    switch (status) {
    case Status::Ok:
        return picture;
    case Status::NotJpeg:
        refuse(action, path, QStringLiteral("o arquivo não é uma imagem JPEG"),
               QString::fromLocal8Bit(err.message));
    case Status::Corrupt:
        refuse(action, path, QStringLiteral("a imagem está danificada ou incompleta"),
               QString::fromLocal8Bit(err.message));
    case Status::TooLarge:
        refuseTooLarge(path, qint64(width), qint64(height), maxPixels);
    case Status::NoMemory:
        break;
    }
    refuse(action, path,
           QStringLiteral("falta memória para uma imagem de %1 x %2 pixels").arg(width).arg(height));
}

// A picture file, open for reading. Nothing of it is read into memory beyond what decoding
// takes: the pixel rule, checked on the picture's own header, is the only limit.
class PictureFile {
  public:
    explicit PictureFile(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            const errors::FileFailure failure = errors::fileFailure(file_, errno);
            refuse(QStringLiteral("abrir a imagem"), path, readReason(failure.kind()), failure.text);
        }
    }
    ~PictureFile()
    {
        if (stream_)
            std::fclose(stream_);
    }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    bool isBmp() { return file_.peek(2) == "BM"; }
    QFile& device() { return file_; }
    // The file as a C stream from its first byte, for libjpeg.
    FILE* stream()
    {
        const int fd = ::dup(file_.handle());
        stream_ = fd < 0 ? nullptr : ::fdopen(fd, "rb");
        if (!stream_) {
            const errors::FileFailure failure = errors::systemFailure(errno);
            if (fd >= 0)
                ::close(fd);
            refuse(QStringLiteral("abrir a imagem"), file_.fileName(), readReason(failure.kind()),
                   failure.text);
        }
        std::rewind(stream_);
        return stream_;
    }

  private:
    QFile file_;
    FILE* stream_ = nullptr;
};

// A picture with transparency laid over white where it lies, kept at 32 bits a pixel.
void flattenInPlace(QImage& picture)
{
    const bool premultiplied = picture.format() == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            const auto over = [&](int c) { return premultiplied ? c + 255 - a : mul255(c, a) + 255 - a; };
            line[x] = qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
        }
    }
    picture.reinterpretAsFormat(QImage::Format_RGB32);
}

} // namespace

QImage readJpeg(const QByteArray& bytes, qint64 maxPixels)
{
    return decodeJpeg(&bytes, nullptr, maxPixels, QString());
}

QImage readJpegFile(const QString& path, qint64 maxPixels)
{
    PictureFile file(path);
    return decodeJpeg(nullptr, file.stream(), maxPixels, path);
}

QImage readPictureFile(const QString& path, qint64 maxPixels)
{
    PictureFile file(path);
    if (!file.isBmp())
        return decodeJpeg(nullptr, file.stream(), maxPixels, path);
    const QString action = QStringLiteral("abrir a imagem");
    QImageReader reader(&file.device(), "bmp");
    const auto tooLarge = [&](qint64 width, qint64 height) {
        refuseTooLarge(path, width, height, maxPixels);
    };
    // A top-down picture gives its height as negative: only the size's magnitude counts.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * qAbs(size.height()) > maxPixels)
        tooLarge(size.width(), qAbs(size.height()));
    // The reader's own limit (128 MB) would refuse pictures the program's rule allows; its
    // limit becomes that rule, at four bytes a pixel.
    reader.setAllocationLimit(int(qMin<qint64>(maxPixels * 4 / (1024 * 1024) + 1, 1 << 30)));
    // The reader says the same of a picture it had no memory for and of a damaged one: a picture
    // of the header's size and kind that cannot be made tells the first.
    const QImage::Format format = reader.imageFormat();
    QImage picture;
    if (!reader.read(&picture)) {
        // The reader's "Unknown error" tells nothing more.
        const QString technical =
            reader.error() == QImageReader::UnknownError ? QString() : reader.errorString();
        if (size.isValid() && format != QImage::Format_Invalid &&
            QImage(size.width(), qAbs(size.height()), format).isNull())
            refuse(action, path,
                   QStringLiteral("falta memória para uma imagem de %1 x %2 pixels")
                       .arg(size.width())
                       .arg(qAbs(size.height())),
                   technical);
        refuse(action, path, QStringLiteral("a imagem está danificada ou incompleta"), technical);
    }
    if (qint64(picture.width()) * picture.height() > maxPixels)
        tooLarge(picture.width(), picture.height());
    // The reader's 32 bits a pixel are kept: a second, 24-bit copy would take the memory again.
    switch (picture.format()) {
    case QImage::Format_RGB32:
        return picture;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        flattenInPlace(picture);
        return picture;
    default: // palettes and smaller pixels: a 24-bit copy stays within the same bound
        return toRgb888(picture);
    }
}

QByteArray writeJpeg(const QImage& picture, int quality)
{
    if (picture.isNull())
        refuse(QStringLiteral("gravar a imagem"), QString(), QStringLiteral("não há imagem"));
    const QImage rgb = toRgb888(picture);
    if (rgb.isNull())
        refuse(QStringLiteral("gerar a imagem JPEG"), QString(), QStringLiteral("falta memória"));

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ErrorManager err;
    jpeg_compress_struct cinfo;
    const bool ok = encode(rgb, qBound(1, quality, 100), &buffer, &size, &err, &cinfo);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer); // the memory destination mallocs its buffer and leaves it to us
    if (!ok)
        refuse(QStringLiteral("gerar a imagem JPEG"), QString(), QString(),
               QString::fromLocal8Bit(err.message));
    return bytes;
}

void writeJpegFile(const QImage& picture, const QString& path, int quality)
{
    const QByteArray bytes = writeJpeg(picture, quality);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const errors::FileFailure failure = errors::fileFailure(file, errno);
        refuse(QStringLiteral("gravar a imagem"), path, errors::errorReason(failure.kind()), failure.text);
    }
}

} // namespace image
