#pragma once

struct Program;

// Every number of a game with its hits, hits per hundred draws, last draw and a bar; reached
// from the data base menu and returns to it.
void showFrequencyReport(Program& program);
