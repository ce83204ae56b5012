#pragma once

struct Program;

// Runs the program until the exit sequence ends it (by throwing EndProgram).
[[noreturn]] void startUp(Program& program);
// Reads NDSETUP.DAT and chooses the colour scheme.
void readSettings(Program& program);
// The exit sequence: what F10 from any key wait and main menu option 4 both run.
[[noreturn]] void exitProgram(Program& program);
