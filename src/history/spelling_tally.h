#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What the history says about one number, gathered from its spellings: fields that hold it,
// the latest draw record holding it (0: none), and for the daily games the hits as the first
// to fourth digit.
struct NumberTally {
    std::int64_t hits = 0;
    std::int64_t lastRecord = 0;
    std::array<std::int64_t, 4> byPosition{};
};

// The daily games' records tallied byte by byte: how often each byte stands at each position
// and the latest record holding it anywhere. The bytes become numbers once, at the end.
class DailySpellingTally {
public:
    // recordLength: 1 to 4.
    explicit DailySpellingTally(int recordLength) : length_(recordLength) {}

    // Whole records back to back, the first of them record number `first`; a trailing piece of
    // a record is not tallied. Blocks are given oldest first.
    void add(std::span<const char> records, std::int64_t first);
    // The numbers lowest to highest, as byteValues (256 entries, indexed by byte) reads the
    // bytes: a byte counts for a number when its value is that whole number.
    std::vector<NumberTally> numbers(std::span<const float> byteValues, int lowest,
                                     int highest) const;

private:
    int length_;
    std::array<std::array<std::int64_t, 256>, 4> counts_{};
    std::array<std::int64_t, 256> lastRecord_{};
};

// The lotto games' records tallied by two-byte spelling: how often each spelling stands in any
// field and the latest record holding it.
class PairSpellingTally {
public:
    // recordLength: an even number of bytes.
    explicit PairSpellingTally(int recordLength);

    void add(std::span<const char> records, std::int64_t first);
    // As for the daily games, pairValues (65536 entries, indexed by the first byte plus 256
    // times the second) reading the spellings.
    std::vector<NumberTally> numbers(std::span<const float> pairValues, int lowest,
                                     int highest) const;

private:
    struct Tallied {
        std::int64_t hits = 0;
        std::int64_t lastRecord = 0;
    };
    int length_;
    std::vector<Tallied> spellings_;
};
