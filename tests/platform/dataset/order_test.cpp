// The keys a dataset sorts on, checked against the plain comparisons they stand for on random
// texts and dates (fixed seeds), and a dataset ordered by columns whose values are made as it sorts.
#include "Fixture.h"
#include "platform/dataset/ViewOrder.h"
#include "platform/db/Collation.h"
#include "platform/db/CollationDetail.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <random>
#include <string_view>

using namespace dstest;

namespace {

int sign(int v)
{
    // Reduces a comparison to -1, 0 or 1, so results of different sizes can be matched; for
    // example, -7 gives 0 - 1 = -1.
    return (v > 0) - (v < 0);
}

// Returns the byte key that appendTextKey builds for one UTF-8 text. The tests below check that
// comparing two keys as plain bytes agrees with the comparison of their texts.
std::string textKey(QByteArrayView utf8)
{
    std::string key;
    ds::order::appendTextKey(utf8, key);
    return key;
}

// Short texts over letters that fold alike, so many pairs tie at the first or second level.
QString randomText(std::mt19937& random)
{
    // Cased and accented letters, NUL and other control characters, both forms of sharp s, Greek,
    // Cyrillic, the euro sign, and one character beyond the BMP, which QString holds as a
    // surrogate pair. Together they give keys over one- to four-byte UTF-8.
    static const char32_t letters[] = {U'a',    U'A', U'b', U'B', U'z', U' ',    U'0',    U'9',
                                       U'á',    U'Á', U'à', U'â', U'ã', U'Ã',    U'ç',    U'Ç',
                                       U'é',    U'É', U'ê', U'í', U'ó', U'ô',    U'õ',    U'ú',
                                       U'ü',    U'ñ', U'ß', U'ÿ', U'Ÿ', U'\x7f', U'\x00', U'\x01',
                                       U'\x02', U'Ω', U'ω', U'ẞ', U'Ж', U'ж',    U'€',    U'\U0001F600'};
    // A length of 0 is allowed, so pairs of an empty text against a non-empty one are covered.
    std::uniform_int_distribution<int> length(0, 5);
    std::uniform_int_distribution<size_t> pick(0, std::size(letters) - 1);
    QString text;
    for (int n = length(random); n > 0; --n)
        text += QString::fromUcs4(&letters[pick(random)], 1);
    return text;
}

TEST(SortKeys, TextKeysOrderAsTheTextsCompare)
{
    // The seed is fixed, so a failing pair comes back on every run.
    std::mt19937 random(20261217);
    std::vector<QString> texts;
    for (int i = 0; i < 1500; ++i)
        texts.push_back(randomText(random));
    std::vector<std::string> keys;
    for (const QString& t : texts)
        keys.push_back(textKey(t.toUtf8()));
    int disagreements = 0;
    // Every ordered pair is checked, including each text against itself: 1500 texts give 2,250,000
    // checks. All disagreements are counted, but only the first five are printed.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            if (sign(keys[i].compare(keys[j])) != sign(db::compareText(texts[i], texts[j])) &&
                ++disagreements <= 5)
                ADD_FAILURE() << texts[i].toStdString() << " / " << texts[j].toStdString();
    EXPECT_EQ(disagreements, 0);
}

TEST(SortKeys, TextKeysOfMalformedBytesOrderAsTheBytesCompare)
{
    // Lead bytes without their continuation, lone continuations, bytes no UTF-8 uses.
    static const char bytes[] = {'\x00', '\x01', 'a',    'A',    '\xC3', '\xA1', '\x81', '\xE2', '\x82',
                                 '\xAC', '\xF0', '\x9F', '\x98', '\x80', '\xFF', '\xF8', '\xC0', '\xF7'};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<size_t> pick(0, std::size(bytes) - 1);
    std::vector<QByteArray> texts;
    for (int i = 0; i < 1500; ++i) {
        QByteArray t;
        for (int n = length(random); n > 0; --n)
            t += bytes[pick(random)];
        texts.push_back(t);
    }
    // The reference for these bytes is compareLevels run on raw byte ranges, not compareText:
    // converting to QString could replace invalid sequences and change the order.
    auto plain = [](const QByteArray& a, const QByteArray& b) {
        // The bytes are read as unsigned char, so bytes from 0x80 to 0xFF count as large values
        // rather than negative ones.
        const auto* pa = reinterpret_cast<const unsigned char*>(a.constData());
        const auto* pb = reinterpret_cast<const unsigned char*>(b.constData());
        return db::detail::compareLevels(db::detail::Utf8Reader{pa, pa + a.size()},
                                         db::detail::Utf8Reader{pb, pb + b.size()});
    };
    std::vector<std::string> keys;
    for (const QByteArray& t : texts)
        keys.push_back(textKey(t));
    int disagreements = 0;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            if (sign(keys[i].compare(keys[j])) != sign(plain(texts[i], texts[j])) && ++disagreements <= 5)
                ADD_FAILURE() << texts[i].toHex().toStdString() << " / " << texts[j].toHex().toStdString();
    EXPECT_EQ(disagreements, 0);
}

// Dates in the two usual shapes with random digits, and texts one letter away from them.
QByteArray randomDate(std::mt19937& random)
{
    // Each d becomes 0, 1 or 2 about 70% of the time, and any digit otherwise, so many dates tie
    // or share long beginnings.
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> percent(0, 99);
    QByteArray t = percent(random) < 50 ? "dddd-dd-dd" : "dddd-dd-dd dd:dd:dd";
    for (char& c : t)
        if (c == 'd')
            c = char(percent(random) < 70 ? '0' + percent(random) % 3 : digit(random));
    // About 10% of texts get one character replaced from `others`, 5% lose their last character
    // and 5% gain one; the other 80% keep a usual shape. A replacement can still leave a usual
    // shape, for example a digit replaced by a digit.
    const int change = percent(random);
    static const char others[] = "0123456789-: T/x";
    if (change < 10)
        t[std::uniform_int_distribution<int>(0, int(t.size()) - 1)(random)] = others[percent(random) % 16];
    else if (change < 15)
        t.chop(1);
    else if (change < 20)
        t += others[percent(random) % 16];
    return t;
}

TEST(SortKeys, PackedDatesOrderAsTheirText)
{
    std::mt19937 random(1999);
    // packedDate must accept exactly the texts this pattern matches: a date, optionally followed
    // by a space and a time.
    const QRegularExpression usual("^\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?$");
    std::vector<QByteArray> texts;
    for (int i = 0; i < 2000; ++i)
        texts.push_back(randomDate(random));
    std::vector<std::optional<quint64>> packed;
    int packedCount = 0;
    for (const QByteArray& t : texts) {
        packed.push_back(ds::order::packedDate(t));
        packedCount += packed.back().has_value();
        EXPECT_EQ(packed.back().has_value(), usual.match(QString::fromLatin1(t)).hasMatch())
            << t.toStdString();
    }
    // At least 1500 of the 2000 texts must pack, so the order check below runs on enough dates.
    EXPECT_GT(packedCount, 1500);
    int disagreements = 0;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j) {
            // Pairs in which either text did not pack are skipped; only packed values must order
            // as their bytes do.
            if (!packed[i] || !packed[j])
                continue;
            const int byPacked = *packed[i] < *packed[j] ? -1 : *packed[i] > *packed[j] ? 1 : 0;
            // The reference is a byte comparison of the texts. Because '2020-01-02' is a prefix of
            // '2020-01-02 00:00:00', it sorts first, so a day alone must pack lower than the same
            // day at midnight.
            const int byText =
                sign(std::string_view(texts[i].constData(), size_t(texts[i].size()))
                         .compare(std::string_view(texts[j].constData(), size_t(texts[j].size()))));
            if (byPacked != byText && ++disagreements <= 5)
                ADD_FAILURE() << texts[i].toStdString() << " / " << texts[j].toStdString();
        }
    EXPECT_EQ(disagreements, 0);
}

// ---- A dataset in order ----

class OrderTest : public DatabaseTest {
  protected:
    // Ids and the column's text (nothing for null) in the dataset's present order.
    static std::vector<std::pair<qint64, std::optional<QString>>> shown(ds::DataSet& t, const QString& column)
    {
        // Walks from first to eof, so it moves the cursor and leaves it at eof. A null gives
        // nullopt, which keeps nulls apart from empty text.
        std::vector<std::pair<qint64, std::optional<QString>>> out;
        for (t.first(); !t.eof(); t.next()) {
            const ds::Field* f = t.fieldByName(column);
            out.emplace_back(t.fieldByName("id")->asInteger(),
                             f->isNull() ? std::nullopt : std::optional(db::valueToString(f->value())));
        }
        return out;
    }
};

// Many rows whose text the sort makes as it reads them (numbers in a text column, rows posted since
// the table was read) among stored texts, long texts sharing their beginning, and nulls: the order
// is the plain comparison's, stably.
TEST_F(OrderTest, TextAndDatesMadeWhileSortingOrderAsThePlainComparison)
{
    exec("CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT, dt TEXT)");
    std::mt19937 random(42);
    std::uniform_int_distribution<int> percent(0, 99);
    db::Query insert(*conn);
    insert.setSql("INSERT INTO t (id, Nome, dt) VALUES (:id, :nome, :dt)");
    // Wrapping the 3000 inserts in one transaction writes them in a single commit instead of one
    // per statement.
    exec("BEGIN");
    for (int id = 1; id <= 3000; ++id) {
        insert.bindInt("id", id);
        const int kind = percent(random);
        // About 5% of names are null, 35% are integers (multiples of 7 up to 693) stored in the
        // text column, 30% are short random texts, and 30% are long texts that share a beginning.
        if (kind < 5)
            insert.bindNull("nome");
        else if (kind < 40)
            insert.bindInt("nome", percent(random) * 7);
        else if (kind < 70)
            insert.bindText("nome", randomText(random));
        else // longer than the part of a key the sort compares without reading the rest
            insert.bindText("nome", QStringLiteral("Ana Clara de Souza Álvares ") + randomText(random));
        // About 5% of dates are null, 35% are integer years from 2020 to 2022, and 60% are
        // randomDate texts, some of them malformed.
        const int dateKind = percent(random);
        if (dateKind < 5)
            insert.bindNull("dt");
        else if (dateKind < 40)
            insert.bindInt("dt", 2020 + percent(random) % 3);
        else
            insert.bindText("dt", QString::fromLatin1(randomDate(random)));
        insert.execute();
    }
    exec("COMMIT");

    ds::TableDataSet t(conn.get(), "t");
    t.addField("tid", "id", ds::FieldType::Integer);
    t.addField("tNome", "Nome", ds::FieldType::String, 255);
    t.addField("tdt", "dt", ds::FieldType::DateTime);
    t.open();
    // The 60 rows appended after open exist only through posts and have a null dt, so the sort
    // must also cover rows posted since the table was read.
    for (int id = 3001; id <= 3060; ++id) {
        t.append();
        t.fieldByName("id")->setAsInteger(id);
        t.fieldByName("Nome")->setAsString(randomText(random));
        t.post();
    }

    const struct {
        const char* column;
        std::function<int(const QString&, const QString&)> compare;
    } cases[] = {
        {"Nome", [](const QString& a, const QString& b) { return db::compareText(a, b); }},
        {"dt", [](const QString& a, const QString& b) { return a.compare(b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Clearing the index first makes `expected` start from insertion order, which the stable
        // sort then keeps among ties.
        t.setIndexFieldNames(QString());
        auto expected = shown(t, c.column);
        // 3000 stored rows plus the 60 posted.
        ASSERT_EQ(expected.size(), 3060u);
        std::stable_sort(expected.begin(), expected.end(), [&c](const auto& a, const auto& b) {
            // Nulls sort below every value, and two nulls are equal, so they stay in id order.
            if (!a.second || !b.second)
                return !a.second && b.second;
            return c.compare(*a.second, *b.second) < 0;
        });
        t.setIndexFieldNames(c.column);
        EXPECT_TRUE(shown(t, c.column) == expected);
    }
}

// Names that share their first 24 letters, one first-level byte more than the part of a key the
// sort compares without reading the rest, and first differ at the 25th, 26th or 27th letter.
TEST_F(OrderTest, NamesFirstDifferingJustPastTheComparedBeginningOrderByThatLetter)
{
    exec("CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT)");
    const QString shared = QStringLiteral("Ana Clara de Souza Alves"); // 24 letters
    ASSERT_EQ(shared.size(), 24);
    db::Query insert(*conn);
    insert.setSql("INSERT INTO t (id, Nome) VALUES (:id, :nome)");
    int id = 0;
    // Each `at` overwrites one of the three trailing l's. For example, at 25 with 'a' gives shared
    // + "lal". Across all nine names, shared + "all" is the smallest and shared + "Zll" the
    // largest, because comparison ignores case at the first level.
    for (int at : {24, 25, 26}) {
        for (QChar letter : {u'Z', u'a', u'M'}) { // stored out of order, case mixed
            QString name = shared + QStringLiteral("lll");
            name[at] = letter;
            insert.bindInt("id", ++id);
            insert.bindText("nome", name);
            insert.execute();
        }
    }
    ds::TableDataSet t(conn.get(), "t");
    t.addField("tid", "id", ds::FieldType::Integer);
    t.addField("tNome", "Nome", ds::FieldType::String, 255);
    t.open();
    auto expected = shown(t, "Nome");
    // This column has no nulls, so the comparator dereferences without checking.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return db::compareText(*a.second, *b.second) < 0; });
    t.setIndexFieldNames("Nome");
    const auto sorted = shown(t, "Nome");
    EXPECT_TRUE(sorted == expected);
    EXPECT_EQ(sorted.front().second, shared + "all");
    EXPECT_EQ(sorted.back().second, shared + "Zll");
}

} // namespace
