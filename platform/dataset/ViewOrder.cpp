#include "platform/dataset/ViewOrder.h"

#include "platform/dataset/DataSetImpl.h"
#include "platform/db/CollationDetail.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <array>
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

// The levels are written into a scratch block that only ever grows, then appended as they are: the
// key itself never holds bytes that are not its own. No letter takes more than twice its bytes in
// the text at a level: a lone byte, or the code points 0 and 1, take two; a fold or lower case
// grows a letter of two bytes to three at most.
template <typename Write> void appendThroughScratch(size_t most, std::string& key, Write write)
{
    thread_local std::vector<char> scratch;
    if (scratch.size() < most)
        scratch.resize(most);
    char* const begin = scratch.data();
    key.append(begin, size_t(write(begin) - begin));
}

// The three levels of the order one after the other, each ended by a 0 that sorts below every
// letter, so a text that runs out first at a level sorts first. No key is the beginning of
// another: equal first levels mean as many letters, and so equal lengths at the last.
void appendTextKey(QByteArrayView utf8, std::string& key)
{
    appendThroughScratch(3 * 2 * size_t(utf8.size()) + 2, key, [utf8](char* out) {
        out = writeLevel<true>(utf8, db::detail::foldChar, out);
        *out++ = '\0';
        out = writeLevel<true>(utf8, db::detail::lowerChar, out);
        *out++ = '\0';
        return writeLevel<false>(utf8, db::detail::identity, out);
    });
}

void appendFirstLevelKey(QByteArrayView utf8, std::string& key)
{
    appendThroughScratch(2 * size_t(utf8.size()), key,
                         [utf8](char* out) { return writeLevel<true>(utf8, db::detail::foldChar, out); });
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

// The first bytes of a key as integers that compare as the bytes do, zeros past its end.
constexpr size_t HeadWords = 3;
constexpr size_t HeadBytes = HeadWords * 8;

// Keys of UTF-8 texts in one block of bytes, each found by its number. The first HeadBytes of each
// also sit beside its number as integers, which decide nearly every comparison without reading
// the block (names share long beginnings: "Ana Clara ..."); the number breaks ties, so a sort on
// them is stable.
class KeyBlock {
  public:
    struct Entry {
        std::array<quint64, HeadWords> head;
        quint32 at; // the key's number: the order it was added in
    };
    // Where the keys are kept; a block empties it and then keeps it filled.
    struct Storage {
        std::vector<Entry> entries;
        std::vector<quint32> starts; // where each key starts; one more for the end of the last
        std::string bytes;
    };

    KeyBlock(Storage& storage, size_t count, size_t bytes) : s_(storage)
    {
        s_.entries.clear();
        s_.entries.reserve(count);
        s_.starts.clear();
        s_.starts.reserve(count + 1);
        s_.starts.push_back(0);
        s_.bytes.clear();
        s_.bytes.reserve(bytes);
    }

    template <typename Append> void add(Append append)
    {
        const size_t start = s_.bytes.size();
        append(s_.bytes);
        const size_t size = s_.bytes.size() - start;
        Entry e{{}, quint32(s_.entries.size())};
        for (size_t i = 0; i < HeadBytes; ++i)
            e.head[i / 8] = (e.head[i / 8] << 8) | (i < size ? quint8(s_.bytes[start + i]) : 0u);
        s_.entries.push_back(e);
        s_.starts.push_back(quint32(s_.bytes.size()));
    }

    std::string_view key(quint32 at) const
    {
        return std::string_view(s_.bytes.data() + s_.starts[at], s_.starts[at + 1] - s_.starts[at]);
    }
    // A shorter key first when it is the beginning of the other.
    int compareKeys(const Entry& a, const Entry& b) const
    {
        for (size_t w = 0; w < HeadWords; ++w)
            if (a.head[w] != b.head[w])
                return a.head[w] < b.head[w] ? -1 : 1;
        return compareBeyondHeads(a, b);
    }
    // Two keys whose heads are equal.
    int compareBeyondHeads(const Entry& a, const Entry& b) const
    {
        const std::string_view ka = key(a.at), kb = key(b.at);
        if (ka.size() > HeadBytes && kb.size() > HeadBytes)
            if (const int r = ka.substr(HeadBytes).compare(kb.substr(HeadBytes)))
                return r;
        return ka.size() < kb.size() ? -1 : ka.size() > kb.size() ? 1 : 0;
    }
    void sort(std::vector<Entry>::iterator from, std::vector<Entry>::iterator to) const
    {
        std::sort(from, to, [this](const Entry& a, const Entry& b) {
            // The heads decide nearly always: compared here, without a call.
            for (size_t w = 0; w < HeadWords; ++w)
                if (a.head[w] != b.head[w])
                    return a.head[w] < b.head[w];
            const int r = compareBeyondHeads(a, b);
            return r != 0 ? r < 0 : a.at < b.at;
        });
    }
    std::vector<Entry>& entries() { return s_.entries; }

  private:
    Storage& s_;
};

// The text sort's working memory, kept from one sort to the next: the system takes longer to hand
// out a page never used than the sort takes to fill it, and a screen sorts the same rows again
// and again (each filter typed in a search). A sort of more rows than KeptRows gives its memory
// back, so what stays is a few megabytes at most.
struct TextSortMemory {
    static constexpr size_t KeptRows = 131072;
    KeyBlock::Storage firstLevel;
    std::vector<int> keyRows;     // by key number: its row
    std::vector<quint32> placeOf; // by key number: the row's place in view

    void keepAtMostKeptRows()
    {
        if (keyRows.capacity() > KeptRows)
            *this = TextSortMemory();
    }
};

void sortByText(const RowStore& rows, int column, std::vector<int>& view)
{
    // Sorted first on the first level of the order alone, a third of the whole key; only the runs
    // of rows that tie there (the same text but for case and accents) are then put in the whole
    // order, with whole keys made for them alone.
    thread_local TextSortMemory memory;
    std::vector<int> nulls;
    // The texts of cells that are not stored text, made once; madeAt (by view place, -1 for
    // none) is only filled when there is one.
    std::vector<QByteArray> made;
    std::vector<int> madeAt;
    size_t textBytes = 0;
    for (size_t i = 0; i < view.size(); ++i) {
        const db::ValueRef* cell = rows.cell(view[i], column);
        if (cell && cell->type() == db::ValueType::Text) {
            textBytes += size_t(cell->bytes().size());
        } else if (std::optional<QByteArray> text = madeText(rows, view[i], column)) {
            if (madeAt.empty())
                madeAt.assign(view.size(), -1);
            madeAt[i] = int(made.size());
            textBytes += size_t(text->size());
            made.push_back(std::move(*text));
        }
    }
    // The text of the row at that place of view; nothing for a null.
    auto textOf = [&](size_t viewPlace) -> std::optional<QByteArrayView> {
        if (!madeAt.empty() && madeAt[viewPlace] >= 0)
            return QByteArrayView(made[size_t(madeAt[viewPlace])]);
        const db::ValueRef* cell = rows.cell(view[viewPlace], column);
        if (cell && cell->type() == db::ValueType::Text)
            return cell->bytes();
        return std::nullopt;
    };
    std::vector<int>& keyRows = memory.keyRows;
    std::vector<quint32>& placeOf = memory.placeOf;
    keyRows.clear();
    placeOf.clear();
    keyRows.reserve(view.size());
    placeOf.reserve(view.size());
    KeyBlock firstLevel(memory.firstLevel, view.size(), textBytes + textBytes / 4);
    for (size_t i = 0; i < view.size(); ++i) {
        const std::optional<QByteArrayView> text = textOf(i);
        if (!text) {
            nulls.push_back(view[i]);
            continue;
        }
        firstLevel.add([&text](std::string& bytes) { order::appendFirstLevelKey(*text, bytes); });
        keyRows.push_back(view[i]);
        placeOf.push_back(quint32(i));
    }
    std::vector<KeyBlock::Entry>& entries = firstLevel.entries();
    firstLevel.sort(entries.begin(), entries.end());

    KeyBlock::Storage tiedStorage;
    for (auto run = entries.begin(); run != entries.end();) {
        auto end = run + 1;
        while (end != entries.end() && firstLevel.compareKeys(*run, *end) == 0)
            ++end;
        if (end - run > 1) {
            KeyBlock whole(tiedStorage, size_t(end - run), 0);
            for (auto e = run; e != end; ++e) {
                const QByteArrayView text = *textOf(placeOf[e->at]);
                whole.add([text](std::string& bytes) { order::appendTextKey(text, bytes); });
            }
            // The run's keys are numbered in the run's present order, which is the rows' own.
            std::vector<KeyBlock::Entry>& tied = whole.entries();
            whole.sort(tied.begin(), tied.end());
            std::vector<quint32> numbers(tied.size());
            for (size_t k = 0; k < tied.size(); ++k)
                numbers[k] = run[tied[k].at].at;
            for (size_t k = 0; k < tied.size(); ++k)
                run[k].at = numbers[k];
        }
        run = end;
    }

    std::copy(nulls.begin(), nulls.end(), view.begin());
    for (size_t i = 0; i < entries.size(); ++i)
        view[nulls.size() + i] = keyRows[entries[i].at];
    memory.keepAtMostKeptRows();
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
