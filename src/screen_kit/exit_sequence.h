#pragma once

struct Program;

// The exit sequence: what F10 from any key wait and main menu option 4 both run.
[[noreturn]] void exitProgram(Program& program);
