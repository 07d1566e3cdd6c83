#include "platform/dataset/ViewOrder.h"

#include "platform/dataset/DataSetImpl.h"
#include "platform/db/CollationDetail.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace ds {

namespace order {

namespace {

// One code point as bytes that order as the code points do, every byte of them above the 0 that
// ends a level: UTF-8, with the code points 0 and 1 moved to 01 01 and 01 02. At most 4 bytes.
char* writeCodePoint(char32_t c, char* out)
{
    if (c < 2) {
        *out++ = '\x01';
        *out++ = char(c + 1);
    } else if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else { // up to 0x1FFFFF, the most four bytes can say
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// One level of the key; the letters of plain ASCII, most of any name, without a call.
template <bool Fold> char* writeLevel(QByteArrayView utf8, char32_t (*map)(char32_t), char* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    db::detail::Utf8Reader in{p, p + utf8.size()};
    while (!in.atEnd()) {
        const unsigned char c = *in.p;
        if (c >= 2 && c < 0x80) {
            *out++ = char(Fold && c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++in.p;
        } else {
            out = writeCodePoint(map(in.next()), out);
        }
    }
    return out;
}

} // namespace

// The three levels of the order one after the other, each ended by a 0 that sorts below every
// letter, so a text that runs out first at a level sorts first. No key is the beginning of
// another: equal first levels mean as many letters, and so equal lengths at the last.
void appendTextKey(QByteArrayView utf8, std::string& key)
{
    // No letter takes more than twice its bytes in the text at a level: a lone byte, or the code
    // points 0 and 1, take two; a fold or lower case grows a letter of two bytes to three at most.
    const size_t start = key.size();
    key.resize(start + 3 * 2 * size_t(utf8.size()) + 2);
    char* out = key.data() + start;
    out = writeLevel<true>(utf8, db::detail::foldChar, out);
    *out++ = '\0';
    out = writeLevel<true>(utf8, db::detail::lowerChar, out);
    *out++ = '\0';
    out = writeLevel<false>(utf8, db::detail::identity, out);
    key.resize(size_t(out - key.data()));
}

// YYYYMMDDhhmmss (the short shape's time as zeros) doubled, plus 1 for the short shape and 2 for
// the long one: the same day written short sorts just before its midnight written out.
std::optional<quint64> packedDate(QByteArrayView text)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 19)
        return std::nullopt;
    static constexpr char shape[] = "dddd-dd-dd dd:dd:dd";
    quint64 number = 0;
    for (qsizetype i = 0; i < 19; ++i) {
        const char c = i < n ? text[i] : '0';
        if (shape[i] == 'd') {
            if (c < '0' || c > '9')
                return std::nullopt;
            number = number * 10 + quint64(c - '0');
        } else if (i < n && c != shape[i]) {
            return std::nullopt;
        }
    }
    return number * 2 + (n == 19 ? 2 : 1);
}

} // namespace order

namespace {

// The view with the null rows first, in the order they were, then the others as sorted.
template <typename Key>
void writeBack(const std::vector<int>& nulls, const std::vector<Key>& sorted, std::vector<int>& view)
{
    std::copy(nulls.begin(), nulls.end(), view.begin());
    for (size_t i = 0; i < sorted.size(); ++i)
        view[nulls.size() + i] = sorted[i].row;
}

// The text of a cell that is not stored text (a posted row's value, a number in a text column),
// as the column's text reads it; null for a null value.
std::optional<QByteArray> madeText(const RowStore& rows, int row, int column)
{
    const QVariant v = rows.value(row, column);
    if (v.isNull())
        return std::nullopt;
    return db::valueToString(v).toUtf8();
}

void sortByText(const RowStore& rows, int column, std::vector<int>& view)
{
    // Every row's key in one block of bytes, found by its offset: the block grows while the keys
    // are made. The first eight bytes of each key also sit beside its position as one integer,
    // which decides most comparisons without reading the block; the position breaks ties, so the
    // sort is stable.
    struct Entry {
        quint64 head;
        quint32 at; // index into offsets and rows
    };
    std::vector<Entry> entries;
    entries.reserve(view.size());
    std::vector<quint32> offsets; // where each key starts; one more for the end of the last
    offsets.reserve(view.size() + 1);
    std::vector<int> keyRows;
    keyRows.reserve(view.size());
    std::vector<int> nulls;
    std::string bytes;
    bytes.reserve(view.size() * 64);
    for (int r : view) {
        const size_t start = bytes.size();
        if (const db::ValueRef* cell = rows.cell(r, column); cell && cell->type() == db::ValueType::Text) {
            order::appendTextKey(cell->bytes(), bytes);
        } else if (const std::optional<QByteArray> text = madeText(rows, r, column)) {
            order::appendTextKey(*text, bytes);
        } else {
            nulls.push_back(r);
            continue;
        }
        const size_t size = bytes.size() - start;
        quint64 head = 0;
        for (size_t i = 0; i < 8; ++i)
            head = (head << 8) | (i < size ? quint8(bytes[start + i]) : 0u);
        entries.push_back({head, quint32(keyRows.size())});
        offsets.push_back(quint32(start));
        keyRows.push_back(r);
    }
    offsets.push_back(quint32(bytes.size()));
    const char* base = bytes.data();
    const quint32* ends = offsets.data() + 1;
    std::sort(entries.begin(), entries.end(), [base, &offsets, ends](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const std::string_view ka(base + offsets[a.at], ends[a.at] - offsets[a.at]);
        const std::string_view kb(base + offsets[b.at], ends[b.at] - offsets[b.at]);
        if (ka.size() > 8 && kb.size() > 8)
            if (const int r = ka.substr(8).compare(kb.substr(8)))
                return r < 0;
        if (ka.size() != kb.size())
            return ka.size() < kb.size();
        return a.at < b.at;
    });
    std::copy(nulls.begin(), nulls.end(), view.begin());
    for (size_t i = 0; i < entries.size(); ++i)
        view[nulls.size() + i] = keyRows[entries[i].at];
}

void sortByDate(const RowStore& rows, int column, std::vector<int>& view)
{
    // Stored date text orders as the dates do: the bytes compared as they are, nulls first.
    // The texts of values that are not stored text are made first, all of them, so the views
    // taken of them afterwards stay valid.
    std::vector<QByteArray> made;
    std::vector<int> madeAt(view.size(), -1);
    std::vector<int> nulls;
    for (size_t i = 0; i < view.size(); ++i) {
        const db::ValueRef* cell = rows.cell(view[i], column);
        if (cell && cell->type() == db::ValueType::Text)
            continue;
        if (std::optional<QByteArray> text = madeText(rows, view[i], column)) {
            madeAt[i] = int(made.size());
            made.push_back(std::move(*text));
        }
    }
    struct Key {
        quint64 packed; // 0 when the text has another shape
        QByteArrayView text;
        int row;
    };
    std::vector<Key> keyed;
    keyed.reserve(view.size());
    bool allPacked = true;
    for (size_t i = 0; i < view.size(); ++i) {
        const int r = view[i];
        QByteArrayView text;
        if (const db::ValueRef* cell = rows.cell(r, column); cell && cell->type() == db::ValueType::Text)
            text = cell->bytes();
        else if (madeAt[i] >= 0)
            text = made[size_t(madeAt[i])];
        else {
            nulls.push_back(r);
            continue;
        }
        const quint64 packed = order::packedDate(text).value_or(0);
        allPacked = allPacked && packed != 0;
        keyed.push_back({packed, text, r});
    }
    if (allPacked) {
        // What this program writes: one integer per row orders them; the position breaks ties.
        std::vector<std::pair<quint64, quint32>> packed;
        packed.reserve(keyed.size());
        for (size_t i = 0; i < keyed.size(); ++i)
            packed.emplace_back(keyed[i].packed, quint32(i));
        std::sort(packed.begin(), packed.end());
        std::copy(nulls.begin(), nulls.end(), view.begin());
        for (size_t i = 0; i < packed.size(); ++i)
            view[nulls.size() + i] = keyed[packed[i].second].row;
        return;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Key& a, const Key& b) {
        if (a.packed && b.packed)
            return a.packed < b.packed;
        return std::string_view(a.text.data(), size_t(a.text.size())) <
               std::string_view(b.text.data(), size_t(b.text.size()));
    });
    writeBack(nulls, keyed, view);
}

// Other kinds: each row's value read once, then compared.
void sortByValue(const RowStore& rows, int column, FieldType type, std::vector<int>& view)
{
    std::vector<std::pair<QVariant, int>> keyed;
    keyed.reserve(view.size());
    for (int r : view)
        keyed.emplace_back(rows.value(r, column), r);
    std::stable_sort(keyed.begin(), keyed.end(), [type](const auto& a, const auto& b) {
        return compareValues(a.first, b.first, type) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        view[i] = keyed[i].second;
}

} // namespace

void sortByColumn(const RowStore& rows, int column, FieldType type, std::vector<int>& view)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        sortByText(rows, column, view);
        break;
    case FieldType::DateTime:
        sortByDate(rows, column, view);
        break;
    default:
        sortByValue(rows, column, type, view);
        break;
    }
}

} // namespace ds
