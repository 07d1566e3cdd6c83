#pragma once
#include <QString>
#include <cstdint>

namespace db {

// Money as a fixed-point value in ten-thousandths (4 decimals), exact in sums.
class Currency {
  public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // A number rounded half away from zero to 4 decimals, as its shortest decimal text is read by
    // parseStored(): false (out untouched) when it is not finite or lies beyond maximum().
    static bool fromDouble(double value, Currency* out);
    // The same for a number the program itself made; one beyond maximum() throws
    // std::range_error rather than turning into another amount.
    static Currency fromDouble(double value);
    static Currency fromCents(int64_t cents) { return fromRaw(cents * 100); }
    // The largest amount a club handles, either sign: R$ 999.999.999,99.
    static constexpr int64_t MaxRaw = 9'999'999'999'900;
    static Currency maximum() { return fromRaw(MaxRaw); }
    // An amount typed by a user, in the Brazilian way: "1.234,56", "1234,56", "-15", "1.500",
    // "R$ 10,00"; at most one sign and one "R$", in either order; digits 0-9 only; thousands
    // grouped by '.' in threes, at most two decimals after ','. Anything else (exponents, dot
    // decimals, "12,345", "+-5", letters) or an amount beyond maximum() is refused: false, and
    // *error (when given) says why in Portuguese.
    static bool parse(const QString& text, Currency* out, QString* error = nullptr);
    // A value written by a program: the engine's "1234.5678" (digits 0-9, at most one '.', any
    // number of decimals, rounded half away from zero to four) or Brazilian text as above. Text
    // with "R$", a ',' or more than one '.' is Brazilian, so "R$ 1.500" is one thousand five
    // hundred while the engine's "1.500" is one and a half. False beyond maximum().
    static bool parseStored(const QString& text, Currency* out);
    // The Portuguese refusal of an amount beyond maximum().
    static QString tooLargeMessage(const QString& text);

    int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / 10000.0; }

    Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    Currency operator-() const { return fromRaw(-raw_); }
    Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }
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
