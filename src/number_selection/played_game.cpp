#include "number_selection/played_game.h"

#include "picks/keep_pick.h"
#include "screen_kit/program.h"

namespace {

HistoryGame gamePlayed(const GameSelection& game) {
    if (game.numberRange == 40) return HistoryGame::cash40;
    if (game.numberRange == 54) return HistoryGame::lotto54;
    return game.pickCount == 4 ? HistoryGame::daily4 : HistoryGame::daily3;
}

}  // namespace

void keepPlayedGame(Program& program, const std::array<int, 6>& numbers) {
    if (!program.settings.keepPickBook) return;
    const LocalTime t = program.console.localTime();
    const Pick pick{
        {t.year, t.month, t.day, t.hour, t.minute, t.second}, gamePlayed(program.game), numbers};
    if (const int error = keepPick(program.files, pick); error != 0)
        program.unkept.add(pick, error);
}
