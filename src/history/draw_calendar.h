#pragma once

#include <compare>
#include <cstdint>

#include "history/draw_date.h"

// A date that can stand in a dates file: a real day of the calendar in the years 1 to 9999 and
// a time of 'M', 'E' or a blank.
bool realDrawDate(const DrawDate& date);

// The draws in the order they were held: by day, and on one day a blank time first (the one
// draw of a lotto day, or a daily draw whose time is not known), then midday, then evening. An
// unknown date comes before every known one.
std::strong_ordering drawOrder(const DrawDate& a, const DrawDate& b);

// Whole days from one real date to another, negative when `to` is earlier; times are ignored.
std::int64_t daysBetween(const DrawDate& from, const DrawDate& to);

// The real day after a real date, with a blank time.
DrawDate nextDay(const DrawDate& date);
