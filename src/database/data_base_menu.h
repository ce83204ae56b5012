#pragma once

struct Program;

// Keeps the draw history files and their counts up to date.
void runDataBaseMenu(Program& program);
