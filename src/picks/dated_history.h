#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "history/draw_counts.h"
#include "history/history_game.h"
#include "picks/dated_draws.h"
#include "picks/pick_line.h"

class FileSteps;

// Whether a was picked on a day before b's.
bool earlierDay(const PickedAt& a, const PickedAt& b);

// The dated draws of the game's history, its first `count` records (as BATCH.DAT counts them)
// from record `first` on, each with the date its dates file gives it, those held before the day
// of keptFrom only counted. A history that cannot be read gives the draws read before the
// failure; so does one whose reading shouldStop, asked between blocks, ends.
DatedDraws readDatedDraws(
    FileSteps& files, HistoryGame game, float count, std::int64_t first = 1,
    const PickedAt& keptFrom = {}, const std::function<bool()>& shouldStop = [] { return false; });

// Makes the histories hold, for each game of the picks, every draw held after any of them: a
// game's draws not read yet, or not far enough back, are read from the day of its earliest pick
// there, so that a page of recent games reads only the recent draws. A pick of year 0 asks for
// the whole history.
void readDatedDrawsFor(
    DatedHistories& histories, FileSteps& files, const DrawCounts& counts,
    std::span<const Pick> picks, const std::function<bool()>& shouldStop = [] { return false; });
