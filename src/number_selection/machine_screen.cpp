/*
 * Paints the playing screen from top to bottom on a cleared screen, then sets the game label
 * beside the result box. The rows follow one another through the cursor, so the number of lines
 * printed decides where the machine stands: adding or dropping one shifts what is below it. The
 * highlight colour is left set for whatever prints next.
 */
#include "number_selection/machine_screen.h"

#include "console/print_line_at.h"
#include "screen_kit/program.h"
#include "screen_kit/shared_texts.h"

namespace {

constexpr std::string_view kMachineRows[] = {
    "                                ┌─────────┐",
    "                                │         │",
    "                                └──┤   ├──┘",
    "               ╔═══════════════════╡   ╞═══════════════════╗",
};
constexpr std::string_view kInteriorRow =
    "               ║                                           ║";
constexpr std::string_view kBottomRow =
    "               ╚═══════════════════════════════════════════╝";
constexpr int kInteriorRows = 12;

void drawGameLabel(Program& program) {
    Console& con = program.console;
    const GameSelection& game = program.game;
    const bool lotto = game.numberRange == 40 || game.numberRange == 54;
    printLineAt(con, 3, 68, blanks10);
    printLineAt(con, 4, 68, blanks10);
    if (lotto) printLineAt(con, 3, 69, game.numberRange == 40 ? " CASH 40 " : "LOTTO 54");
    if (game.pickCount == 3 || game.pickCount == 4)
        printLineAt(con, 3, 69, game.pickCount == 3 ? "DAILY  3" : "DAILY  4");
    if (lotto) printLineAt(con, 4, 69, " GAME  ");
    if (lotto) {
        // The number goes over the end of the GAME text: its leading blank falls on column 75, the
        // digit on 76.
        con.setCursor(4, 75);
        con.printNumber(game.numberRange == 40 ? program.store.cashGame : program.store.lottoGame);
        con.printLine();
    }
}

}  // namespace

void drawMachineScreen(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.setColours(c.normalColour);
    con.clearScreen();
    printLineAt(con, 1, 1, "  Numberdrome       Version 2.1");
    con.setColours(c.highlightColour);
    // The empty line takes row 2, which puts the result box on rows 3 to 5 and the machine on rows
    // 6 to 19.
    con.printLine();
    for (std::string_view row : kMachineRows) con.printLine(row);
    for (int row = 0; row < kInteriorRows; ++row) con.printLine(kInteriorRow);
    con.printLine(kBottomRow);
    drawGameLabel(program);
}
