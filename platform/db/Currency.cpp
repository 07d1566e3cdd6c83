#include "platform/db/Currency.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace db {

namespace {

// Only the digits 0-9: QChar::isDigit() also takes other scripts' digits, which no amount has.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits of a decimal number with at most four decimals kept (the fifth rounds half away from
// zero), bounded by MaxRaw. False on anything but digits or beyond the bound.
bool toRaw(const QString& intPart, const QString& fracPart, bool negative, int64_t* raw)
{
    if (intPart.isEmpty() && fracPart.isEmpty())
        return false;
    int64_t whole = 0;
    for (QChar c : intPart) {
        if (!isAsciiDigit(c))
            return false;
        whole = whole * 10 + (c.unicode() - u'0');
        if (whole > Currency::MaxRaw / 10000)
            return false;
    }
    int64_t frac = 0;
    int used = 0;
    bool roundUp = false;
    for (int i = 0; i < fracPart.size(); ++i) {
        const QChar c = fracPart.at(i);
        if (!isAsciiDigit(c))
            return false;
        if (used < 4) {
            frac = frac * 10 + (c.unicode() - u'0');
            ++used;
        } else if (i == 4) {
            roundUp = c >= u'5';
        }
    }
    while (used < 4) {
        frac *= 10;
        ++used;
    }
    const int64_t value = whole * 10000 + frac + (roundUp ? 1 : 0);
    if (value > Currency::MaxRaw)
        return false;
    *raw = negative ? -value : value;
    return true;
}

// An amount's text without its decorations: an optional "R$" and at most one sign, in either
// order ("R$ -1,5", "-R$ 1,5"). False on a second sign ("+-5", "--5").
struct Bare {
    QString number;
    bool negative = false;
    bool symbol = false; // "R$" was there: the text was written for a person, so it is Brazilian
};

bool strip(const QString& input, Bare* out)
{
    QString s = input.trimmed();
    bool signSeen = false;
    for (int pass = 0; pass < 2; ++pass) {
        if (!out->symbol && s.startsWith(QStringLiteral("R$"))) {
            out->symbol = true;
            s = s.mid(2).trimmed();
        }
        if (s.startsWith(u'-') || s.startsWith(u'+')) {
            if (signSeen)
                return false;
            signSeen = true;
            out->negative = s.startsWith(u'-');
            s = s.mid(1).trimmed();
        }
    }
    out->number = s;
    return true;
}

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString Currency::tooLargeMessage(const QString& text)
{
    return QStringLiteral("'%1' está além do maior valor aceito (%2).")
        .arg(text.trimmed(), maximum().formatMoney());
}

bool Currency::parse(const QString& input, Currency* out, QString* error)
{
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString notMoney = QStringLiteral("'%1' não é um valor em reais válido: digite o valor como "
                                            "1.234,56 (ponto nos milhares, vírgula nos centavos).")
                                 .arg(input.trimmed());
    Bare bare;
    if (!strip(input, &bare))
        return refuse(notMoney);
    const bool negative = bare.negative;
    const QString& s = bare.number;
    const int comma = int(s.indexOf(u','));
    const QString intPart = comma < 0 ? s : s.left(comma);
    const QString fracPart = comma < 0 ? QString() : s.mid(comma + 1);
    if (intPart.isEmpty() || (comma >= 0 && fracPart.isEmpty()) || !allDigits(fracPart))
        return refuse(notMoney);
    // Thousands: either no dots, or groups of exactly three digits after the first one to three.
    const QStringList groups = intPart.split(u'.');
    for (int i = 0; i < groups.size(); ++i) {
        const QString& g = groups.at(i);
        const bool sized =
            groups.size() == 1
                ? !g.isEmpty()
                : (i == 0 ? g.size() >= 1 && g.size() <= 3 && !g.startsWith(u'0') : g.size() == 3);
        if (!sized || !allDigits(g))
            return refuse(notMoney);
    }
    if (fracPart.size() > 2)
        return refuse(QStringLiteral("'%1' tem mais de duas casas decimais: digite o valor em reais e "
                                     "centavos, como 1.234,56.")
                          .arg(input.trimmed()));
    int64_t raw = 0;
    if (!toRaw(groups.join(QString()), fracPart, negative, &raw))
        return refuse(tooLargeMessage(input));
    if (out)
        *out = fromRaw(raw);
    return true;
}

bool Currency::parseStored(const QString& input, Currency* out)
{
    Bare bare;
    if (!strip(input, &bare) || bare.number.isEmpty())
        return false;
    const QString& s = bare.number;
    // Text for a person ("R$ 1.500", "1.234,56", "1.234.567") is read as typed text; the engine
    // writes digits with at most one '.' before the decimals and never a symbol.
    const int dot = int(s.indexOf(u'.'));
    if (bare.symbol || s.contains(u',') || (dot >= 0 && s.indexOf(u'.', dot + 1) >= 0))
        return parse(input, out);
    int64_t raw = 0;
    if (!toRaw(dot < 0 ? s : s.left(dot), dot < 0 ? QString() : s.mid(dot + 1), bare.negative, &raw))
        return false;
    if (out)
        *out = fromRaw(raw);
    return true;
}

bool Currency::fromDouble(double value, Currency* out)
{
    if (!std::isfinite(value))
        return false;
    // Stored amounts already hold at most four decimals: ten-thousandths far from a half round
    // alike on the binary value and on its decimal text, without making the text.
    const double scaled = value * 10000.0;
    if (std::fabs(scaled) <= double(MaxRaw) + 0.5) {
        const double frac = std::fabs(scaled - std::trunc(scaled));
        if (std::fabs(frac - 0.5) > 1e-3) {
            const int64_t raw = int64_t(std::llround(scaled));
            if (raw > MaxRaw || raw < -MaxRaw)
                return false;
            if (out)
                *out = fromRaw(raw);
            return true;
        }
    }
    // Otherwise the shortest decimal text of the double is read as the engine's text, so 1.00005
    // gives 1.0001 even though its binary value lies a hair below, and the bound is the text's.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return false;
    return parseStored(QString::fromLatin1(buf, int(res.ptr - buf)), out);
}

Currency Currency::fromDouble(double value)
{
    Currency c;
    if (!fromDouble(value, &c))
        throw std::range_error(
            tooLargeMessage(QString::number(value, 'f', 2).replace(u'.', u',')).toStdString());
    return c;
}

QString Currency::format(const QString& pattern) const
{
    // The pattern's number part: digits after '.' give the decimals, a ',' asks for grouping.
    // Text around the number part (such as "R$ ") is kept.
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return pattern;
    const QString number = pattern.mid(first, last - first + 1);
    const bool grouping = number.contains(u',');
    const int dot = number.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(number.size() - dot - 1);

    int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const int64_t magnitude = raw_ < 0 ? -raw_ : raw_;
    const int64_t rounded = (magnitude + divisor / 2) / divisor; // half away from zero
    int64_t scale = 1;
    for (int i = 0; i < decimals && i < 4; ++i)
        scale *= 10;
    const int64_t whole = rounded / scale;
    const int64_t frac = rounded % scale;

    QString wholeText = QString::number(whole);
    if (grouping) {
        for (int i = int(wholeText.size()) - 3; i > 0; i -= 3)
            wholeText.insert(i, u'.');
    }
    QString text = wholeText;
    if (decimals > 0) {
        QString fracText = QString::number(frac).rightJustified(qMin(decimals, 4), u'0');
        while (fracText.size() < decimals)
            fracText.append(u'0');
        text += u',' + fracText;
    }
    if (raw_ < 0 && rounded != 0)
        text.prepend(u'-');
    return pattern.left(first) + text + pattern.mid(last + 1);
}

QString Currency::formatMoney() const
{
    return format(QStringLiteral("R$ #,##0.00"));
}

} // namespace db
