#pragma once

struct Program;

// The four games, each with its own history file and count.
enum class HistoryGame { daily3, daily4, cash40, lotto54 };

// Counts the value in the game's history, shows the result and asks to accept or reject it;
// the answer is left in the pick's verdict.
void analyseDraw(Program& program, HistoryGame game, float value);
