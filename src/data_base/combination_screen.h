#pragma once

struct Program;

// Typed draws against the history: straight and boxed, or lotto matches of 3 to 6; reached from
// the data base menu and returns to it.
void checkCombinations(Program& program);
