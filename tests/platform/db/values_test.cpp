// Money, dates and text order.
#include "platform/db/Collation.h"
#include "platform/db/Currency.h"
#include "platform/db/Dates.h"
#include "platform/db/Query.h"
#include "platform/db/StoredText.h"
#include "support/Printers.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace db;

// Each raw unit is a ten-thousandth of a real: "0,10" reads as 1000, so 1000 + 2000 - 3000 is
// exactly zero, and 1000 additions of 100 give 100000, which is what fromCents(1000) holds.
TEST(Currency, SumsAreExact)
{
    Currency a, b, c;
    ASSERT_TRUE(Currency::parse(QStringLiteral("0,10"), &a));
    ASSERT_TRUE(Currency::parse(QStringLiteral("0,20"), &b));
    ASSERT_TRUE(Currency::parse(QStringLiteral("0,30"), &c));
    EXPECT_TRUE((a + b - c).isZero());
    // fromDouble rounds each value to four decimals before the sum, so 0.1, 0.2 and 0.3 become
    // 1000, 2000 and 3000 and cancel exactly, which plain doubles do not.
    EXPECT_TRUE((Currency::fromDouble(0.1) + Currency::fromDouble(0.2) - Currency::fromDouble(0.3)).isZero());
    Currency sum;
    for (int i = 0; i < 1000; ++i)
        sum += Currency::fromDouble(0.01);
    EXPECT_EQ(sum, Currency::fromCents(1000));
}

TEST(Currency, Formats)
{
    struct Case {
        int64_t raw;
        const char* pattern;
        const char* expected;
    };
    // The raw value is scaled by 10000 and shown with a comma for decimals and a dot for
    // thousands. Half a cent rounds away from zero: 50 shows as "0,01" and -50 as "-0,01". An
    // amount that rounds to zero loses its sign: -40 shows as "0,00". Text before the digits, such
    // as "R$ ", is copied as written.
    const Case cases[] = {
        {12345600, "#,##0.00", "1.234,56"},
        {12345600, "0.00", "1234,56"},
        {-150000, "#,##0.00", "-15,00"},
        {0, "#,##0.00", "0,00"},
        {-40, "#,##0.00", "0,00"},
        {12345678900000, "#,##0.00", "1.234.567.890,00"},
        {1000000, "#,##0.00", "100,00"},
        {50, "0.00", "0,01"},
        {-50, "0.00", "-0,01"},
        {12345600, "R$ #,##0.00", "R$ 1.234,56"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).format(QString::fromLatin1(c.pattern)),
                  QString::fromUtf8(c.expected))
            << c.expected;
    // formatMoney puts "R$ " before the minus sign: -123456 cents show as "R$ -1.234,56".
    EXPECT_EQ(Currency::fromCents(-123456).formatMoney(), QStringLiteral("R$ -1.234,56"));
}

TEST(Currency, TypedAmountsAreBrazilianAndBounded)
{
    // These are the reasons a refusal must contain, for each case that uses them.
    const QString notMoney = "não é um valor em reais válido";
    const QString decimals = "tem mais de duas casas decimais";
    const QString tooLarge = "está além do maior valor aceito (R$ 999.999.999,99)";
    struct Case {
        const char* text;
        int64_t raw;         // when accepted
        const char* refusal; // nullptr: accepted
    };
    const std::string no = notMoney.toStdString(), dec = decimals.toStdString(), big = tooLarge.toStdString();
    // A dot alone marks thousands, so "1.500" is 1500, while "1234.56" and "1.50,00" are refused.
    // An overflowing digit string is reported as too large, not as something that is not money.
    // "922337203685477,5807" is refused for its decimals even though it is also too large.
    const Case cases[] = {
        {"0,01", 100, nullptr},
        {"1.500,00", 15000000, nullptr},
        {"-5", -50000, nullptr},
        {"1e9", 0, no.c_str()},
        {"999.999.999,99", 9999999999900, nullptr},
        {"1.000.000.000,00", 0, big.c_str()},
        {"99999999999999999999", 0, big.c_str()},
        {"12,345", 0, dec.c_str()},
        {"abc", 0, no.c_str()},
        {"922337203685477,5807", 0, dec.c_str()},
        {"922337203685477,58", 0, big.c_str()},
        {"-999.999.999,99", -9999999999900, nullptr},
        {"1234,56", 12345600, nullptr},
        {"1.500", 15000000, nullptr},
        {"R$ 10,00", 100000, nullptr},
        {"R$ -1,5", -15000, nullptr},
        {"1234.56", 0, no.c_str()},
        {"1.50,00", 0, no.c_str()},
        {"1,2,3", 0, no.c_str()},
        {"10,", 0, no.c_str()},
        {"", 0, no.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Seeding 7 lets a refusal be told apart from a write: parse must leave the target alone
        // when it returns false.
        Currency v = Currency::fromRaw(7);
        QString why;
        const bool ok = Currency::parse(QString::fromUtf8(c.text), &v, &why);
        EXPECT_EQ(ok, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(v.raw(), 7); // nothing written
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.refusal))) << why.toStdString();
            // The reason begins with the trimmed input in single quotes, so the user can see which
            // text was refused.
            EXPECT_TRUE(why.startsWith(u'\'' + QString::fromUtf8(c.text).trimmed() + u'\''))
                << why.toStdString();
        } else {
            EXPECT_EQ(v.raw(), c.raw);
        }
    }
}

TEST(Currency, StoredTextRoundsToFourDecimals)
{
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
    };
    // Stored text takes the dot as the decimal point and also accepts the typed form. Fractions
    // round to four decimals: "0.00005" gives 1 and "-0.00005" gives -1. Exponents are refused,
    // and so is anything beyond the upper bound.
    const Case cases[] = {
        {"1234.56", true, 12345600},
        {"0.00005", true, 1},
        {"-0.00005", true, -1},
        {"1.234,56", true, 12345600},
        {"-15", true, -150000},
        {"abc", false, 0},
        {"", false, 0},
        {"1e9", false, 0},
        {"922337203685477.5807", false, 0},
        {"999999999.99", true, 9999999999900},
    };
    for (const Case& c : cases) {
        Currency v;
        EXPECT_EQ(Currency::parseStored(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.raw(), c.raw) << c.text;
        }
    }
    // The test expects 1.00005 to round up to 10001 at the fourth decimal.
    EXPECT_EQ(Currency::fromDouble(1.00005).raw(), 10001);
    EXPECT_EQ(Currency::fromDouble(-2.5).raw(), -25000);
}

// Typed text, stored text and numbers are one grammar with one bound: the same amount reads
// alike through each door, and what is not an amount is refused, never read as another one.
TEST(Currency, OneGrammarThroughEveryDoor)
{
    // INT64_MIN marks a refusal, since no accepted amount in the table reaches it.
    constexpr int64_t refused = INT64_MIN;
    struct Case {
        const char* text; // UTF-8
        int64_t typed;    // Currency::parse
        int64_t stored;   // Currency::parseStored
    };
    // A single sign is accepted before or after "R$", but a doubled sign or a doubled "R$" is
    // refused. A lone dot with three digits after it differs between the two doors: typed "1.500"
    // is 1500, while stored "1.500" is 1,5. Typed text refuses "999999999.99", but stored text
    // takes it at the bound. "999999999.995" exceeds the maximum of 999.999.999,99, so both doors
    // refuse it.
    const Case cases[] = {
        {"R$ 1.500", 15000000, 15000000},
        {"1.500", 15000000, 15000},
        {"-R$ 1.500", -15000000, -15000000},
        {"R$ -1.500,5", -15005000, -15005000},
        {"+5", 50000, 50000},
        {"+-5", refused, refused},
        {"-+5", refused, refused},
        {"--5", refused, refused},
        {"- -5", refused, refused},
        {"R$ R$ 5", refused, refused},
        {"Ù¡Ù¢", refused, refused},       // Arabic-Indic "12"
        {"1ï¼,00", refused, refused}, // fullwidth '2'
        {"0.Ù¥", refused, refused},       // Arabic-Indic '5' as a decimal
        {"999999999.99", refused, 9999999999900},
        {"999999999.995", refused, refused},
        {"1000000000", refused, refused},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        Currency v = Currency::fromRaw(7);
        EXPECT_EQ(Currency::parse(text, &v), c.typed != refused);
        EXPECT_EQ(v.raw(), c.typed != refused ? c.typed : 7);
        // v is reset before the second door so that a value written by parse cannot hide a wrong
        // result from parseStored.
        v = Currency::fromRaw(7);
        EXPECT_EQ(Currency::parseStored(text, &v), c.stored != refused);
        EXPECT_EQ(v.raw(), c.stored != refused ? c.stored : 7);
    }
}

TEST(Currency, NumbersBeyondTheMaximumAreRefusedNotZeroed)
{
    struct Case {
        double value;
        int64_t raw; // INT64_MIN: refused
    };
    // Rounding keeps four decimals, so 999999999.994 stays above 999999999.99 and is refused
    // rather than cut back to the bound. NaN and infinity are refused as well.
    const Case cases[] = {
        {999999999.99, 9999999999900},
        {-999999999.99, -9999999999900},
        {999999999.994, INT64_MIN},
        {1e9, INT64_MIN},
        {5e10, INT64_MIN},
        {-5e10, INT64_MIN},
        {1e11, INT64_MIN},
        {1e12, INT64_MIN},
        {1e300, INT64_MIN},
        {std::numeric_limits<double>::infinity(), INT64_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT64_MIN},
        {0.00005, 1},
        {123.45, 1234500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Currency v = Currency::fromRaw(7);
        // The two-argument form reports failure through its return value, while the one-argument
        // form throws std::range_error.
        const bool ok = Currency::fromDouble(c.value, &v);
        EXPECT_EQ(ok, c.raw != INT64_MIN);
        EXPECT_EQ(v.raw(), ok ? c.raw : 7);
        if (ok) {
            EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw);
        } else {
            EXPECT_THROW(Currency::fromDouble(c.value), std::range_error);
        }
    }
    // What the file holds beyond the maximum reads as the largest amount of its sign.
    EXPECT_EQ(valueToCurrency(QVariant(5e10)), Currency::maximum());
    EXPECT_EQ(valueToCurrency(QVariant(-1e12)), -Currency::maximum());
    EXPECT_EQ(valueToCurrency(QVariant(1234.5)).raw(), 12345000);
}

TEST(Dates, StoredTextRoundTrips)
{
    // A stored date is "yyyy-MM-dd", with " HH:mm:ss" added for any time other than exact
    // midnight.
    EXPECT_EQ(dates::toStored(QDateTime(QDate(2010, 4, 5), QTime(0, 0))), QStringLiteral("2010-04-05"));
    EXPECT_EQ(dates::toStored(QDateTime(QDate(2010, 4, 5), QTime(9, 3, 7))),
              QStringLiteral("2010-04-05 09:03:07"));
    // Only midnight to the second is stored as the date alone.
    EXPECT_EQ(dates::toStored(QDateTime(QDate(2010, 4, 5), QTime(0, 0, 5))),
              QStringLiteral("2010-04-05 00:00:05"));
    EXPECT_EQ(dates::toStored(QDateTime(QDate(2010, 4, 5), QTime(0, 1, 0))),
              QStringLiteral("2010-04-05 00:01:00"));
    EXPECT_EQ(dates::toStored(QDateTime(QDate(2010, 4, 5), QTime(1, 0, 0))),
              QStringLiteral("2010-04-05 01:00:00"));
    // A time alone is stored on the day 1899-12-30.
    EXPECT_EQ(dates::timeToStored(QTime(19, 30)), QStringLiteral("1899-12-30 19:30:00"));
    EXPECT_EQ(dates::fromStored(QStringLiteral("2010-04-05 09:03:07")),
              QDateTime(QDate(2010, 4, 5), QTime(9, 3, 7)));
    EXPECT_EQ(dates::dateFromStored(QStringLiteral("2010-04-05")), QDate(2010, 4, 5));
    // Empty text or an impossible date such as 30 February gives an invalid QDateTime, and an
    // invalid QDateTime is stored as empty text.
    EXPECT_FALSE(dates::fromStored(QString()).isValid());
    EXPECT_FALSE(dates::fromStored(QStringLiteral("2010-02-30")).isValid());
    EXPECT_TRUE(dates::toStored(QDateTime()).isEmpty());
}

TEST(Dates, BrazilianText)
{
    QDate d;
    // Typed dates are dd/MM/yyyy. An impossible day and the blank input mask are both refused.
    EXPECT_TRUE(dates::parseBrazilian(QStringLiteral("05/04/2010"), &d));
    EXPECT_EQ(d, QDate(2010, 4, 5));
    EXPECT_FALSE(dates::parseBrazilian(QStringLiteral("31/02/2011"), &d));
    EXPECT_FALSE(dates::parseBrazilian(QStringLiteral("  /  /    "), &d));
    EXPECT_EQ(dates::toBrazilian(QDate(2010, 4, 5)), QStringLiteral("05/04/2010"));
    // 1900-01-01 counts as no date, whether given as a QDate or read back from stored text.
    EXPECT_TRUE(dates::isNoDate(QDate(1900, 1, 1)));
    EXPECT_TRUE(dates::isNoDate(dates::fromStored(QStringLiteral("1900-01-01"))));
}

TEST(Collation, OrdersIgnoringCaseAndAccentsFirst)
{
    // Case and accents are ignored first, so every form of "alvaro" falls between "Alberto" and
    // "Amanda". Ties then put the unaccented form first and the capital before the small letter:
    // "alvaro", "Álvaro", "álvaro".
    QStringList names{"Amanda", "álvaro", "Alberto", "Álvaro", "alvaro", "Bruno", "Élcio", "eduardo"};
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    EXPECT_EQ(names,
              (QStringList{"Alberto", "alvaro", "Álvaro", "álvaro", "Amanda", "Bruno", "eduardo", "Élcio"}));
    // equalText ignores case but not accents, while foldText lowers the case and strips accents,
    // cedilla included.
    EXPECT_TRUE(equalText(QStringLiteral("JOSÉ"), QStringLiteral("josé")));
    EXPECT_FALSE(equalText(QStringLiteral("jose"), QStringLiteral("josé")));
    EXPECT_EQ(foldText(QStringLiteral("João ÇÃO")), QStringLiteral("joao cao"));
}

// A stored text comes back to the file byte for byte, well formed or not; a well-formed one reads
// as UTF-8 says.
TEST(StoredTexts, EveryByteSurvivesAReadAndAWrite)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"empty", QByteArray(), true},
        {"ascii", "Ana Almeida", true},
        {"accents", "Ana\xc3\xa9 \xc3\x87", true},
        {"beyond the basic plane, low half U+DC80", "\xf0\x90\x82\x80", true},
        {"Latin-1", "Ana\xe9", false},
        {"Latin-1 between accents", "\xc3\xa9\xe9\xc3\xa9", false},
        {"cut short at the end", "a\xc3", false},
        {"overlong", "\xc0\x80", false},
        {"a surrogate written as UTF-8", "\xed\xa0\x80", false},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false},
        {"stray continuations", "\x80\xbf\xff", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each byte that is not part of valid UTF-8 becomes its own escape in U+DC80..U+DCFF, so
        // textToStored can write the same byte back. The valid four-byte case checks that a real
        // character whose low half is U+DC80 is not mistaken for such an escape.
        const QString read = textFromStored(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(textToStored(read), c.bytes);
        if (c.utf8)
            EXPECT_EQ(read, QString::fromUtf8(c.bytes));
        else // a byte that is no UTF-8 kept as its escape (drawn as "�")
            EXPECT_TRUE(std::any_of(read.begin(), read.end(), [](QChar ch) {
                // A malformed input must leave at least one escape in the text it reads to.
                return ch.unicode() >= 0xdc80 && ch.unicode() <= 0xdcff;
            }));
    }
    // What the user types is written as UTF-8.
    EXPECT_EQ(textToStored(QStringLiteral("Anaé")), QByteArray("Ana\xc3\xa9"));
}
