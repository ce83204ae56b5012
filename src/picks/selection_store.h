#pragma once

#include <array>

#include "picks/game_state.h"

// The numbers drawn since start-up or since the print screen was last left.
struct SelectionStore {
    std::array<float, 3> daily3Digits{};
    std::array<float, 4> daily4Digits{};
    std::array<std::array<float, 6>, 2> cash40Numbers{};  // [game - 1][position - 1]
    std::array<std::array<float, 6>, 2> lotto54Numbers{};
    float cashGame = 1;
    float lottoGame = 1;
};

void resetSelections(SelectionStore& store);
// Files the pick in progress in the slot its game and position give: the ball drawn for a daily
// game, the lotto number for a lotto game.
void storePick(SelectionStore& store, const GameSelection& game, PickState& pick,
               float lottoNumber);
