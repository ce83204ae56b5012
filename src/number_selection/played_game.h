#pragma once

#include <array>

struct Program;

// Adds a complete game, its numbers in the order drawn, to the pick book at the console's
// local time, unless the settings keep none. A book that cannot be written stops nothing: the
// game goes on the program's list of unkept games for the pick book screen to tell.
void keepPlayedGame(Program& program, const std::array<int, 6>& numbers);
