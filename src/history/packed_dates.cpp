#include "history/packed_dates.h"

#include <array>

#include "history/date_record.h"
#include "history/draw_calendar.h"

std::uint32_t PackedDates::pack(const DrawDate& date) {
    // The year 9999 still fits: (9999 * 13 + 12) * 32 + 31 is below 2^22.
    return realDrawDate(date) ? packReal(date.year, date.month, date.day, date.time) : 0;
}

DrawDate PackedDates::unpack(std::uint32_t bits) {
    if (bits == 0) return {};
    const int day = static_cast<int>(bits >> 2);
    constexpr char kTimes[] = {' ', 'M', 'E', ' '};
    return {day / 32 / 13, day / 32 % 13, day % 32, kTimes[bits & 3]};
}

void PackedDates::pushFirstOrGrow(std::uint32_t bits) {
    if (bits == 0 && bytes_.empty()) {
        ++size_;
        return;
    }
    if (bytes_.empty()) {
        bytes_.reserve(std::max(reserved_, size_ + 1) * kBytes);
        bytes_.assign(size_ * kBytes, '\0');  // the dates before, none known
    }
    const char bytes[kBytes] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
                                static_cast<char>(bits >> 16 & 0xFF)};
    bytes_.append(bytes, kBytes);
    ++size_;
}

void PackedDates::reserve(std::size_t dates) {
    reserved_ = dates;
    if (!bytes_.empty()) bytes_.reserve(dates * kBytes);
}

DrawDate PackedDates::at(std::size_t i) const {
    if (bytes_.empty()) return {};
    const auto byte = [&](std::size_t b) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[i * kBytes + b]));
    };
    return unpack(byte(0) | byte(1) << 8 | byte(2) << 16);
}

namespace {

// "00" to "99", so that a date is spelled out in four pairs of digits.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

void putPair(char* at, int n) {
    at[0] = kDigitPairs[2 * n];
    at[1] = kDigitPairs[2 * n + 1];
}

}  // namespace

void PackedDates::records(std::size_t first, std::size_t count, std::string& out) const {
    out.assign(count * kDateRecordLength, ' ');
    if (bytes_.empty()) return;
    // Spelled out in place: this runs for every date of the largest import.
    char* at = out.data();
    for (std::size_t i = first; i < first + count; ++i, at += kDateRecordLength) {
        const DrawDate date = this->at(i);
        if (!date.known() || date.year > 9999) continue;  // none that pack() makes
        putPair(at, date.year / 100);
        putPair(at + 2, date.year % 100);
        putPair(at + 4, date.month);
        putPair(at + 6, date.day);
        at[8] = date.time;
    }
}
