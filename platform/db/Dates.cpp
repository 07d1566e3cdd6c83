/*
 * Converts between Qt date values, the database's stored text and the Brazilian dd/mm/yyyy form.
 * Every value built here goes through make(), so it is tagged UTC and keeps the wall-clock reading
 * unshifted. fromStored() reads the forms that toStored() and timeToStored() write, and noDate()
 * marks the 01/01/1900 placeholder.
 */
#include "platform/db/Dates.h"

namespace db::dates {

namespace {
// Reads a fixed count of digits at pos; -1 when any is missing.
int digits(const QString& s, int pos, int count)
{
    // Returning -1 makes the QDate or QTime built from it invalid, which is how fromStored()
    // notices a bad digit.
    if (pos + count > s.size())
        return -1;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = s.at(pos + i);
        if (!c.isDigit())
            return -1;
        v = v * 10 + c.digitValue();
    }
    return v;
}
} // namespace

QDateTime make(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime& value)
{
    // A local value keeps its date and clock reading and only its zone changes: 14:30 local
    // becomes 14:30 UTC, not shifted by the offset.
    if (!value.isValid() || value.timeSpec() == Qt::UTC)
        return value;
    return make(value.date(), value.time());
}

QString toStored(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QTime t = value.time();
    // Midnight is written as the bare date, so it reads back as date-only text; milliseconds are
    // neither checked nor written.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return toStored(value.date());
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toStored(const QDate& value)
{
    if (!value.isValid())
        return QString();
    return value.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeToStored(const QTime& value)
{
    if (!value.isValid())
        return QString();
    return QStringLiteral("1899-12-30 ") + value.toString(QStringLiteral("HH:mm:ss"));
}

QDateTime fromStored(const QString& text)
{
    const QString s = text.trimmed();
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-')
        return QDateTime();
    const QDate d(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    if (!d.isValid())
        return QDateTime();
    if (s.size() == 10)
        return make(d);
    // After the date, a ' ' or 'T' and then HH:MM are required. Seconds are read only when a ':'
    // sits at position 16, otherwise they are 0, and any text after them is ignored.
    if (s.size() < 16 || (s.at(10) != u' ' && s.at(10) != u'T') || s.at(13) != u':')
        return QDateTime();
    int sec = 0;
    if (s.size() >= 19 && s.at(16) == u':')
        sec = digits(s, 17, 2);
    const QTime t(digits(s, 11, 2), digits(s, 14, 2), sec);
    if (!t.isValid())
        return QDateTime();
    return make(d, t);
}

QDate dateFromStored(const QString& text)
{
    return fromStored(text).date();
}

bool parseBrazilian(const QString& text, QDate* out)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int d = parts[0].trimmed().toInt(&ok1);
    const int m = parts[1].trimmed().toInt(&ok2);
    const int y = parts[2].trimmed().toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || parts[2].trimmed().size() != 4)
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    if (out)
        *out = date;
    return true;
}

QString toBrazilian(const QDate& value)
{
    if (!value.isValid())
        return QString();
    return value.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate noDate()
{
    return QDate(1900, 1, 1);
}

bool isNoDate(const QDate& value)
{
    return value == noDate();
}

bool isNoDate(const QDateTime& value)
{
    // The date-time form also needs midnight, so 01/01/1900 at any other time is an ordinary
    // value.
    return value.isValid() && value.date() == noDate() && value.time() == QTime(0, 0);
}

} // namespace db::dates
