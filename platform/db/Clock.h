#pragma once
// "Today" and "now" of the whole program, screens and printouts alike, come from here and never
// straight from the system clock, so that tests can fix them.
#include <QDate>
#include <QDateTime>
#include <functional>

namespace db {

QDateTime now();
QDate today();
// Replaces the clock (tests: a fixed instant); an empty function goes back to the system clock.
void setClock(std::function<QDateTime()> clock);

} // namespace db
