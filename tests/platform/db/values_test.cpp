// Money, dates and text order.
#include "Printers.h"
#include "platform/db/Collation.h"
#include "platform/db/Currency.h"
#include "platform/db/Dates.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace db;

TEST(Currency, SumsAreExact)
{
    Currency a, b, c;
    ASSERT_TRUE(Currency::parse(QStringLiteral("0,10"), &a));
    ASSERT_TRUE(Currency::parse(QStringLiteral("0,20"), &b));
    ASSERT_TRUE(Currency::parse(QStringLiteral("0,30"), &c));
    EXPECT_TRUE((a + b - c).isZero());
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
    EXPECT_EQ(Currency::fromCents(-123456).formatMoney(), QStringLiteral("R$ -1.234,56"));
}

TEST(Currency, ParsesAndRoundsToFourDecimals)
{
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
    };
    const Case cases[] = {
        {"1.234,56", true, 12345600}, {"1234,56", true, 12345600}, {"-15", true, -150000},
        {"R$ 10,00", true, 100000},   {"1234.56", true, 12345600}, {"0,00005", true, 1},
        {"-0,00005", true, -1},       {"abc", false, 0},           {"", false, 0},
        {"1,2,3", false, 0},
    };
    for (const Case& c : cases) {
        Currency v;
        EXPECT_EQ(Currency::parse(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.raw(), c.raw) << c.text;
        }
    }
    EXPECT_EQ(Currency::fromDouble(1.00005).raw(), 10001);
    EXPECT_EQ(Currency::fromDouble(-2.5).raw(), -25000);
}

TEST(Dates, StoredTextRoundTrips)
{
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
    EXPECT_EQ(dates::timeToStored(QTime(19, 30)), QStringLiteral("1899-12-30 19:30:00"));
    EXPECT_EQ(dates::fromStored(QStringLiteral("2010-04-05 09:03:07")),
              QDateTime(QDate(2010, 4, 5), QTime(9, 3, 7)));
    EXPECT_EQ(dates::dateFromStored(QStringLiteral("2010-04-05")), QDate(2010, 4, 5));
    EXPECT_FALSE(dates::fromStored(QString()).isValid());
    EXPECT_FALSE(dates::fromStored(QStringLiteral("2010-02-30")).isValid());
    EXPECT_TRUE(dates::toStored(QDateTime()).isEmpty());
}

TEST(Dates, BrazilianText)
{
    QDate d;
    EXPECT_TRUE(dates::parseBrazilian(QStringLiteral("05/04/2010"), &d));
    EXPECT_EQ(d, QDate(2010, 4, 5));
    EXPECT_FALSE(dates::parseBrazilian(QStringLiteral("31/02/2011"), &d));
    EXPECT_FALSE(dates::parseBrazilian(QStringLiteral("  /  /    "), &d));
    EXPECT_EQ(dates::toBrazilian(QDate(2010, 4, 5)), QStringLiteral("05/04/2010"));
    EXPECT_TRUE(dates::isNoDate(QDate(1900, 1, 1)));
    EXPECT_TRUE(dates::isNoDate(dates::fromStored(QStringLiteral("1900-01-01"))));
}

TEST(Collation, OrdersIgnoringCaseAndAccentsFirst)
{
    QStringList names{"Amanda", "álvaro", "Alberto", "Álvaro", "alvaro", "Bruno", "Élcio", "eduardo"};
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    EXPECT_EQ(names,
              (QStringList{"Alberto", "alvaro", "Álvaro", "álvaro", "Amanda", "Bruno", "eduardo", "Élcio"}));
    EXPECT_TRUE(equalText(QStringLiteral("JOSÉ"), QStringLiteral("josé")));
    EXPECT_FALSE(equalText(QStringLiteral("jose"), QStringLiteral("josé")));
    EXPECT_EQ(foldText(QStringLiteral("João ÇÃO")), QStringLiteral("joao cao"));
}
