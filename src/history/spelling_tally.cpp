/*
 * Tallies raw record bytes first and gives them meaning only when the numbers are asked for. Each
 * add call walks a block of whole records and adds to tables kept in the object, one slot for each
 * byte or two-byte spelling. The numbers methods then look every spelling up in a table of float
 * values and merge those that read as the same whole number. Because a block overwrites the latest
 * record of what it holds, blocks must arrive in rising record order.
 */
#include "history/spelling_tally.h"

#include <algorithm>
#include <cstddef>

namespace {

// Where the value's tally is kept: the whole number from lowest to highest, or -1.
int numberIndex(float value, int lowest, int highest) {
    // Written so that NaN fails; only whole numbers are counted.
    if (!(value >= static_cast<float>(lowest) && value <= static_cast<float>(highest))) return -1;
    // The range check has to come first, as converting a float beyond int's range is undefined.
    // With 1 to 54, a value of 7 gives index 6, while 7.5 is cut to 7, no longer matches and gives
    // -1.
    const int number = static_cast<int>(value);
    return static_cast<float>(number) == value ? number - lowest : -1;
}

std::vector<NumberTally> noNumbers(int lowest, int highest) {
    // 1 to 54 makes 54 zeroed tallies. The max keeps a reversed range from becoming a huge
    // unsigned size; numberIndex then refuses every value, so the empty vector is not indexed.
    return std::vector<NumberTally>(static_cast<std::size_t>(std::max(highest - lowest + 1, 0)));
}

template <int Length>
void tallyDaily(std::span<const char> records, std::int64_t first,
                std::array<std::array<std::int64_t, 256>, 4>& counts,
                std::array<std::int64_t, 256>& lastRecord) {
    // Integer division drops the trailing piece: 10 bytes of 3-byte records make 3 records.
    const std::size_t whole = records.size() / Length;
    // Read as unsigned, since a plain char may be negative and would index before the tables.
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    // Counted apart from the running totals, so that the bytes present in this very block are
    // known below.
    std::array<std::array<std::int64_t, 256>, Length> block{};
    for (std::size_t r = 0; r < whole; ++r)
        for (int k = 0; k < Length; ++k) ++block[k][bytes[r * Length + k]];
    std::array<bool, 256> unseen{};
    // How many distinct bytes of this block still lack their latest record; the backward search
    // stops at zero.
    int left = 0;
    for (int b = 0; b < 256; ++b) {
        for (int k = 0; k < Length; ++k) {
            counts[k][b] += block[k][b];
            unseen[b] = unseen[b] || block[k][b] != 0;
        }
        left += unseen[b];
    }
    // The latest record of each byte, looked for from the end: a few records back for every
    // byte a history repeats, and never more than one pass.
    for (std::size_t r = whole; r-- > 0 && left > 0;)
        for (int k = 0; k < Length; ++k) {
            const unsigned char b = bytes[r * Length + k];
            if (!unseen[b]) continue;
            unseen[b] = false;
            // A plain overwrite is enough because later blocks hold later records. Bytes absent
            // from this block keep their older record.
            lastRecord[b] = first + static_cast<std::int64_t>(r);
            --left;
        }
}

}  // namespace

void DailySpellingTally::add(std::span<const char> records, std::int64_t first) {
    switch (length_) {
        case 1:
            return tallyDaily<1>(records, first, counts_, lastRecord_);
        case 2:
            return tallyDaily<2>(records, first, counts_, lastRecord_);
        case 3:
            return tallyDaily<3>(records, first, counts_, lastRecord_);
        // Length 4 comes here, and so would a length outside 1 to 4.
        default:
            return tallyDaily<4>(records, first, counts_, lastRecord_);
    }
}

std::vector<NumberTally> DailySpellingTally::numbers(std::span<const float> byteValues, int lowest,
                                                     int highest) const {
    std::vector<NumberTally> numbers = noNumbers(lowest, highest);
    for (std::size_t b = 0; b < 256; ++b) {
        const int i = numberIndex(byteValues[b], lowest, highest);
        if (i < 0) continue;
        NumberTally& number = numbers[static_cast<std::size_t>(i)];
        for (int k = 0; k < length_; ++k) {
            number.hits += counts_[k][b];
            number.byPosition[k] += counts_[k][b];
        }
        // Bytes are visited in order of their value, not of their age, so merging two spellings of
        // a number needs the maximum.
        number.lastRecord = std::max(number.lastRecord, lastRecord_[b]);
    }
    return numbers;
}

// One slot for each of the 65536 two-byte spellings, so an index made of two bytes is within
// bounds. The record length must not be zero, as add divides by it.
PairSpellingTally::PairSpellingTally(int recordLength)
    : length_(recordLength), spellings_(std::size_t{1} << 16) {}

void PairSpellingTally::add(std::span<const char> records, std::int64_t first) {
    const auto length = static_cast<std::size_t>(length_);
    const std::size_t whole = records.size() / length;
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    Tallied* const spellings = spellings_.data();
    for (std::size_t r = 0; r < whole; ++r) {
        const std::int64_t record = first + static_cast<std::int64_t>(r);
        for (std::size_t f = 0; f + 1 < length; f += 2) {
            // The first byte is the low one: "12" is 49 and 50, so its slot is 49 + 50 * 256 =
            // 12849.
            Tallied& t = spellings[bytes[r * length + f] | bytes[r * length + f + 1] << 8];
            ++t.hits;
            t.lastRecord = record;
        }
    }
}

std::vector<NumberTally> PairSpellingTally::numbers(std::span<const float> pairValues, int lowest,
                                                    int highest) const {
    std::vector<NumberTally> numbers = noNumbers(lowest, highest);
    for (std::size_t s = 0; s < spellings_.size(); ++s) {
        // Spellings that did not occur would add nothing, so their values are not looked up.
        if (spellings_[s].hits == 0) continue;
        const int i = numberIndex(pairValues[s], lowest, highest);
        if (i < 0) continue;
        NumberTally& number = numbers[static_cast<std::size_t>(i)];
        number.hits += spellings_[s].hits;
        number.lastRecord = std::max(number.lastRecord, spellings_[s].lastRecord);
    }
    return numbers;
}
