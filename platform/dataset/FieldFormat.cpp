/*
 * Implements field edit masks and the number and date texts of fields as pure functions of their
 * inputs. EditMask::parse turns a mask string into literal and input positions plus options. fit
 * checks typed text against those positions in up to three attempts, and toStored then takes from
 * the shaped result what is kept. shape, display and spread turn stored text back into the mask's
 * layout. formatNumber and formatDateTime render values through display patterns, while
 * parseDateTime, parseNumber and plainNumber read and write the Brazilian forms that the field
 * conversions use.
 */
#include "platform/dataset/FieldFormat.h"

#include "platform/db/Currency.h"
#include "platform/db/Dates.h"

#include <QRegularExpression>
#include <cmath>

namespace ds::format {

namespace {

// These mask characters stand for an input position, and every other character is a literal.
bool isInputChar(QChar c)
{
    switch (c.unicode()) {
    case '0':
    case '9':
    case '#':
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
        return true;
    default:
        return false;
    }
}

bool isRequired(QChar m)
{
    // Upper-case codes are required. '9', '#' and the lower-case codes are optional.
    return m == u'0' || m == u'L' || m == u'A' || m == u'C';
}

bool accepts(QChar m, QChar c)
{
    switch (m.unicode()) {
    case '0':
    case '9':
        return c.isDigit();
    case '#':
        return c.isDigit() || c == u'+' || c == u'-';
    case 'L':
    case 'l':
        return c.isLetter();
    case 'A':
    case 'a':
        return c.isLetterOrNumber();
    default:
        // 'C' and 'c' accept any non-null character.
        return !c.isNull();
    }
}

} // namespace

EditMask EditMask::parse(const QString& editMask)
{
    EditMask m;
    if (editMask.isEmpty())
        return m;
    // The pattern ends at the first ';' that is not escaped.
    QString pattern;
    QStringList rest;
    int i = 0;
    for (; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        // An escaped character, ';' included, stays in the pattern with its backslash and is read
        // again below as a literal.
        if (c == u'\\' && i + 1 < editMask.size()) {
            pattern += c;
            pattern += editMask.at(++i);
        } else if (c == u';') {
            break;
        } else {
            pattern += c;
        }
    }
    if (i < editMask.size())
        rest = editMask.mid(i + 1).split(u';');
    if (!rest.isEmpty())
        m.storeLiterals = rest.at(0).trimmed() != QLatin1String("0");
    if (rest.size() > 1 && !rest.at(1).isEmpty())
        m.blank = rest.at(1).at(0);

    for (int p = 0; p < pattern.size(); ++p) {
        const QChar c = pattern.at(p);
        // '!' has this meaning only as the first character of the pattern.
        if (p == 0 && c == u'!') {
            m.keepLeadingBlanks = true;
        } else if (c == u'\\' && p + 1 < pattern.size()) {
            m.positions.append({true, pattern.at(++p)});
        } else if (c == u'>') {
            m.upperLower = 1;
        } else if (c == u'<') {
            // "<>" resets to the case as typed and consumes both characters. Case markers add no
            // position.
            m.upperLower = (p + 1 < pattern.size() && pattern.at(p + 1) == u'>') ? 0 : -1;
            if (m.upperLower == 0)
                ++p;
        } else if (isInputChar(c)) {
            m.positions.append({false, c});
        } else if (c == u'_') {
            // '_' in the pattern is a literal space.
            m.positions.append({true, QLatin1Char(' ')});
        } else {
            m.positions.append({true, c});
        }
    }
    return m;
}

int EditMask::inputCount() const
{
    int n = 0;
    for (const Slot& s : positions)
        n += s.literal ? 0 : 1;
    return n;
}

bool EditMask::isLiteral(QChar c) const
{
    for (const Slot& s : positions)
        if (s.literal && s.ch == c)
            return true;
    return false;
}

bool EditMask::looksLikeTime() const
{
    return isLiteral(u':') && !isLiteral(u'/');
}

bool EditMask::fit(const QString& input, QString* shaped, bool* blankOut) const
{
    // Walks the positions in order. A literal consumes the next input character only when that
    // character equals the literal, so text typed with or without the literals both fit.
    auto attempt = [this](const QString& text, QString* out, bool* blankFlag) {
        QString result;
        int i = 0;
        bool anyTyped = false;
        bool missingRequired = false;
        for (const Slot& s : positions) {
            if (s.literal) {
                if (i < text.size() && text.at(i) == s.ch)
                    ++i;
                result += s.ch;
                continue;
            }
            QChar c = i < text.size() ? text.at(i) : blank;
            if (i < text.size())
                ++i;
            // The blank character or a space leaves the position blank, and the attempt records
            // whether that position was required.
            if (c == blank || c == u' ') {
                missingRequired = missingRequired || isRequired(s.ch);
                result += blank;
                continue;
            }
            if (!accepts(s.ch, c))
                return false;
            if (upperLower > 0)
                c = c.toUpper();
            else if (upperLower < 0)
                c = c.toLower();
            anyTyped = true;
            result += c;
        }
        // Input left over after the last position means the text is too long.
        if (i < text.size())
            return false;
        // Text with nothing typed is accepted even when positions are required. Partly filled text
        // with a required position empty is refused.
        if (anyTyped && missingRequired)
            return false;
        *out = result;
        *blankFlag = !anyTyped;
        return true;
    };
    QString out;
    bool nothing = true;
    if (attempt(input, &out, &nothing)) {
        *shaped = out;
        *blankOut = nothing;
        return true;
    }
    // Fewer characters than positions: the optional ones at the left stay blank (" 8:30").
    int typed = 0;
    for (QChar c : input)
        typed += isLiteral(c) ? 0 : 1;
    // The count includes blank characters typed in input positions. For the mask "90:00", the
    // input "8:30" gives 3 typed, so 1 is missing and "8:30" is tried again with one blank in
    // front.
    const int missing = inputCount() - typed;
    if (missing > 0 && attempt(QString(missing, blank) + input, &out, &nothing)) {
        *shaped = out;
        *blankOut = nothing;
        return true;
    }
    // The typed characters alone, placed as a stored value is shown: a ten-digit telephone typed
    // in the shape "(41)3333-4444" fits the eleven-digit mask as "(41) 3333-4444".
    QString chars;
    // Only real typed characters are collected here, with literals, blanks and spaces removed.
    for (QChar c : input)
        if (!isLiteral(c) && c != blank && c != u' ')
            chars += c;
    if (!chars.isEmpty() && chars.size() < inputCount() && attempt(spread(chars), &out, &nothing)) {
        *shaped = out;
        *blankOut = nothing;
        return true;
    }
    return false;
}

QString EditMask::display(const QString& stored) const
{
    const QString shaped = shape(stored);
    // The text is returned as shaped when literals are stored, or when shape did not give one
    // character per position, as happens for text too long to fit.
    if (storeLiterals || shaped.size() != positions.size())
        return shaped;
    QString out;
    for (int i = 0; i < positions.size(); ++i)
        if (positions.at(i).literal || shaped.at(i) != blank)
            out += shaped.at(i);
    return out;
}

QString EditMask::spread(const QString& chars) const
{
    // The widest run of input positions between literals, and where it starts.
    int widestStart = -1, widestSize = 0;
    // The loop runs one step past the end so that the last run of input positions is closed and
    // compared.
    for (int p = 0, runStart = 0, run = 0; p <= positions.size(); ++p) {
        if (p < positions.size() && !positions.at(p).literal) {
            if (run++ == 0)
                runStart = p;
            continue;
        }
        if (run > widestSize) {
            widestSize = run;
            widestStart = runStart;
        }
        run = 0;
    }
    // A value a few characters short leaves them blank at the left of that run (the optional
    // ninth digit of a telephone); anything shorter fills from the left.
    const int missing = inputCount() - int(chars.size());
    // In "(00) 00000-0000" the runs are 2, 5 and 4. Ten digits leave 1 missing, which is less than
    // 5, so "4133334444" gives "(41) " plus one blank, then "3333-4444".
    const bool inRun = missing > 0 && missing < widestSize;
    QString out;
    int i = 0;
    for (int p = 0; p < positions.size(); ++p) {
        const Slot& s = positions.at(p);
        if (s.literal) {
            out += s.ch;
        } else if (inRun && p >= widestStart && p < widestStart + missing) {
            out += blank;
        } else {
            // Positions beyond the supplied characters take the blank.
            out += i < chars.size() ? chars.at(i) : blank;
            ++i;
        }
    }
    return out;
}

QString EditMask::toStored(const QString& shaped) const
{
    QString out;
    for (int i = 0; i < positions.size() && i < shaped.size(); ++i) {
        // Without literals only what was typed is stored: a position left blank is no character.
        if (!storeLiterals && (positions.at(i).literal || shaped.at(i) == blank))
            continue;
        // A blank position becomes a space, and the final trim drops blanks at either end.
        out += shaped.at(i) == blank ? QChar(u' ') : shaped.at(i);
    }
    return out.trimmed();
}

QString EditMask::shape(const QString& stored) const
{
    if (stored.isEmpty())
        return QString();
    // Stored text that keeps its literals already has the mask's shape.
    if (storeLiterals)
        return stored;
    if (stored.size() > inputCount())
        return stored; // does not fit: shown as it is rather than cut
    return spread(stored);
}

// ---------------------------------------------------------------------------------------------

QString formatNumber(double value, bool integral, const QString& format)
{
    // With no format, integers are rounded and floats use plainNumber.
    if (format.isEmpty())
        return integral ? QString::number(qint64(std::llround(value))) : plainNumber(value);
    const int dot = format.indexOf(u'.');
    const QString intPart = dot < 0 ? format : format.left(dot);
    // "#,##0.00" gives 2 decimals from the '0' and '#' after the dot, 1 minimum whole digit and
    // grouping because of the ','.
    const int decimals = dot < 0 ? 0 : int(format.mid(dot + 1).count(u'0') + format.mid(dot + 1).count(u'#'));
    const int minDigits = int(intPart.count(u'0'));
    const bool group = intPart.contains(u',');

    const bool negative = value < 0;
    // Rounds at the chosen number of decimals: 1234.567 with 2 decimals gives 123457.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(scaled, 'f', 0);
    // Pads so that at least one whole digit remains: 0.05 gives "005", which splits into whole "0"
    // and fraction "05".
    while (digits.size() < decimals + 1)
        digits.prepend(u'0');
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    while (whole.size() < minDigits)
        whole.prepend(u'0');
    // A format with no '0' before the dot drops a zero whole part, so "#.00" shows 0.5 as ",50".
    if (whole == QLatin1String("0") && minDigits == 0)
        whole.clear();
    if (group) {
        // Inserts a dot every three digits from the right: "1234567" becomes "1.234.567".
        for (int pos = int(whole.size()) - 3; pos > 0; pos -= 3)
            whole.insert(pos, u'.');
    }
    QString out = whole;
    if (decimals > 0)
        out += u',' + frac;
    // The minus sign is shown only when the rounded value is not zero, so -0.001 with "0.00" gives
    // "0,00".
    if (negative && scaled != 0)
        out.prepend(u'-');
    return out;
}

QString formatDateTime(const QDateTime& value, const QString& format)
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    auto run = [&](int i, QChar c) {
        int n = 0;
        // Counts how many times the same letter repeats from i, ignoring case.
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    auto pad = [](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        // Text between matching quotes is copied without the quotes. A quote that is never closed
        // runs to the end of the format.
        if (c == u'\'' || c == u'"') {
            const int end = int(format.indexOf(c, i + 1));
            const int stop = end < 0 ? int(format.size()) : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = (lc == u'd' || lc == u'm' || lc == u'y' || lc == u'h' || lc == u'n' || lc == u's')
                          ? run(i, lc)
                          : 0;
        if (lc == u'd') {
            out += n >= 2 ? pad(d.day(), 2) : QString::number(d.day());
        } else if (lc == u'm' && afterHour) {
            out += n >= 2 ? pad(t.minute(), 2) : QString::number(t.minute());
            afterHour = false;
        } else if (lc == u'm') {
            out += n >= 2 ? pad(d.month(), 2) : QString::number(d.month());
        } else if (lc == u'y') {
            // Three or more 'y' give a four-digit year. Fewer give its last two digits, so a year
            // ending in 07 shows "07".
            out += n >= 3 ? pad(d.year(), 4) : pad(d.year() % 100, 2);
        } else if (lc == u'h') {
            out += n >= 2 ? pad(t.hour(), 2) : QString::number(t.hour());
            afterHour = true;
        } else if (lc == u'n') {
            out += n >= 2 ? pad(t.minute(), 2) : QString::number(t.minute());
        } else if (lc == u's') {
            out += n >= 2 ? pad(t.second(), 2) : QString::number(t.second());
        } else {
            // Any other character is copied on its own.
            out += c;
            i += 1;
            continue;
        }
        i += n;
    }
    return out;
}

bool parseDateTime(const QString& input, QDateTime* out)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    auto parseTime = [](const QString& s, QTime* t) {
        // A time has two or three parts of one or two digits each. QTime validates the ranges, so
        // "25:00" and "8:60" fail.
        const QStringList parts = s.split(u':');
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        int v[3] = {0, 0, 0};
        for (int i = 0; i < parts.size(); ++i) {
            const QString p = parts.at(i).trimmed();
            if (p.isEmpty() || p.size() > 2)
                return false;
            bool ok = false;
            v[i] = p.toInt(&ok);
            if (!ok)
                return false;
        }
        const QTime r(v[0], v[1], v[2]);
        if (!r.isValid())
            return false;
        *t = r;
        return true;
    };
    if (!text.contains(u'/')) {
        // Text with no '/' but with '-' is read as the stored form.
        if (text.contains(u'-')) {
            const QDateTime stored = db::dates::fromStored(text);
            if (!stored.isValid())
                return false;
            *out = stored;
            return true;
        }
        QTime t;
        if (!parseTime(text, &t))
            return false;
        *out = db::dates::make(QDate(1899, 12, 30), t);
        return true;
    }
    // The date is taken up to the first space, and an optional time follows it.
    const int space = int(text.indexOf(u' '));
    QDate d;
    if (!db::dates::parseBrazilian(space < 0 ? text : text.left(space), &d))
        return false;
    QTime t(0, 0);
    if (space >= 0 && !parseTime(text.mid(space + 1).trimmed(), &t))
        return false;
    *out = db::dates::make(d, t);
    return true;
}

bool parseNumber(const QString& text, double* out)
{
    db::Currency c;
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    // "1.500" is one thousand five hundred to a Brazilian reader, not one and a half: a single
    // dot before exactly three digits, with no comma, groups thousands.
    static const QRegularExpression grouped(
        QStringLiteral("^([+-]?)\\s*(?:R\\$\\s*)?([1-9]\\d{0,2})\\.(\\d{3})$"));
    // "1.500" gives 1500, and "-R$ 2.000" gives -2000. Text with a comma never matches this
    // pattern.
    if (const auto m = grouped.match(s); m.hasMatch()) {
        *out = (m.captured(2) + m.captured(3)).toDouble() * (m.captured(1) == QLatin1String("-") ? -1 : 1);
        return true;
    }
    // Plain forms first, so that decimals beyond four survive.
    bool ok = false;
    double v = s.toDouble(&ok);
    // Without a dot, a comma is taken as the decimal point: "1234,56" gives 1234.56.
    if (!ok && !s.contains(u'.'))
        v = QString(s).replace(u',', u'.').toDouble(&ok);
    // Remaining forms, such as "1.234,56", are left to the money parser.
    if (!ok && db::Currency::parse(s, &c)) {
        v = c.toDouble();
        ok = true;
    }
    // A result that is not finite is refused.
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

QString plainNumber(double value)
{
    // The value is printed with six decimals and trailing zeros are cut: 2.5 gives "2,5" and 10
    // gives "10".
    QString s = QString::number(value, 'f', 6);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A tiny negative value that prints as "-0" shows as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

} // namespace ds::format
