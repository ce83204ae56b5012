#include "picks/selection_store.h"

#include "screen_kit/program.h"

void resetSelections(SelectionStore& store) { store = SelectionStore{}; }

namespace {

void fileLottoNumber(const Program& program, std::array<float, 6>& numbers) {
    const int position = program.pick.pickIndex;
    if (program.game.pickCount == 6 && position >= 1 && position <= 6)
        numbers[position - 1] = program.lottoNumber;
}

}  // namespace

void storePick(Program& program) {
    const GameSelection& game = program.game;
    PickState& pick = program.pick;
    SelectionStore& store = program.store;

    if (game.numberRange == 40 && store.cashGame == 1)
        return fileLottoNumber(program, store.cash40Numbers[0]);
    if (game.numberRange == 40 && store.cashGame == 2)
        return fileLottoNumber(program, store.cash40Numbers[1]);
    if (game.numberRange == 54 && store.lottoGame == 1)
        return fileLottoNumber(program, store.lotto54Numbers[0]);
    if (game.numberRange == 54 && store.lottoGame == 2)
        return fileLottoNumber(program, store.lotto54Numbers[1]);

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
