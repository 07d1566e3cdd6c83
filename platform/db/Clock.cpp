#include "platform/db/Clock.h"

#include "platform/db/Dates.h"

namespace db {

namespace {
std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime now()
{
    const auto& clock = clockFunction();
    // Wall-clock time, in the form stored dates are read in, so the two compare as they read.
    return dates::wallClock(clock ? clock() : QDateTime::currentDateTime());
}

QDate today()
{
    return now().date();
}

void setClock(std::function<QDateTime()> clock)
{
    clockFunction() = std::move(clock);
}

} // namespace db
