#pragma once
// The current date and time of the system clock in universal time.

#include <cstdint>

namespace qorcore
{

struct SQORDate
{
    int32_t year = 0;
    int32_t month = 0; // 1-12
    int32_t unused = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};

// Fills every field but the third.
void GetDate(SQORDate& date);

} // namespace qorcore
