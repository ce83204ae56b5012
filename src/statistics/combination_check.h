#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// How often a combination came up, and the latest draw record in which it did (0: never).
struct Occurrences {
    std::int64_t draws = 0;
    std::int64_t lastRecord = 0;
};

// A daily draw against the history, draw record by draw record, oldest first: straight when a
// record holds the same digits in the same order, boxed when it holds the same digits in any
// order, each digit as often (a straight match is boxed as well).
class DailyCheck {
public:
    explicit DailyCheck(std::span<const int> digits);

    void add(std::span<const float> fields);
    std::int64_t draws() const { return draws_; }
    const Occurrences& straight() const { return straight_; }
    const Occurrences& boxed() const { return boxed_; }

private:
    std::vector<int> digits_;
    std::uint64_t digitCounts_;
    std::int64_t draws_ = 0;
    Occurrences straight_, boxed_;
};

// Six lotto numbers against the history: for each record, how many of them it holds, whatever
// the order of its fields.
class LottoCheck {
public:
    explicit LottoCheck(std::span<const int> numbers);

    void add(std::span<const float> fields);
    std::int64_t draws() const { return draws_; }
    // Indexed by the count of numbers matched, 0 to 6.
    const Occurrences& matched(int count) const {
        return matched_[static_cast<std::size_t>(count)];
    }
    // The most numbers any record matched; 0 when none matched any.
    int bestMatch() const;

private:
    std::uint64_t wanted_ = 0;
    std::int64_t draws_ = 0;
    std::array<Occurrences, 7> matched_{};
};
