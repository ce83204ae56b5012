#pragma once

struct Program;

// Runs the program until the exit sequence ends it (by throwing EndProgram).
[[noreturn]] void startUp(Program& program);
