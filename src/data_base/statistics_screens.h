#pragma once

struct Program;

// What the history says, reached from the data base menu; each returns to it.
// Every number of a game with its hits, hits per hundred draws, last draw and a bar.
void showFrequencyReport(Program& program);
// Typed draws against the history: straight and boxed, or lotto matches of 3 to 6.
void checkCombinations(Program& program);
