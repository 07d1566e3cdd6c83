#include "platform/db/Currency.h"

#include <charconv>
#include <cmath>

namespace db {

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Currency();
    // Stored amounts already hold at most four decimals: ten-thousandths far from a half round
    // alike on the binary value and on its decimal text, without making the text.
    const double scaled = value * 10000.0;
    if (std::fabs(scaled) < 1e15) {
        const double frac = std::fabs(scaled - std::trunc(scaled));
        if (std::fabs(frac - 0.5) > 1e-3)
            return fromRaw(int64_t(std::llround(scaled)));
    }
    // Rounded on the shortest decimal text of the double, so 1.00005 gives 1.0001 even though
    // its binary value lies a hair below.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return fromRaw(int64_t(std::llround(value * 10000.0)));
    Currency c;
    parse(QString::fromLatin1(buf, int(res.ptr - buf)), &c);
    return c;
}

bool Currency::parse(const QString& input, Currency* out)
{
    QString s = input.trimmed();
    if (s.startsWith(QStringLiteral("R$")))
        s = s.mid(2).trimmed();
    bool negative = false;
    if (s.startsWith(u'-')) {
        negative = true;
        s = s.mid(1).trimmed();
    } else if (s.startsWith(u'+')) {
        s = s.mid(1).trimmed();
    }
    if (s.isEmpty())
        return false;
    QString intPart;
    QString fracPart;
    if (s.contains(u',')) {
        // Brazilian: '.' groups thousands, ',' is the decimal mark.
        const int comma = s.lastIndexOf(u',');
        intPart = s.left(comma).remove(u'.');
        fracPart = s.mid(comma + 1);
    } else if (s.count(u'.') == 1) {
        const int dot = s.indexOf(u'.');
        intPart = s.left(dot);
        fracPart = s.mid(dot + 1);
    } else {
        intPart = s.remove(u'.');
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return false;
    int64_t whole = 0;
    for (QChar c : intPart) {
        if (!c.isDigit())
            return false;
        if (whole > (INT64_MAX / 10 - 10) / 10000)
            return false;
        whole = whole * 10 + c.digitValue();
    }
    int64_t frac = 0;
    int used = 0;
    bool roundUp = false;
    for (int i = 0; i < fracPart.size(); ++i) {
        const QChar c = fracPart.at(i);
        if (!c.isDigit())
            return false;
        if (used < 4) {
            frac = frac * 10 + c.digitValue();
            ++used;
        } else if (i == 4) {
            roundUp = c.digitValue() >= 5;
        }
    }
    while (used < 4) {
        frac *= 10;
        ++used;
    }
    int64_t raw = whole * 10000 + frac + (roundUp ? 1 : 0);
    if (out)
        *out = fromRaw(negative ? -raw : raw);
    return true;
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
