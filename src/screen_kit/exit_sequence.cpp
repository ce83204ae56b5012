#include "screen_kit/exit_sequence.h"

#include "screen_kit/program.h"

[[noreturn]] void exitProgram(Program& program) {
    Console& con = program.console;
    con.clearScreen();
    con.selectScreen(0, 0);
    con.clearScreen();
    // Next link: Console::endProgram, which throws EndProgram to main.
    con.endProgram();
}
