#include "history/packed_dates.h"

#include "history/date_record.h"
#include "history/draw_calendar.h"

namespace {

// A date as 22 bits of day, month and year, then 2 of time; 0 for one not known. The year
// 9999 still fits: (9999 * 13 + 12) * 32 + 31 is below 2^22.
std::uint32_t packed(const DrawDate& date) {
    if (!realDrawDate(date)) return 0;
    const std::uint32_t day =
        static_cast<std::uint32_t>((date.year * 13 + date.month) * 32 + date.day);
    const std::uint32_t time = date.time == 'M' ? 1 : date.time == 'E' ? 2 : 0;
    return day << 2 | time;
}

DrawDate unpacked(std::uint32_t bits) {
    if (bits == 0) return {};
    const int day = static_cast<int>(bits >> 2);
    constexpr char kTimes[] = {' ', 'M', 'E', ' '};
    return {day / 32 / 13, day / 32 % 13, day % 32, kTimes[bits & 3]};
}

}  // namespace

void PackedDates::push_back(const DrawDate& date) {
    const std::uint32_t bits = packed(date);
    known_ = known_ || bits != 0;
    const char bytes[kBytes] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
                                static_cast<char>(bits >> 16 & 0xFF)};
    bytes_.append(bytes, kBytes);
}

DrawDate PackedDates::at(std::size_t i) const {
    const auto byte = [&](std::size_t b) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[i * kBytes + b]));
    };
    return unpacked(byte(0) | byte(1) << 8 | byte(2) << 16);
}

void PackedDates::records(std::size_t first, std::size_t count, std::string& out) const {
    out.clear();
    for (std::size_t i = first; i < first + count; ++i) out += dateRecord(at(i));
}
