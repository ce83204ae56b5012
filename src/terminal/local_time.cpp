/*
 * Reads the real-time clock once and splits that one reading into local calendar fields plus a
 * fractional count of seconds, so every field describes the same instant.
 */
#include "terminal/local_time.h"

#include <time.h>

LocalTime localTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Built from the wall-clock fields, so on a day when the clocks change it differs from the
    // time elapsed since midnight.
    t.secondsSinceMidnight =
        t.hour * 3600.0 + t.minute * 60.0 + t.second + static_cast<double>(now.tv_nsec) / 1e9;
    return t;
}
