#pragma once

struct Program;

// Draws every number of the chosen game, one machine run per pick and again for every rejected
// one, then waits for a key.
void runPickCycle(Program& program);
