#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "history/history_game.h"

// The history record that a typed or imported draw spells for the game: the daily games take
// their digits (blanks and commas between them allowed), the lotto games six different numbers
// separated by blanks or commas. None when the text is no valid draw of the game.
std::optional<std::string> drawRecord(HistoryGame game, std::string_view text);

// A record as the player reads it: the digits of a daily draw, the lotto numbers apart.
std::string drawText(HistoryGame game, std::string_view record);
