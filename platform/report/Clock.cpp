/*
 * Keeps one replaceable clock in a static; now() calls it, or reads the system time when none is
 * set, and passes that through db::dates::wallClock.
 */
#include "platform/report/Clock.h"

#include "platform/db/Dates.h"

namespace rpt {

namespace {
std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

void setClock(std::function<QDateTime()> clock)
{
    clockFunction() = std::move(clock);
}

QDateTime now()
{
    const auto& clock = clockFunction();
    return db::dates::wallClock(clock ? clock() : QDateTime::currentDateTime());
}

} // namespace rpt
