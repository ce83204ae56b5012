#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "picks/pick_book_reader.h"
#include "picks/pick_check.h"

// The pick book's lines as the player reads them, on the screen, in a written list and on paper:
// when picked, the game, its numbers, the draw it was played for and the best later draw.
inline constexpr std::size_t kPickRowWidth = 79;

// The heading over the rows.
std::string pickRowHeading();
// One entry's row; a damaged line is shown as such, with as much of its text as fits.
std::string pickRow(const PickEntry& entry, const PickResult& result);
// "12 games kept, 3 matched; best: Daily 3 straight 06/13/24, LOTTO 54 4 of 6 06/01/24", in
// rows of kPickRowWidth at most, broken after a comma or a semicolon.
std::vector<std::string> pickSummaryRows(const PickSummary& summary);
// A game the book could not keep, and why.
std::string unkeptRow(const Pick& pick, int error);
