/*
 * Keeps laid-out pages in a compressed temporary file and rebuilds them on demand. Each item is
 * split into a style, held in memory and shared through styleOf, and its own rect, clip, text and
 * picture id, which append writes to the file; each picture is written once by pictureOf. Every
 * page or picture record is compressed alone and appended at end_, with its offset and size kept
 * so read can seek back, uncompress it and parse it with Reader. Once a write fails the spool
 * stays unusable, and append and read fail from then on.
 */
#include "platform/report/PageSpool.h"

#include <QDir>
#include <cstring>
#include <type_traits>

namespace rpt {

namespace {

template <typename T> void put(QByteArray& out, const T& value)
{
    // Values are copied as raw bytes in the machine's byte order, so only trivially copyable types
    // may pass, and Reader must get them back with the same types in the same order.
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

void putRect(QByteArray& out, const QRectF& r)
{
    put(out, r.x());
    put(out, r.y());
    put(out, r.width());
    put(out, r.height());
}

void putText(QByteArray& out, const QString& text)
{
    put(out, qint32(text.size()));
    // A text is its length in UTF-16 units followed by those units, two bytes each.
    out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

// Reads back what put wrote; fails (and stays failed) past the end.
class Reader {
  public:
    explicit Reader(const QByteArray& data) : p_(data.constData()), end_(p_ + data.size()) {}
    bool ok() const { return ok_; }
    template <typename T> T get()
    {
        // A short read returns a zero value; callers find out through ok().
        T value{};
        if (!take(sizeof(T)))
            return value;
        std::memcpy(&value, p_ - sizeof(T), sizeof(T));
        return value;
    }
    QRectF rect()
    {
        const double x = get<double>(), y = get<double>(), w = get<double>(), h = get<double>();
        return QRectF(x, y, w, h);
    }
    QByteArray bytes(qsizetype n)
    {
        if (n < 0 || !take(n))
            return QByteArray();
        return QByteArray(p_ - n, n);
    }
    QString text()
    {
        const qint32 n = get<qint32>();
        // A negative length or one running past the data fails the reader and gives an empty text.
        if (n < 0 || !take(qsizetype(n) * qsizetype(sizeof(QChar))))
            return QString();
        return QString(reinterpret_cast<const QChar*>(p_ - n * sizeof(QChar)), n);
    }

  private:
    bool take(qsizetype n)
    {
        // Failure sticks: after one short read every later take fails, so a record can be checked
        // once at its end.
        if (!ok_ || end_ - p_ < n) {
            ok_ = false;
            return false;
        }
        p_ += n;
        return true;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

PlacedItem styleOnly(const PlacedItem& item)
{
    // Everything but place, clip, text and picture is kept, so items differing only in those share
    // one style.
    PlacedItem style = item;
    style.rect = QRectF();
    style.clip = QRectF();
    style.text.clear();
    style.picture = QImage();
    return style;
}

size_t styleHash(const PlacedItem& item)
{
    // Only a few fields are hashed; styleOf compares whole styles, so equal hashes with different
    // fonts still get separate ids.
    return qHashMulti(0, item.band, item.name, int(item.kind), item.color.rgba());
}

} // namespace

PageSpool::PageSpool() : file_(QDir::temp().filePath(QStringLiteral("trilhamar-paginas-XXXXXX")))
{
    usable_ = file_.open();
}

PageSpool::~PageSpool() = default;

quint32 PageSpool::styleOf(const PlacedItem& item)
{
    const PlacedItem style = styleOnly(item);
    const size_t hash = styleHash(style);
    // Walks every entry stored under that hash and returns the first whose style is equal.
    for (auto it = styleIds_.constFind(hash); it != styleIds_.cend() && it.key() == hash; ++it) {
        if (styles_[it.value()] == style)
            return it.value();
    }
    // Ids are indexes into styles_, handed out in order.
    const auto id = quint32(styles_.size());
    styles_.push_back(style);
    styleIds_.insert(hash, id);
    return id;
}

bool PageSpool::write(const QByteArray& raw, Stored* stored)
{
    // Level 1 favours speed over size; each record is compressed on its own so it can be read back
    // on its own.
    const QByteArray packed = qCompress(raw, 1);
    // The seek is needed on every write because read moves the file's position; a short write
    // makes the spool unusable.
    if (!file_.seek(end_) || file_.write(packed) != packed.size()) {
        usable_ = false;
        return false;
    }
    *stored = Stored{end_, packed.size()};
    end_ += packed.size();
    return true;
}

QByteArray PageSpool::read(const Stored& stored)
{
    if (!file_.seek(stored.offset))
        return QByteArray();
    return qUncompress(file_.read(stored.size));
}

// A picture is stored as its pixels, so it reads back equal to itself.
qint32 PageSpool::pictureOf(const QImage& picture)
{
    // -1 means no picture; it is also returned when the write fails, so the item reads back
    // without one.
    if (picture.isNull())
        return -1;
    // cacheKey is shared by copies of the same image, so a picture placed many times is written
    // once.
    if (auto it = pictureIds_.constFind(picture.cacheKey()); it != pictureIds_.cend())
        return it.value();
    QByteArray raw;
    put(raw, qint32(picture.width()));
    put(raw, qint32(picture.height()));
    put(raw, qint32(picture.format()));
    put(raw, qint32(picture.dotsPerMeterX()));
    put(raw, qint32(picture.dotsPerMeterY()));
    const QList<QRgb> colors = picture.colorTable();
    put(raw, qint32(colors.size()));
    for (QRgb color : colors)
        put(raw, color);
    // Rows are stored whole, padding included, bytesPerLine bytes each.
    const qsizetype line = picture.bytesPerLine();
    for (int y = 0; y < picture.height(); ++y)
        raw.append(reinterpret_cast<const char*>(picture.constScanLine(y)), line);
    Stored stored{};
    if (!write(raw, &stored))
        return -1;
    const auto id = qint32(pictures_.size());
    pictures_.push_back(stored);
    pictureIds_.insert(picture.cacheKey(), id);
    return id;
}

QImage PageSpool::picture(qint32 id)
{
    if (id < 0 || size_t(id) >= pictures_.size())
        return QImage();
    // A hit among the recently decoded pictures skips reading and decoding.
    for (const auto& [recent, image] : recentPictures_) {
        if (recent == id)
            return image;
    }
    const QByteArray raw = read(pictures_[size_t(id)]);
    Reader in(raw);
    const qint32 width = in.get<qint32>(), height = in.get<qint32>(), format = in.get<qint32>();
    const qint32 dotsX = in.get<qint32>(), dotsY = in.get<qint32>(), colorCount = in.get<qint32>();
    // A header that reads short or holds an impossible size, format or colour count gives a null
    // image.
    if (!in.ok() || width <= 0 || height <= 0 || format <= QImage::Format_Invalid ||
        format >= QImage::NImageFormats || colorCount < 0)
        return QImage();
    QImage image(width, height, QImage::Format(format));
    if (image.isNull()) // no memory for a picture of that size
        return QImage();
    QList<QRgb> colors;
    for (qint32 i = 0; i < colorCount; ++i)
        colors.append(in.get<QRgb>());
    if (colorCount > 0)
        image.setColorTable(colors);
    image.setDotsPerMeterX(dotsX);
    image.setDotsPerMeterY(dotsY);
    // The rebuilt image has the stored width and format, so its line length matches the stored
    // rows.
    const qsizetype line = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const QByteArray row = in.bytes(line);
        if (!in.ok())
            return QImage();
        std::memcpy(image.scanLine(y), row.constData(), size_t(line));
    }
    recentPictures_.emplace_back(id, image);
    // Only the 8 latest are kept; the oldest is dropped first.
    if (recentPictures_.size() > 8)
        recentPictures_.erase(recentPictures_.begin());
    return image;
}

bool PageSpool::append(const Page& page)
{
    if (!usable_)
        return false;
    QByteArray raw;
    raw.reserve(page.items.size() * 64);
    put(raw, qint32(page.number));
    put(raw, qint32(page.items.size()));
    for (const PlacedItem& item : page.items) {
        put(raw, styleOf(item));
        putRect(raw, item.rect);
        // A one-byte flag tells whether a clip rect follows.
        put(raw, quint8(item.clip.isNull() ? 0 : 1));
        if (!item.clip.isNull())
            putRect(raw, item.clip);
        putText(raw, item.text);
        // pictureOf may write a picture record first, so picture and page records interleave in
        // the file.
        put(raw, pictureOf(item.picture));
    }
    Stored stored{};
    if (!write(raw, &stored))
        return false;
    // A page's index in pages_ is the index read takes.
    pages_.push_back(stored);
    return true;
}

std::optional<Page> PageSpool::read(int index)
{
    if (!usable_ || index < 0 || index >= count())
        return std::nullopt;
    const QByteArray raw = read(pages_[size_t(index)]);
    Reader in(raw);
    Page page;
    page.number = in.get<qint32>();
    const qint32 items = in.get<qint32>();
    if (!in.ok() || items < 0)
        return std::nullopt;
    page.items.reserve(items);
    for (qint32 i = 0; i < items; ++i) {
        const auto style = in.get<quint32>();
        if (!in.ok() || style >= styles_.size())
            return std::nullopt;
        PlacedItem item = styles_[style];
        item.rect = in.rect();
        // A short read gives 0 here, and the check after the loop rejects the page.
        if (in.get<quint8>())
            item.clip = in.rect();
        item.text = in.text();
        if (const auto id = in.get<qint32>(); id >= 0)
            item.picture = picture(id);
        page.items.append(std::move(item));
    }
    // Short reads return zeros quietly, so this rejects a page whose record ran out partway.
    if (!in.ok())
        return std::nullopt;
    return page;
}

} // namespace rpt
