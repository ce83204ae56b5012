/*
 * Counts how often a combination matches the draw history without parsing each record. The
 * constructors turn the wanted numbers and the values from spellingValues into lookup tables, and
 * add then only indexes these by the raw bytes of a record. Blocks must come in rising record
 * order, because count overwrites lastRecord with the newest match.
 */
#include "statistics/combination_check.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "history/field_value.h"

namespace {

// How often each digit occurs, three bits a digit: equal exactly for the same digits in any
// order, since a draw holds no digit more than four times.
constexpr std::uint64_t kNoDigit = std::uint64_t{1} << 40;
// Digits 1, 1, 2 give 8 + 8 + 64 = 80 in whatever order. kNoDigit lies above the 30 bits the ten
// digits take, so a record with such a field never equals a sum of digits 0 to 9.
std::uint64_t countOf(int digit) { return digit < 0 ? kNoDigit : std::uint64_t{1} << (3 * digit); }

void count(Occurrences& occurrences, std::int64_t record) {
    ++occurrences.draws;
    occurrences.lastRecord = record;
}

template <int Length>
void checkDaily(std::span<const char> records, std::int64_t first,
                const std::array<std::array<bool, 256>, 4>& inPlace,
                const std::array<std::uint64_t, 256>& countOfByte, std::uint64_t digitCounts,
                Occurrences& straight, Occurrences& boxed) {
    // The bytes index the tables, so they must be unsigned: a plain char of 128 or more can be
    // negative.
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    const std::size_t whole = records.size() / Length;
    for (std::size_t r = 0; r < whole; ++r) {
        const unsigned char* record = bytes + r * Length;
        bool inOrder = true;
        std::uint64_t counts = 0;
        // The loop runs on after a misplaced digit, since the boxed test needs the counts of all
        // fields.
        for (int k = 0; k < Length; ++k) {
            inOrder = inOrder && inPlace[k][record[k]];
            counts += countOfByte[record[k]];
        }
        if (inOrder) count(straight, first + static_cast<std::int64_t>(r));
        if (counts == digitCounts) count(boxed, first + static_cast<std::int64_t>(r));
    }
}

}  // namespace

DailyCheck::DailyCheck(HistoryGame game, std::span<const int> digits)
    : recordLength_(gameRecords(game).recordLength()),
      fits_(gameRecords(game).fieldWidth == 1 &&
            digits.size() == static_cast<std::size_t>(gameRecords(game).fields) &&
            digits.size() <= std::tuple_size_v<decltype(inPlace_)>) {
    const std::vector<float>& values = spellingValues(1);
    for (std::size_t b = 0; b < countOfByte_.size(); ++b) {
        const int digit = wholeIn(values[b], 9);
        countOfByte_[b] = countOf(digit);
        // fits_ keeps k inside the four rows of inPlace_; without it a longer list of digits would
        // write past the array.
        for (std::size_t k = 0; fits_ && k < digits.size(); ++k)
            inPlace_[k][b] = digit == digits[k];
    }
    for (const int digit : digits) digitCounts_ += countOf(digit);
}

void DailyCheck::add(std::span<const char> records, std::int64_t first) {
    // The number of the block's last record: 24 bytes of three-byte records from record 1 give 0 +
    // 8 = 8. It is set before the fits_ test, so draws() counts even when the digits cannot match.
    draws_ =
        std::max(draws_, first - 1 + static_cast<std::int64_t>(records.size()) / recordLength_);
    if (!fits_) return;
    const auto check = [&](auto length) {
        checkDaily<decltype(length)::value>(records, first, inPlace_, countOfByte_, digitCounts_,
                                            straight_, boxed_);
    };
    switch (recordLength_) {
        case 1:
            return check(std::integral_constant<int, 1>{});
        case 2:
            return check(std::integral_constant<int, 2>{});
        case 3:
            return check(std::integral_constant<int, 3>{});
        default:
            return check(std::integral_constant<int, 4>{});
    }
}

LottoCheck::LottoCheck(HistoryGame game, std::span<const int> numbers)
    : recordLength_(gameRecords(game).recordLength()) {
    std::uint64_t wanted = 0;
    // Numbers outside 1 to 63 get no bit, as a shift by 64 or more is undefined; a number given
    // twice sets one bit.
    for (int n : numbers)
        if (n > 0 && n < 64) wanted |= std::uint64_t{1} << n;
    const std::vector<float>& values = spellingValues(2);
    wantedIn_.resize(values.size());
    for (std::size_t s = 0; s < values.size(); ++s) {
        const int n = wholeIn(values[s], 63);
        if (n > 0) wantedIn_[s] = wanted & std::uint64_t{1} << n;
    }
}

void LottoCheck::add(std::span<const char> records, std::int64_t first) {
    const auto length = static_cast<std::size_t>(recordLength_);
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    const std::size_t whole = records.size() / length;
    const std::uint64_t* const wantedIn = wantedIn_.data();
    for (std::size_t r = 0; r < whole; ++r) {
        const unsigned char* record = bytes + r * length;
        std::uint64_t held = 0;
        // The first byte is the low half of the index: "03" is 0x30 | 0x33 << 8 = 0x3330. The OR
        // keeps a number that the record names twice from counting twice.
        for (std::size_t f = 0; f + 1 < length; f += 2)
            held |= wantedIn[record[f] | record[f + 1] << 8];
        // Each record goes into exactly one slot, those without a match into slot 0. Six fields
        // set six bits at most, so seven slots suffice.
        count(matched_[static_cast<std::size_t>(std::popcount(held))],
              first + static_cast<std::int64_t>(r));
    }
    draws_ = std::max(draws_, first - 1 + static_cast<std::int64_t>(whole));
}

int LottoCheck::bestMatch() const {
    for (int n = 6; n > 0; --n)
        if (matched_[static_cast<std::size_t>(n)].draws > 0) return n;
    return 0;
}
