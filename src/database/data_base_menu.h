#pragma once

struct Program;
class FileSteps;

// Keeps the draw history files and their counts up to date.
void runDataBaseMenu(Program& program);
// The same, changing files through the given steps.
void runDataBaseMenu(Program& program, FileSteps& steps);
