#pragma once

class FileSteps;
struct Program;

// Replaces histories with the draws of a file the player names, after a yes; the change is
// written through steps.
void importHistory(Program& program, FileSteps& steps);
