#pragma once

struct Program;

// Chooses a game and plays it, until Quit or the player is done.
void runGameMenu(Program& program);
