#pragma once

class FileSteps;
struct Program;

// Removes the last draw of the game the player picks, after a yes; the change is written
// through steps.
void removeLastDraw(Program& program, FileSteps& steps);
