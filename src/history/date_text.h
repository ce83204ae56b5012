#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "history/draw_date.h"

// A date as the player reads it: MM/DD/YYYY, then " Midday" or " Evening" where the time is
// known. Empty for a date that is not known.
std::string drawDateText(const DrawDate& date);

// A date written MM/DD/YYYY (a one-digit month or day too) or YYYY-MM-DD, optionally followed
// by its time: M, E, Midday or Evening, in any case. Blanks, tabs or commas part the date, the
// time and what follows.
struct LeadingDate {
    DrawDate date;
    std::string_view rest;  // the line after the date and its time
};

// The date a line starts with, blanks before it allowed; none when the line starts with no real
// date, or with one run on into other characters ("06/13/20245").
std::optional<LeadingDate> leadingDrawDate(std::string_view line);

// A text that is one real date and its time and nothing else, blanks around it allowed.
std::optional<DrawDate> drawDateFromText(std::string_view text);
