#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "history/date_record.h"
#include "history/draw_date.h"

// The dates of many draws held in three bytes each, so that the dates of the largest import
// cost less memory than its records; written out as dates file records a block at a time.
// While no date is known nothing is held but their number.
class PackedDates {
    // "00" to "99", so that a date is spelled out in four pairs of digits.
    static constexpr std::array<char, 200> kDigitPairs = [] {
        std::array<char, 200> pairs{};
        for (std::size_t n = 0; n < 100; ++n) {
            pairs[2 * n] = static_cast<char>('0' + n / 10);
            pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
        }
        return pairs;
    }();

public:
    // A date in 24 bits that sort as the draws were held: 22 of year, month and day, then 2 of
    // time (a blank, midday, evening). 0 for a date that is not known or not real.
    static std::uint32_t pack(const DrawDate& date);
    // The same for a date already known to be real.
    static std::uint32_t packReal(int year, int month, int day, char time) {
        const auto days = static_cast<std::uint32_t>((year * 13 + month) * 32 + day);
        return days << 2 | (time == 'M' ? 1u : time == 'E' ? 2u : 0u);
    }
    static DrawDate unpack(std::uint32_t bits);
    // The dates file record of the date these bits hold, nine bytes at out: blanks for none.
    // Inline: it runs for every date of the largest import.
    static void spellRecord(std::uint32_t bits, char* out) {
        const std::uint32_t day = bits >> 2, year = day / (13 * 32);
        if (year == 0 || year > 9999) {  // none that pack() makes
            std::memset(out, ' ', static_cast<std::size_t>(kDateRecordLength));
            return;
        }
        const auto pair = [&](int at, std::uint32_t n) {
            std::memcpy(out + at, &kDigitPairs[2 * n], 2);
        };
        pair(0, year / 100);
        pair(2, year % 100);
        pair(4, day / 32 % 13);
        pair(6, day % 32);
        out[8] = " ME "[bits & 3];
    }

    // Throw bad_alloc when the system has no memory left, as a string would.
    void push_back(const DrawDate& date) { pushPacked(pack(date)); }
    void pushPacked(std::uint32_t bits) {
        if (bytes_.empty() || bytes_.size() + kBytes > bytes_.capacity())
            return pushFirstOrGrow(bits);
        const char bytes[kBytes] = {static_cast<char>(bits & 0xFF),
                                    static_cast<char>(bits >> 8 & 0xFF),
                                    static_cast<char>(bits >> 16 & 0xFF)};
        bytes_.append(bytes, kBytes);
        ++size_;
    }
    void reserve(std::size_t dates);

    std::size_t size() const { return size_; }
    // Whether any date is known.
    bool anyKnown() const { return !bytes_.empty(); }
    DrawDate at(std::size_t i) const;
    // The dates file records of dates first to first + count - 1, one after another, in place of
    // what out held.
    void records(std::size_t first, std::size_t count, std::string& out) const;

private:
    static constexpr std::size_t kBytes = 3;
    std::uint32_t bitsAt(std::size_t i) const;
    void pushFirstOrGrow(std::uint32_t bits);
    std::size_t size_ = 0;
    std::size_t reserved_ = 0;
    std::string bytes_;  // empty until a date is known, then kBytes a date
};
