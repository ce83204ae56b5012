#pragma once

struct Program;

// The screen a game is played on: version line, result box, the machine with its chute, and the
// label of the chosen game.
void drawMachineScreen(Program& program);
