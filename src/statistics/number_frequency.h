#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "history/history_game.h"
#include "history/spelling_tally.h"

// What the history says about one number of a game.
struct NumberFigures {
    int number = 0;
    std::int64_t hits = 0;
    std::int64_t lastRecord = 0;  // the latest draw record holding it; 0 when none does
    std::array<std::int64_t, 4> byPosition{};  // daily games: hits as the first to fourth digit
};

// The figures of every number of a game, gathered block of draw records by block, oldest first.
// A field counts for a number exactly when the analysis would count it.
class FrequencyTally {
public:
    explicit FrequencyTally(HistoryGame game);

    // Whole draw records back to back, the first of them record number `first`.
    void add(std::span<const char> records, std::int64_t first);
    std::int64_t draws() const { return draws_; }
    // From the game's lowest number to its highest.
    std::vector<NumberFigures> numbers() const;

private:
    const GameRecords& layout_;
    std::int64_t draws_ = 0;
    std::variant<DailySpellingTally, PairSpellingTally> tally_;
};

// Draws since the number last came up: 0 when it is in the latest of draws records.
std::optional<std::int64_t> drawsAgo(const NumberFigures& figures, std::int64_t draws);
// The most and the least hits among the numbers.
struct HitsRange {
    std::int64_t least = 0;
    std::int64_t most = 0;
};
HitsRange hitsRange(const std::vector<NumberFigures>& numbers);
