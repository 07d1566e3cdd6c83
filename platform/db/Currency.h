#pragma once
#include <QString>
#include <cstdint>

namespace db {

// Money as a fixed-point value in ten-thousandths (4 decimals), exact in sums.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static Currency fromDouble(double value);        // rounded half away from zero to 4 decimals
    static Currency fromCents(int64_t cents) { return fromRaw(cents * 100); }
    // Parses "1.234,56", "1234,56", "-15", "R$ 10,00" and also "1234.56"; false when not a number.
    static bool parse(const QString& text, Currency* out);

    int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / 10000.0; }

    Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    Currency operator-() const { return fromRaw(-raw_); }
    Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    auto operator<=>(const Currency&) const = default;
    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }

    // Brazilian formatting, rounded half away from zero to 2 decimals:
    // "#,##0.00" -> "1.234,56"; "0.00" -> "1234,56"; negatives "-15,00".
    QString format(const QString& pattern = QStringLiteral("#,##0.00")) const;
    // "R$ " followed by "#,##0.00".
    QString formatMoney() const;

private:
    int64_t raw_ = 0;
};

} // namespace db
