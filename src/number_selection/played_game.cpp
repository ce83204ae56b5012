/*
 * Turns a finished game into a dated pick and writes it to the pick book while holding the change
 * lock; a refused lock and a failed write end the same way, on the program's unkept list.
 */
#include "number_selection/played_game.h"

#include <cerrno>

#include "picks/keep_pick.h"
#include "screen_kit/program.h"
#include "upkeep/change_record.h"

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
    // Under the lock of every change, so that another copy's game never lands in the middle.
    const ChangeLock lock(program.files);
    // Zero means kept, so a refusal that carries no error number is given EAGAIN.
    const auto refused = lock.failure();
    const int error =
        refused ? (refused->error != 0 ? refused->error : EAGAIN) : keepPick(program.files, pick);
    if (error != 0) program.unkept.add(pick, error);
}
