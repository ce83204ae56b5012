#pragma once

#include "history/history_game.h"

struct Program;

// Counts the value in the game's history, shows the result and asks to accept or reject it;
// the answer is left in the pick's verdict.
void analyseDraw(Program& program, HistoryGame game, float value);
