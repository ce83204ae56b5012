#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "history/dates_summary.h"
#include "history/draw_date.h"
#include "history/history_game.h"
#include "history/packed_dates.h"

class FileSteps;
struct Program;

// What the data base screens say about the dates of the draws.

// What the dates of the game's first `draws` draws come to, F10 heard while they are read.
DatesSummary readDatesSummary(Program& program, HistoryGame game, long draws);
// Today by the console's clock, with a blank time.
DrawDate todayOf(Program& program);
// How far the date lies behind today: "195 days ago", "1 day ago", "today", or for a date
// after today "2 days from now".
std::string daysAgoText(const DrawDate& date, const DrawDate& today);
// The status screen's line on a history's dates, at most width characters; empty when no draw
// has a date.
std::string datesLine(const DatesSummary& summary, const DrawDate& today, std::size_t width);
// The date of draw record r of a history of `draws` records; unknown when its dates file does
// not tell.
DrawDate drawDateOf(FileSteps& files, HistoryGame game, std::int64_t draws, std::int64_t r);
// The dates of an import's draws as the player is asked about them: the first and the last
// known, "01/01/2024 Midday to 06/13/2024 Evening"; empty when none is known.
std::string importedDatesText(const PackedDates& dates);
// The same from the first and the last date known.
std::string importedDatesText(const std::optional<DrawDate>& first,
                              const std::optional<DrawDate>& last);
// A draw as the player reads it, with its date after it where the date is known.
std::string datedDrawText(HistoryGame game, const std::string& record, const DrawDate& date);
