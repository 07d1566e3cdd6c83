#pragma once
// A query's rows as the engine handed them over, kept flat: one 8-byte cell per value and the
// texts' UTF-8 bytes side by side in large blocks. No allocation per row or per value; a text
// becomes a QString only when it is read as one.
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace db {

// A value as it comes from the engine: null, qint64, double, QString or QByteArray.
using Row = QVector<QVariant>;

enum class ValueType : quint8 { Null, Integer, Real, Text, Blob };

// One value of a result, read in place. Valid while its result lives.
//
// The cell is one 64-bit word. A real is its own bits (every NaN stored as the one quiet NaN);
// the other kinds live in the negative quiet-NaN space no stored real reaches, a tag in the top
// 16 bits over a 48-bit payload: a null; an integer of up to 48 bits; a pointer to a larger
// integer, or to a text or blob written as its length (a LEB128 number) then its bytes.
class ValueRef {
  public:
    ValueType type() const
    {
        switch (bits_ >> PayloadBits) {
        case NullTag:
            return ValueType::Null;
        case SmallIntTag:
        case BigIntTag:
            return ValueType::Integer;
        case TextTag:
            return ValueType::Text;
        case BlobTag:
            return ValueType::Blob;
        default:
            return ValueType::Real;
        }
    }
    bool isNull() const { return bits_ >> PayloadBits == NullTag; }
    qint64 toInt() const
    {
        switch (bits_ >> PayloadBits) {
        case SmallIntTag:
            return qint64(bits_ << (64 - PayloadBits)) >> (64 - PayloadBits);
        case BigIntTag: {
            qint64 v;
            std::memcpy(&v, pointer(), sizeof v);
            return v;
        }
        case NullTag:
        case TextTag:
        case BlobTag:
            return 0;
        default:
            return qint64(real());
        }
    }
    double toDouble() const
    {
        switch (bits_ >> PayloadBits) {
        case SmallIntTag:
        case BigIntTag:
            return double(toInt());
        case NullTag:
        case TextTag:
        case BlobTag:
            return 0.0;
        default:
            return real();
        }
    }
    // The bytes of a text (UTF-8) or blob; empty for other types.
    QByteArrayView bytes() const
    {
        const quint64 tag = bits_ >> PayloadBits;
        if (tag != TextTag && tag != BlobTag)
            return QByteArrayView();
        const auto* p = reinterpret_cast<const unsigned char*>(pointer());
        quint64 size = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char b = *p++;
            size |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
        }
        return QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(size));
    }
    QString toString() const;   // a text decoded; other types as valueToString() reads them
    QVariant toVariant() const; // the engine representation of Row

  private:
    friend class Result;
    static constexpr int PayloadBits = 48;
    static constexpr quint64 PayloadMask = (quint64(1) << PayloadBits) - 1;
    static constexpr quint64 NullTag = 0xfff9, SmallIntTag = 0xfffa, BigIntTag = 0xfffb, TextTag = 0xfffc,
                             BlobTag = 0xfffd;
    static constexpr quint64 QuietNaN = 0x7ff8000000000000;

    double real() const
    {
        double d;
        std::memcpy(&d, &bits_, sizeof d);
        return d;
    }
    const char* pointer() const { return reinterpret_cast<const char*>(quintptr(bits_ & PayloadMask)); }

    quint64 bits_;
};
static_assert(sizeof(ValueRef) == 8 && std::is_trivially_default_constructible_v<ValueRef>);

class Result {
  public:
    explicit Result(int columns = 0) : columns_(columns) {}
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    const ValueRef& at(int row, int column) const
    {
        return reinterpret_cast<const ValueRef*>(
            blocks_[size_t(row) >> BlockBits])[(size_t(row) & BlockMask) * size_t(columns_) + size_t(column)];
    }
    QVariant value(int row, int column) const { return at(row, column).toVariant(); }
    Row row(int r) const;

    // Filling: a row's cells, then its values one by one.
    ValueRef* appendRow();
    void setInt(ValueRef* cell, qint64 v)
    {
        if (qint64(quint64(v) << (64 - ValueRef::PayloadBits)) >> (64 - ValueRef::PayloadBits) == v)
            cell->bits_ = ValueRef::SmallIntTag << ValueRef::PayloadBits | (quint64(v) & ValueRef::PayloadMask);
        else
            setBigInt(cell, v);
    }
    void setReal(ValueRef* cell, double v)
    {
        std::memcpy(&cell->bits_, &v, sizeof v);
        if (v != v) // NaN: one pattern, outside the tags
            cell->bits_ = ValueRef::QuietNaN;
    }
    void setNull(ValueRef* cell) { cell->bits_ = ValueRef::NullTag << ValueRef::PayloadBits; }
    void setBytes(ValueRef* cell, ValueType type, const char* bytes, int size);

  private:
    void setBigInt(ValueRef* cell, qint64 v);
    // Room for n bytes in the byte blocks, pointed to by a cell of the tag.
    char* reserve(ValueRef* cell, quint64 tag, size_t n);
    void openByteBlock();
    static char* addressable(char* block, size_t size); // the block, when a cell can point into it

    static constexpr int BlockBits = 12; // rows per block of cells: 4096
    static constexpr size_t BlockMask = (size_t(1) << BlockBits) - 1;
    static constexpr size_t ByteBlock = 256 * 1024;

    int columns_;
    int rows_ = 0;
    std::vector<char*> blocks_;                   // cells, BlockMask + 1 rows each
    std::vector<std::pair<char*, size_t>> bytes_; // texts and blobs
    char* free_ = nullptr;                        // room left in the last byte block
    size_t freeSize_ = 0;
};

} // namespace db
