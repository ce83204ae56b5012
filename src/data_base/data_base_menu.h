#pragma once

struct Program;
class FileSteps;

// Keeps the draw history files and their counts up to date.
void runDataBaseMenu(Program& program);
// The same, with every change and its recovery made through the given steps; what the screens
// read to show or to decide on a change goes through the program's files.
void runDataBaseMenu(Program& program, FileSteps& steps);
