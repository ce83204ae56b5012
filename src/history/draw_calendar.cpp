/*
 * Validates, orders and steps draw dates, leaving the calendar itself to std::chrono. calendarDay
 * drops the time of the draw, and the day arithmetic goes through sys_days, a plain count of days,
 * so month ends and leap years need no cases of their own.
 */
#include "history/draw_calendar.h"

#include <chrono>

namespace {

std::chrono::year_month_day calendarDay(const DrawDate& date) {
    return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
            std::chrono::day{static_cast<unsigned>(date.day)}};
}

// The letters cannot be compared directly, as 'E' sorts before 'M'. Whatever is neither of them
// ranks with the blank.
int timeRank(char time) { return time == 'E' ? 2 : time == 'M' ? 1 : 0; }

}  // namespace

bool realDrawDate(const DrawDate& date) {
    // Checked before the conversion, which keeps only the low bits of month and day.
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > 31)
        return false;
    if (date.time != 'M' && date.time != 'E' && date.time != ' ') return false;
    // Turns down days that the month lacks, such as 30 April or 29 February 2023.
    return calendarDay(date).ok();
}

std::strong_ordering drawOrder(const DrawDate& a, const DrawDate& b) {
    // false orders before true, which puts the unknown date first. Two unknown dates are then
    // equal whatever their other fields hold.
    if (auto c = a.known() <=> b.known(); c != 0) return c;
    if (!a.known()) return std::strong_ordering::equal;
    if (auto c = a.year <=> b.year; c != 0) return c;
    if (auto c = a.month <=> b.month; c != 0) return c;
    if (auto c = a.day <=> b.day; c != 0) return c;
    return timeRank(a.time) <=> timeRank(b.time);
}

std::int64_t daysBetween(const DrawDate& from, const DrawDate& to) {
    const std::chrono::sys_days start{calendarDay(from)};
    const std::chrono::sys_days end{calendarDay(to)};
    return (end - start).count();
}

DrawDate nextDay(const DrawDate& date) {
    const std::chrono::year_month_day next{std::chrono::sys_days{calendarDay(date)} +
                                           std::chrono::days{1}};
    // The month and day of chrono convert to unsigned but not straight to int, hence the two
    // casts.
    return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
            static_cast<int>(static_cast<unsigned>(next.day())), ' '};
}
