#include "statistics/combination_check.h"

#include <bit>

#include "history/field_value.h"

namespace {

// How often each digit occurs, three bits a digit: equal exactly for the same digits in any
// order, since a draw holds no digit more than four times.
constexpr std::uint64_t kNoDigit = std::uint64_t{1} << 40;
std::uint64_t countOf(int digit) { return digit < 0 ? kNoDigit : std::uint64_t{1} << (3 * digit); }

void count(Occurrences& occurrences, std::int64_t record) {
    ++occurrences.draws;
    occurrences.lastRecord = record;
}

}  // namespace

DailyCheck::DailyCheck(std::span<const int> digits) : digits_(digits.begin(), digits.end()) {
    digitCounts_ = 0;
    for (int digit : digits_) digitCounts_ += countOf(digit);
}

void DailyCheck::add(std::span<const float> fields) {
    ++draws_;
    if (fields.size() != digits_.size()) return;
    bool inOrder = true;
    std::uint64_t counts = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int digit = wholeIn(fields[i], 9);
        inOrder = inOrder && digit == digits_[i];
        counts += countOf(digit);
    }
    if (inOrder) count(straight_, draws_);
    if (counts == digitCounts_) count(boxed_, draws_);
}

LottoCheck::LottoCheck(std::span<const int> numbers) {
    for (int n : numbers)
        if (n > 0 && n < 64) wanted_ |= std::uint64_t{1} << n;
}

void LottoCheck::add(std::span<const float> fields) {
    ++draws_;
    std::uint64_t held = 0;
    for (float field : fields) {
        const int n = wholeIn(field, 63);
        if (n > 0) held |= std::uint64_t{1} << n;
    }
    count(matched_[static_cast<std::size_t>(std::popcount(held & wanted_))], draws_);
}

int LottoCheck::bestMatch() const {
    for (int n = 6; n > 0; --n)
        if (matched_[static_cast<std::size_t>(n)].draws > 0) return n;
    return 0;
}
