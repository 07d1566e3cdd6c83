#pragma once
// "Today" and "now" of printouts come from one replaceable clock, so tests can fix them.
#include <QDateTime>
#include <functional>

namespace rpt {

// The clock in use; the program points it at its own clock function, tests at a fixed instant.
void setClock(std::function<QDateTime()> clock);
QDateTime now();

} // namespace rpt
