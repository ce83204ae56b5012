/*
 * Sorts each pick into one of six rows by the game's number range and pick count, with the store's
 * own counters choosing between the two cash rows and the two lotto rows. The counters are only
 * read while filing, and the caller has to move them on. A pick whose position has no slot is
 * dropped without a sign.
 */
#include "picks/selection_store.h"

void resetSelections(SelectionStore& store) { store = SelectionStore{}; }

namespace {

void fileLottoNumber(const PickState& pick, int pickCount, float lottoNumber,
                     std::array<float, 6>& numbers) {
    const int position = pick.pickIndex;
    // Positions count from 1, so position 6 lands in numbers[5], while 0 and 7 are dropped.
    if (pickCount == 6 && position >= 1 && position <= 6) numbers[position - 1] = lottoNumber;
}

}  // namespace

void storePick(SelectionStore& store, const GameSelection& game, PickState& pick,
               float lottoNumber) {
    const auto fileLotto = [&](std::array<float, 6>& numbers) {
        fileLottoNumber(pick, game.pickCount, lottoNumber, numbers);
    };
    // These returns come before the ball rewrite below, so ball 10 of a lotto pick stays 10.
    if (game.numberRange == 40 && store.cashGame == 1) return fileLotto(store.cash40Numbers[0]);
    if (game.numberRange == 40 && store.cashGame == 2) return fileLotto(store.cash40Numbers[1]);
    if (game.numberRange == 54 && store.lottoGame == 1) return fileLotto(store.lotto54Numbers[0]);
    if (game.numberRange == 54 && store.lottoGame == 2) return fileLotto(store.lotto54Numbers[1]);

    const bool daily = game.pickCount == 3 || game.pickCount == 4;
    // The ball numbered 10 carries the digit 0, and the analysis that follows searches the digit.
    if (daily && pick.chosenBall == 10) pick.chosenBall = 0;
    const int position = pick.pickIndex;
    const auto digit = static_cast<float>(pick.chosenBall);
    if (game.pickCount == 3 && position >= 1 && position <= 3)
        store.daily3Digits[position - 1] = digit;
    else if (game.pickCount == 4 && position >= 1 && position <= 4)
        store.daily4Digits[position - 1] = digit;
}
