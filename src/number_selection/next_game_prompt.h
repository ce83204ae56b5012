#pragma once

struct Program;

enum class NextGame { anotherNumber, done };

// Asks whether to draw another number, until the player answers Y or N in either case.
NextGame promptAnotherNumber(Program& program);
