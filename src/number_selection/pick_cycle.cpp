#include "number_selection/pick_cycle.h"

#include "console/print_line_at.h"
#include "number_selection/ball_machine.h"
#include "number_selection/hit_analysis.h"
#include "number_selection/lotto_draw.h"
#include "number_selection/played_game.h"
#include "picks/selection_store.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

namespace {

void showDrawnBall(Program& program) {
    Console& con = program.console;
    con.setColours(program.colours.normalColour);
    for (const Ball& ball : program.balls) printLineAt(con, ball.row, ball.column, " ");
    // The highlight stays set: the lotto draw prints its first line in it.
    con.setColours(program.colours.highlightColour);
    const Ball& chosen = program.balls[program.pick.chosenBall - 1];
    printLineAt(con, chosen.row - 1, 35 + program.pick.pickIndex, chosen.label);
}

void analyseDailyPick(Program& program) {
    const float digit = static_cast<float>(program.pick.chosenBall);
    if (program.game.pickCount == 3) analyseDraw(program, HistoryGame::daily3, digit);
    if (program.game.pickCount == 4) analyseDraw(program, HistoryGame::daily4, digit);
}

void endGame(Program& program) {
    // The next game of the same kind goes into the store's second row.
    if (program.game.numberRange == 40) program.store.cashGame = 2;
    if (program.game.numberRange == 54) program.store.lottoGame = 2;
    promptForAnyKey(program, "Press a key to continue");
}

}  // namespace

void runPickCycle(Program& program) {
    PickState& pick = program.pick;
    pick.picksWanted = program.game.pickCount;
    pick.pickIndex = 1;
    std::array<int, 6> accepted{};  // [position - 1]
    while (pick.pickIndex <= pick.picksWanted) {
        runBallMachine(program);
        showDrawnBall(program);
        storePick(program.store, program.game, program.pick, program.lottoNumber);
        analyseDailyPick(program);
        // A rejected digit is drawn again at the same place; the new ball overwrites it.
        if (isRejected(pick)) continue;
        // A rejected lotto number comes back here as a lowered pickIndex.
        if (program.game.lottoMode == 1)
            drawLottoNumber(program);
        else if (pick.pickIndex <= 4)
            accepted[static_cast<std::size_t>(pick.pickIndex - 1)] = pick.chosenBall;
        ++pick.pickIndex;
    }
    // Each lotto position holds the number last drawn there, the one accepted.
    if (program.game.lottoMode == 1)
        for (std::size_t i = 0; i < accepted.size(); ++i)
            accepted[i] = static_cast<int>(pick.currentPicks[i]);
    keepPlayedGame(program, accepted);
    endGame(program);
}
