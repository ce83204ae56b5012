#include "upkeep/daily_row_draws.h"

#include <array>

namespace {

// A key: 22 bits of day above two draws of 14 bits, the midday one first.
constexpr int kDrawBits = 14;
constexpr int kDayShift = 2 * kDrawBits;
constexpr std::uint64_t kDrawMask = (std::uint64_t{1} << kDrawBits) - 1;
constexpr std::uint64_t kNoDrawBits = kDrawMask;  // above any draw of four digits
constexpr std::uint32_t kMidday = 1, kEvening = 2;

constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int i = 0; i < 100; ++i) {
        digits[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        digits[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

std::uint64_t drawBits(int draw) {
    return draw == DailyRowDraws::kNoDraw ? kNoDrawBits : static_cast<std::uint64_t>(draw);
}

}  // namespace

void DailyRowDraws::add(std::uint32_t middayDate, int midday, int evening) {
    if (midday == kNoDraw && evening == kNoDraw) return;
    draws_ += (midday != kNoDraw) + (evening != kNoDraw);
    keys_.push_back(std::uint64_t{middayDate >> 2} << kDayShift | drawBits(midday) << kDrawBits |
                    drawBits(evening));
}

void DailyRowDraws::take(std::string& records, PackedDates& dates) {
    // The state's file, newest first, is put in order in one pass.
    keys_.sortStablyAbove(kDayShift);
    const auto length = static_cast<std::size_t>(digits_);
    records.assign(draws_ * length, '0');
    dates.reserve(draws_);
    char* out = records.data();
    const auto put = [&](std::uint64_t key, int shift, std::uint32_t time) {
        const auto draw = static_cast<std::size_t>(key >> shift & kDrawMask);
        if (draw == kNoDrawBits) return;
        const std::uint32_t day = static_cast<std::uint32_t>(key >> kDayShift);
        dates.pushPacked(day == 0 ? 0 : day << 2 | time);
        const char* low = &kTwoDigits[2 * (draw % 100)];
        const char* high = &kTwoDigits[2 * (draw / 100)];
        if (length == 4) *out++ = high[0];
        *out++ = high[1];
        *out++ = low[0];
        *out++ = low[1];
    };
    keys_.drainRuns(kDayShift, [&](std::size_t first, std::size_t end, const auto& key) {
        const bool undated = key(first) >> kDayShift == 0;
        // A date without a real day holds its draws in the order they came; a day on several
        // rows gives its midday draws first.
        if (end - first == 1 || undated) {
            for (std::size_t i = first; i < end; ++i) {
                put(key(i), kDrawBits, kMidday);
                put(key(i), 0, kEvening);
            }
            return;
        }
        for (std::size_t i = first; i < end; ++i) put(key(i), kDrawBits, kMidday);
        for (std::size_t i = first; i < end; ++i) put(key(i), 0, kEvening);
    });
    draws_ = 0;
}
