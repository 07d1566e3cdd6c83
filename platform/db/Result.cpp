#include "platform/db/Result.h"

#include <cstring>

namespace db {

namespace {

// Blocks of results gone, kept for the next read on this thread: reading a table again (a
// screen opened again, a refresh) reuses them instead of having fresh pages faulted in.
class BlockCache {
  public:
    ~BlockCache()
    {
        for (const auto& b : free_)
            delete[] b.first;
    }
    char* take(size_t size)
    {
        for (size_t i = free_.size(); i-- > 0;) {
            if (free_[i].second == size) {
                char* p = free_[i].first;
                free_[i] = free_.back();
                free_.pop_back();
                kept_ -= size;
                return p;
            }
        }
        return new char[size];
    }
    void give(char* p, size_t size)
    {
        if (kept_ + size > Limit) {
            delete[] p;
            return;
        }
        free_.emplace_back(p, size);
        kept_ += size;
    }

  private:
    static constexpr size_t Limit = size_t(32) << 20;
    std::vector<std::pair<char*, size_t>> free_;
    size_t kept_ = 0;
};

thread_local BlockCache blockCache;

} // namespace

QString ValueRef::toString() const
{
    switch (type_) {
    case ValueType::Integer:
        return QString::number(i_);
    case ValueType::Real:
        return QString::number(f_, 'g', 15);
    case ValueType::Text:
    case ValueType::Blob:
        return QString::fromUtf8(p_, qsizetype(size_));
    default:
        return QString();
    }
}

QVariant ValueRef::toVariant() const
{
    switch (type_) {
    case ValueType::Integer:
        return QVariant(i_);
    case ValueType::Real:
        return QVariant(f_);
    case ValueType::Text:
        return QVariant(QString::fromUtf8(p_, qsizetype(size_)));
    case ValueType::Blob:
        return QVariant(QByteArray(p_, qsizetype(size_)));
    default:
        return QVariant();
    }
}

Result::~Result()
{
    const size_t cellBlock = (BlockMask + 1) * size_t(columns_ > 0 ? columns_ : 1) * sizeof(ValueRef);
    for (char* b : blocks_)
        blockCache.give(b, cellBlock);
    for (const auto& b : bytes_) {
        if (b.second == ByteBlock)
            blockCache.give(b.first, b.second);
        else
            delete[] b.first; // a large value's own block: seldom the size of another
    }
}

Row Result::row(int r) const
{
    Row out(columns_);
    QVariant* v = out.data();
    for (int c = 0; c < columns_; ++c)
        v[c] = at(r, c).toVariant();
    return out;
}

ValueRef* Result::appendRow()
{
    const size_t slot = size_t(rows_) & BlockMask;
    if (slot == 0)
        blocks_.push_back(
            blockCache.take((BlockMask + 1) * size_t(columns_ > 0 ? columns_ : 1) * sizeof(ValueRef)));
    ++rows_;
    return reinterpret_cast<ValueRef*>(blocks_.back()) + slot * size_t(columns_);
}

void Result::setBytes(ValueRef* cell, ValueType type, const char* bytes, int size)
{
    cell->type_ = type;
    cell->size_ = quint32(size);
    if (size <= 0) {
        cell->p_ = "";
        cell->size_ = 0;
        return;
    }
    const size_t n = size_t(size);
    if (n > freeSize_) {
        if (n > ByteBlock / 4) { // a large value gets a block of its own
            bytes_.emplace_back(new char[n], n);
            std::memcpy(bytes_.back().first, bytes, n);
            cell->p_ = bytes_.back().first; // the present block stays open for what follows
            return;
        }
        bytes_.emplace_back(blockCache.take(ByteBlock), ByteBlock);
        free_ = bytes_.back().first;
        freeSize_ = ByteBlock;
    }
    std::memcpy(free_, bytes, n);
    cell->p_ = free_;
    free_ += n;
    freeSize_ -= n;
}

} // namespace db
