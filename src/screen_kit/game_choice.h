#pragma once

#include <optional>
#include <string_view>

#include "history/history_game.h"

struct Program;

// The game to work on, asked on a screen with the title; none when the player goes back.
std::optional<HistoryGame> chooseGame(Program& program, std::string_view title);
