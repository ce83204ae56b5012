#pragma once

#include <cstdint>

#include "history/history_game.h"
#include "picks/dated_draws.h"

class FileSteps;

// The dated draws of the game's history, its first `count` records (as BATCH.DAT counts them)
// from record `first` on, each with the date its dates file gives it. A history that cannot be
// read gives the draws read before the failure.
DatedDraws readDatedDraws(FileSteps& files, HistoryGame game, float count, std::int64_t first = 1);
