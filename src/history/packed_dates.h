#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "history/draw_date.h"

// The dates of many draws held in three bytes each, so that the dates of the largest import
// cost less memory than its records; written out as dates file records a block at a time.
// While no date is known nothing is held but their number.
class PackedDates {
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
    void pushFirstOrGrow(std::uint32_t bits);
    std::size_t size_ = 0;
    std::size_t reserved_ = 0;
    std::string bytes_;  // empty until a date is known, then kBytes a date
};
