/*
 * Files picks and compares the whole store, flattened to 31 floats, so that a number in a wrong
 * slot shows as well as a missing one. A table covers the routing by range, pick count, counter
 * and position. Two longer runs then play whole games in sequence, to show what a later game
 * overwrites and what it leaves alone. The tests set the game counters themselves, because filing
 * a pick does not move them.
 */
#include "picks/selection_store.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The 31 slots in the store's own order.
std::array<float, 31> slots(const SelectionStore& s) {
    // 3 + 4 daily digits, 12 cash and 12 lotto numbers make 31. The offsets below depend on this
    // order and these row lengths.
    std::array<float, 31> out{};
    std::size_t i = 0;
    for (float v : s.daily3Digits) out[i++] = v;
    for (float v : s.daily4Digits) out[i++] = v;
    for (const auto& game : s.cash40Numbers)
        for (float v : game) out[i++] = v;
    for (const auto& game : s.lotto54Numbers)
        for (float v : game) out[i++] = v;
    return out;
}

// Where each row starts in slots(): the start before it plus that row's length. kCash1 is 3 + 4 =
// 7, and kLotto2 is 19 + 6 = 25.
constexpr int kDaily3 = 0, kDaily4 = 3, kCash1 = 7, kCash2 = 13, kLotto1 = 19, kLotto2 = 25;
constexpr int kNoSlot = -1;
// Differs from every value the tests file, 0 included, so the digit 0 written for ball 10 can be
// told from a slot nobody wrote.
constexpr float kUntouched = -1;

}  // namespace

// What a pick is filed from and into, as the program holds them.
struct PickRecords {
    GameSelection game;
    PickState pick;
    SelectionStore store;
    float lottoNumber = 0;
};

class StorePick : public ::testing::Test {
protected:
    // The leading :: is needed: inside the class the bare name finds this one-argument member, and
    // the call with four arguments would not compile.
    static void storePick(PickRecords& p) { ::storePick(p.store, p.game, p.pick, p.lottoNumber); }

    PickRecords program;
};

TEST_F(StorePick, FilesEachPickInTheSlotItsGameAndPositionGive) {
    const struct {
        // A daily game has numberRange 0. The slot is an index into slots(), or kNoSlot for a pick
        // that must be dropped, and ballAfter differs from chosenBall only where a daily pick
        // turns 10 into 0.
        int numberRange, pickCount, pickIndex, chosenBall;
        float cashGame, lottoGame;
        int slot;
        float value;
        int ballAfter;
    } cases[] = {
        // Lotto numbers, routed by the game counters.
        {40, 6, 1, 4, 1, 1, kCash1 + 0, 33, 4},
        {40, 6, 6, 4, 1, 2, kCash1 + 5, 33, 4},
        {40, 6, 1, 4, 2, 1, kCash2 + 0, 33, 4},
        {40, 6, 4, 10, 2, 2, kCash2 + 3, 33, 10},
        {54, 6, 1, 4, 2, 1, kLotto1 + 0, 33, 4},
        {54, 6, 6, 4, 1, 1, kLotto1 + 5, 33, 4},
        {54, 6, 2, 4, 1, 2, kLotto2 + 1, 33, 4},
        {54, 6, 5, 4, 2, 2, kLotto2 + 4, 33, 4},
        // A position the lotto game has no slot for.
        {40, 6, 0, 4, 1, 1, kNoSlot, 0, 4},
        {40, 6, 7, 4, 1, 1, kNoSlot, 0, 4},
        {54, 3, 1, 4, 1, 1, kNoSlot, 0, 4},
        // Daily digits, the ball numbered 10 carrying the digit 0.
        {0, 3, 1, 5, 1, 1, kDaily3 + 0, 5, 5},
        {0, 4, 1, 5, 1, 1, kDaily4 + 0, 5, 5},
        {0, 3, 2, 9, 1, 1, kDaily3 + 1, 9, 9},
        {0, 4, 2, 1, 1, 1, kDaily4 + 1, 1, 1},
        {0, 3, 3, 10, 1, 1, kDaily3 + 2, 0, 0},
        {0, 4, 3, 10, 1, 1, kDaily4 + 2, 0, 0},
        {0, 4, 4, 7, 2, 2, kDaily4 + 3, 7, 7},
        {0, 3, 4, 10, 1, 1, kNoSlot, 0, 0},
        {0, 4, 0, 10, 1, 1, kNoSlot, 0, 0},
        {0, 4, 5, 3, 1, 1, kNoSlot, 0, 3},
        {0, 0, 1, 10, 1, 1, kNoSlot, 0, 10},
    };
    for (const auto& c : cases) {
        SelectionStore& store = program.store;
        // One store serves all the cases, so each case first wipes what the one before it filed.
        store.daily3Digits.fill(kUntouched);
        store.daily4Digits.fill(kUntouched);
        for (auto* games : {&store.cash40Numbers, &store.lotto54Numbers})
            for (auto& game : *games) game.fill(kUntouched);
        store.cashGame = c.cashGame;
        store.lottoGame = c.lottoGame;
        // GameSelection takes the pick count first and the range second, the reverse of the
        // table's columns.
        program.game = {c.pickCount, c.numberRange, c.numberRange ? 1 : 0};
        program.pick.pickIndex = c.pickIndex;
        program.pick.chosenBall = c.chosenBall;
        program.lottoNumber = 33;

        storePick(program);

        std::array<float, 31> expected;
        expected.fill(kUntouched);
        // Without a slot the expectation stays untouched throughout, so a dropped pick may not
        // change a single number.
        if (c.slot != kNoSlot) expected[c.slot] = c.value;
        EXPECT_EQ(slots(store), expected)
            << "range " << c.numberRange << " count " << c.pickCount << " index " << c.pickIndex;
        EXPECT_EQ(program.pick.chosenBall, c.ballAfter);
        EXPECT_EQ(store.cashGame, c.cashGame);
        EXPECT_EQ(store.lottoGame, c.lottoGame);
    }
}

TEST_F(StorePick, ThreeCashGamesKeepTheFirstAndTheLatest) {
    resetSelections(program.store);
    // A mark in a lotto row, which the cash games must leave standing.
    program.store.lotto54Numbers[0][0] = 54;
    const std::array<std::array<float, 6>, 3> games{{
        {1, 2, 3, 4, 5, 6},
        {11, 12, 13, 14, 15, 16},
        {21, 22, 23, 24, 25, 40},
    }};
    program.game = {6, 40, 1};
    // The counter is 1 for the first game and 2 for both later ones, so the third game overwrites
    // the second: 21 takes the place of 11.
    for (const auto& numbers : games) {
        for (int k = 1; k <= 6; ++k) {
            program.pick.pickIndex = k;
            program.lottoNumber = numbers[k - 1];
            storePick(program);
        }
        // The pick cycle moves on to the second row once a game is complete.
        program.store.cashGame = 2;
    }
    EXPECT_EQ(program.store.cash40Numbers[0], games[0]);
    EXPECT_EQ(program.store.cash40Numbers[1], games[2]);
    EXPECT_EQ(program.store.lotto54Numbers[0][0], 54);
    EXPECT_EQ(program.store.lottoGame, 1);

    resetSelections(program.store);
    EXPECT_EQ(slots(program.store), (std::array<float, 31>{}));
    EXPECT_EQ(program.store.cashGame, 1);
    EXPECT_EQ(program.store.lottoGame, 1);
    // The counter was 2 before the reset. The 9 reaches the first row only because it is back at
    // 1.
    program.pick.pickIndex = 1;
    program.lottoNumber = 9;
    storePick(program);
    EXPECT_EQ(program.store.cash40Numbers[0][0], 9);
}

TEST_F(StorePick, ADailyGameLeavesTheOtherDailyGameAlone) {
    resetSelections(program.store);
    const std::vector<int> balls{3, 10, 8, 1};
    program.game = {4, 0, 0};
    for (int k = 1; k <= 4; ++k) {
        program.pick.pickIndex = k;
        program.pick.chosenBall = balls[k - 1];
        storePick(program);
    }
    program.game = {3, 0, 0};
    for (int k = 1; k <= 3; ++k) {
        program.pick.pickIndex = k;
        // Balls 9, 8 and 7, which differ from the digits 3, 0 and 8 filed above at the same
        // positions, so a mix-up of the two daily rows would show.
        program.pick.chosenBall = 10 - k;
        storePick(program);
    }
    EXPECT_EQ(program.store.daily4Digits, (std::array<float, 4>{3, 0, 8, 1}));
    EXPECT_EQ(program.store.daily3Digits, (std::array<float, 3>{9, 8, 7}));
}
