#include "platform/db/Result.h"

#include <cstring>

namespace db {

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
            std::make_unique<ValueRef[]>((BlockMask + 1) * size_t(columns_ > 0 ? columns_ : 1)));
    ++rows_;
    return blocks_.back().get() + slot * size_t(columns_);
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
            bytes_.push_back(std::make_unique_for_overwrite<char[]>(n));
            std::memcpy(bytes_.back().get(), bytes, n);
            cell->p_ = bytes_.back().get(); // the present block stays open for what follows
            return;
        }
        bytes_.push_back(std::make_unique_for_overwrite<char[]>(ByteBlock));
        free_ = bytes_.back().get();
        freeSize_ = ByteBlock;
    }
    std::memcpy(free_, bytes, n);
    cell->p_ = free_;
    free_ += n;
    freeSize_ -= n;
}

} // namespace db
