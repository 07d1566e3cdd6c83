#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace db {

// Dates as the database stores them: 'YYYY-MM-DD' at midnight, 'YYYY-MM-DD HH:MM:SS'
// otherwise; a time of day alone sits on 1899-12-30.
namespace dates {

// A stored date and time as a wall-clock value: kept in UTC terms, so that no time zone is
// consulted and every date exists (midnight of a daylight-saving start day included).
QDateTime make(const QDate& date, const QTime& time = QTime(0, 0));
// The same wall-clock value of any QDateTime (the clock's local time) in that form.
QDateTime wallClock(const QDateTime& value);

QString toStored(const QDateTime& value);  // invalid -> empty text
QString toStored(const QDate& value);      // 'YYYY-MM-DD'
QString timeToStored(const QTime& value);  // '1899-12-30 HH:MM:SS'
QDateTime fromStored(const QString& text); // invalid QDateTime when empty or malformed
QDate dateFromStored(const QString& text);

// "dd/mm/yyyy" (whatever the locale); false on anything that is not a real date ("31/02/2011").
bool parseBrazilian(const QString& text, QDate* out);
QString toBrazilian(const QDate& value); // "dd/mm/yyyy", empty for an invalid date

// The old no-date value that older databases hold: 01/01/1900.
QDate noDate();
bool isNoDate(const QDate& value);
bool isNoDate(const QDateTime& value);

} // namespace dates
} // namespace db
