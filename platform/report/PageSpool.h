#pragma once
// Laid-out pages kept on disk, so that any page already laid out is at hand again without laying
// the report out anew, while memory holds only one page's worth at a time. What repeats from page
// to page (an item's band, name, font, colours, pen and brush) is kept once in memory; each page
// stores only its items' places and texts, compressed. A picture is stored once, beside the pages,
// and only the few read last are held.
#include "platform/report/PageModel.h"

#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <memory>
#include <optional>
#include <vector>

namespace rpt {

class PageSpool {
  public:
    PageSpool();
    ~PageSpool();
    PageSpool(const PageSpool&) = delete;
    PageSpool& operator=(const PageSpool&) = delete;

    // False when no temporary file could be made: nothing can be kept.
    bool usable() const { return usable_; }
    // Pages stored, in order from the first.
    int count() const { return int(pages_.size()); }
    // Stores the next page (index count()); false when the file cannot be written, after which
    // the spool is no longer usable.
    bool append(const Page& page);
    // The page of that index as it was stored; nothing when it was never stored or cannot be read.
    std::optional<Page> read(int index);

  private:
    struct Stored {
        qint64 offset;
        qint64 size;
    };
    quint32 styleOf(const PlacedItem& item);
    qint32 pictureOf(const QImage& picture);
    QImage picture(qint32 id);
    bool write(const QByteArray& raw, Stored* stored);
    QByteArray read(const Stored& stored);

    QTemporaryFile file_;
    bool usable_ = false;
    std::vector<Stored> pages_;
    qint64 end_ = 0;
    std::vector<PlacedItem> styles_;       // items without place, text and picture
    QMultiHash<size_t, quint32> styleIds_; // by a hash of their band, name, kind and colour
    std::vector<Stored> pictures_;
    QHash<qint64, qint32> pictureIds_;                      // by the picture's cache key
    std::vector<std::pair<qint32, QImage>> recentPictures_; // the last read, newest last
};

} // namespace rpt
