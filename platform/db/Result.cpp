/*
 * Stores a query's rows as 8-byte cells in blocks of 4096 rows, with texts, blobs and wide
 * integers written into separate byte blocks that cells point into. A filler calls appendRow for
 * each row and then one setter per cell. reserve and setBytes take room from the open byte block,
 * and they open a new block or give a large value a block of its own when it does not fit. Readers
 * go through ValueRef, which decodes each cell by its tag. When a Result is destroyed, blocks of
 * the standard sizes go back to a per-thread BlockCache, and appendRow and openByteBlock take from
 * that cache first.
 */
#include "platform/db/Result.h"

#include "platform/db/StoredText.h"

#include <cstring>
#include <new>

namespace db {

namespace {

// Blocks of results gone, kept for the next read on this thread: reading a table again (a
// screen opened again, a refresh) reuses them instead of having fresh pages faulted in.
class BlockCache {
  public:
    // At thread exit, every block still held is freed.
    ~BlockCache()
    {
        for (const auto& b : free_)
            delete[] b.first;
    }
    char* take(size_t size)
    {
        // Only a block of exactly the asked size is reused, newest first; the gap is filled with
        // the last entry, so the order of the rest is not kept.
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
        // Once 32 MiB are held, a returned block is freed instead of kept.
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
    switch (type()) {
    case ValueType::Integer:
        return QString::number(toInt());
    case ValueType::Real:
        return QString::number(real(), 'g', 15);
    case ValueType::Text: {
        const QByteArrayView b = bytes();
        return textFromStored(b.data(), b.size());
    }
    case ValueType::Blob: {
        const QByteArrayView b = bytes();
        return QString::fromUtf8(b.data(), b.size());
    }
    default:
        return QString();
    }
}

QVariant ValueRef::toVariant() const
{
    switch (type()) {
    case ValueType::Integer:
        return QVariant(toInt());
    case ValueType::Real:
        return QVariant(real());
    case ValueType::Text: {
        const QByteArrayView b = bytes();
        return QVariant(textFromStored(b.data(), b.size()));
    }
    case ValueType::Blob:
        return QVariant(bytes().toByteArray());
    default:
        return QVariant();
    }
}

Result::~Result()
{
    // Must match the size appendRow asked for, or the cache would hand a cell block out under
    // another size; zero columns counts as one.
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
    // Example: with 5 columns, row 4096 falls on slot 0 and opens a block of 4096 × 5 × 8 = 163840
    // bytes. The cells are left unset, so each must get a setter.
    const size_t slot = size_t(rows_) & BlockMask;
    if (slot == 0)
        blocks_.push_back(
            blockCache.take((BlockMask + 1) * size_t(columns_ > 0 ? columns_ : 1) * sizeof(ValueRef)));
    ++rows_;
    return reinterpret_cast<ValueRef*>(blocks_.back()) + slot * size_t(columns_);
}

char* Result::reserve(ValueRef* cell, quint64 tag, size_t n)
{
    char* p;
    // Example: a 100 KiB value that does not fit, being over a quarter of 256 KiB, gets its own
    // block. A 10 KiB value that does not fit opens a new shared block, and the rest of the old
    // one goes unused.
    if (n > freeSize_ && n > ByteBlock / 4) { // a large value gets a block of its own
        bytes_.emplace_back(addressable(new char[n], n), n);
        p = bytes_.back().first; // the present block stays open for what follows
    } else {
        if (n > freeSize_)
            openByteBlock();
        p = free_;
        free_ += n;
        freeSize_ -= n;
    }
    // The tag sits over the 48-bit address, so the cell alone is enough to find the bytes.
    cell->bits_ = tag << ValueRef::PayloadBits | quint64(quintptr(p));
    return p;
}

void Result::openByteBlock()
{
    bytes_.emplace_back(addressable(blockCache.take(ByteBlock), ByteBlock), ByteBlock);
    free_ = bytes_.back().first;
    freeSize_ = ByteBlock;
}

char* Result::addressable(char* block, size_t size)
{
    // A cell points with 48 bits, as every address space this runs on does.
    if (quint64(quintptr(block) + size) & ~ValueRef::PayloadMask) {
        delete[] block;
        throw std::bad_alloc();
    }
    return block;
}

void Result::setBigInt(ValueRef* cell, qint64 v)
{
    std::memcpy(reserve(cell, ValueRef::BigIntTag, sizeof v), &v, sizeof v);
}

void Result::setBytes(ValueRef* cell, ValueType type, const char* bytes, int size)
{
    const quint64 tag = type == ValueType::Blob ? ValueRef::BlobTag : ValueRef::TextTag;
    const size_t n = size > 0 ? size_t(size) : 0;
    // n < freeSize_ also leaves room for the one length byte.
    if (n < 0x80 && n < freeSize_) { // most values: a one-byte length, in the open block
        char* p = free_;
        *p = char(n);
        if (n)
            std::memcpy(p + 1, bytes, n);
        free_ += n + 1;
        freeSize_ -= n + 1;
        cell->bits_ = tag << ValueRef::PayloadBits | quint64(quintptr(p));
        return;
    }
    unsigned char length[10];
    int lengthBytes = 0;
    // Example: 300 bytes give the length bytes AC 02, that is the low seven bits 0x2C with the
    // continuation bit set, then 2.
    for (size_t rest = n;; rest >>= 7) {
        length[lengthBytes++] = static_cast<unsigned char>((rest & 0x7f) | (rest > 0x7f ? 0x80 : 0));
        if (rest <= 0x7f)
            break;
    }
    char* p = reserve(cell, tag, size_t(lengthBytes) + n);
    std::memcpy(p, length, size_t(lengthBytes));
    if (n)
        std::memcpy(p + lengthBytes, bytes, n);
}

} // namespace db
