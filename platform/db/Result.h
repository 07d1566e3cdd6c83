#pragma once
// A query's rows as the engine handed them over, kept flat: one small cell per value and the
// texts' UTF-8 bytes side by side in large blocks. No allocation per row or per value; a text
// becomes a QString only when it is read as one.
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <type_traits>
#include <vector>

namespace db {

// A value as it comes from the engine: null, qint64, double, QString or QByteArray.
using Row = QVector<QVariant>;

enum class ValueType : quint8 { Null, Integer, Real, Text, Blob };

// One value of a result, read in place. Valid while its result lives.
class ValueRef {
  public:
    ValueType type() const { return type_; }
    bool isNull() const { return type_ == ValueType::Null; }
    qint64 toInt() const
    {
        return type_ == ValueType::Integer ? i_ : type_ == ValueType::Real ? qint64(f_) : 0;
    }
    double toDouble() const
    {
        return type_ == ValueType::Real ? f_ : type_ == ValueType::Integer ? double(i_) : 0.0;
    }
    // The bytes of a text (UTF-8) or blob; empty for other types.
    QByteArrayView bytes() const
    {
        return (type_ == ValueType::Text || type_ == ValueType::Blob) ? QByteArrayView(p_, size_)
                                                                      : QByteArrayView();
    }
    QString toString() const;   // a text decoded; other types as valueToString() reads them
    QVariant toVariant() const; // the engine representation of Row

  private:
    friend class Result;
    union {
        qint64 i_;
        double f_;
        const char* p_;
    };
    quint32 size_;
    ValueType type_;
};
static_assert(sizeof(ValueRef) == 16 && std::is_trivially_default_constructible_v<ValueRef>);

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
    void setInt(ValueRef* cell, qint64 v) { cell->type_ = ValueType::Integer, cell->i_ = v, cell->size_ = 0; }
    void setReal(ValueRef* cell, double v) { cell->type_ = ValueType::Real, cell->f_ = v, cell->size_ = 0; }
    void setNull(ValueRef* cell) { cell->type_ = ValueType::Null, cell->i_ = 0, cell->size_ = 0; }
    void setBytes(ValueRef* cell, ValueType type, const char* bytes, int size);

  private:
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
