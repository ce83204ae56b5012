#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "history/history_game.h"

// How often a combination came up, and the latest draw record in which it did (0: never).
struct Occurrences {
    std::int64_t draws = 0;
    std::int64_t lastRecord = 0;
};

// A daily draw against the history, block of draw records by block, oldest first: straight when
// a record holds the same digits in the same order, boxed when it holds the same digits in any
// order, each digit as often (a straight match is boxed as well). A byte's digit is looked up
// once, when the check is made.
class DailyCheck {
public:
    // No record matches digits that are not one a field.
    DailyCheck(HistoryGame game, std::span<const int> digits);

    // Whole draw records back to back, the first of them record number `first`.
    void add(std::span<const char> records, std::int64_t first);
    std::int64_t draws() const { return draws_; }
    const Occurrences& straight() const { return straight_; }
    const Occurrences& boxed() const { return boxed_; }

private:
    int recordLength_;
    bool fits_;
    std::uint64_t digitCounts_ = 0;
    std::array<std::array<bool, 256>, 4> inPlace_{};  // the byte is the wanted digit there
    std::array<std::uint64_t, 256> countOfByte_{};
    std::int64_t draws_ = 0;
    Occurrences straight_, boxed_;
};

// Six lotto numbers against the history: for each record, how many of them it holds, whatever
// the order of its fields. Which of them each spelling of a field holds is looked up once, when
// the check is made.
class LottoCheck {
public:
    LottoCheck(HistoryGame game, std::span<const int> numbers);

    void add(std::span<const char> records, std::int64_t first);
    std::int64_t draws() const { return draws_; }
    // Indexed by the count of numbers matched, 0 to 6.
    const Occurrences& matched(int count) const {
        return matched_[static_cast<std::size_t>(count)];
    }
    // The most numbers any record matched; 0 when none matched any.
    int bestMatch() const;

private:
    int recordLength_;
    std::vector<std::uint64_t> wantedIn_;  // by spelling: the wanted number it holds, as a bit
    std::int64_t draws_ = 0;
    std::array<Occurrences, 7> matched_{};
};
