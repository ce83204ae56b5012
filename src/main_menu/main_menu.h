#pragma once

struct Program;

// The hub. It ends the program itself, and returns only when start-up must run afresh.
void runMainMenu(Program& program);
