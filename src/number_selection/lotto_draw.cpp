/*
 * Picks one lotto number and carries it through to the numbers row. The slot in currentPicks, the
 * store and the line in row 2 are filled before analysis settles the verdict, and an accepted
 * number then goes on to row 23. A rejection is passed back through pickIndex and not as a return
 * value, so the caller has to add one after each call.
 */
#include "number_selection/lotto_draw.h"

#include <algorithm>

#include "console/number_format.h"
#include "console/print_line_at.h"
#include "number_selection/hit_analysis.h"
#include "picks/selection_store.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

namespace {

void analyseLottoNumber(Program& program) {
    if (program.game.numberRange == 40)
        analyseDraw(program, HistoryGame::cash40, program.lottoNumber);
    if (program.game.numberRange == 54)
        analyseDraw(program, HistoryGame::lotto54, program.lottoNumber);
}

void addToNumbersRow(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.setColours(c.highlightColour);
    printMessageCaption(con);
    printLineAt(con, 23, 3, "Your Numbers Are:");
    con.setColours(c.normalColour);
    // Pick 1 starts at column 20 and pick 6 at column 45.
    con.setCursor(23, static_cast<int>(nearestWhole(program.pick.pickIndex * 5.0f + 15)));
    con.printNumber(program.lottoNumber);
    con.printLine();
}

}  // namespace

void drawLottoNumber(Program& program) {
    Console& con = program.console;
    PickState& pick = program.pick;
    const float range = static_cast<float>(program.game.numberRange);
    // The slot of this pick still holds the number rejected last, so that one cannot come
    // straight back; empty slots hold 0, which is never drawn.
    do {
        // Rounding down gives 0 to range - 1, hence the + 1: with 54, a unit value of 0.5 gives
        // 28.
        program.lottoNumber = floorWhole(con.randomUnit() * range) + 1;
        pick.verdict = 'A';
    } while (std::find(pick.currentPicks.begin(), pick.currentPicks.end(), program.lottoNumber) !=
             pick.currentPicks.end());
    pick.currentPicks[pick.pickIndex - 1] = program.lottoNumber;
    storePick(program.store, program.game, program.pick, program.lottoNumber);
    con.setCursor(2, 30);
    con.printText("Your Number Is: ");
    con.printNumber(program.lottoNumber);
    con.printLine();
    analyseLottoNumber(program);
    if (isRejected(pick)) {
        // The caller's increment undoes this. The verdict is cleared as well, since the pick cycle
        // tests isRejected before it gets here again.
        --pick.pickIndex;
        pick.verdict = 'A';
        return;
    }
    addToNumbersRow(program);
}
