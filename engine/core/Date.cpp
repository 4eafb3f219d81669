#include "core/Date.h"

#include <chrono>
#include <ctime>

namespace qorcore
{

void GetDate(SQORDate& date)
{
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = now.time_since_epoch();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    date.year = utc.tm_year + 1900;
    date.month = utc.tm_mon + 1;
    date.day = utc.tm_mday;
    date.hour = utc.tm_hour;
    date.minute = utc.tm_min;
    date.second = utc.tm_sec;
    date.millisecond = static_cast<int32_t>(ms < 0 ? ms + 1000 : ms);
}

} // namespace qorcore
