/*
 * Turns draw dates into 24-bit numbers and back, and keeps them in a string, three bytes each,
 * lowest byte first. Zero stands for no date. Until a nonzero number is pushed only size_ grows,
 * and the string stays empty.
 */
#include "history/packed_dates.h"

#include "history/date_record.h"
#include "history/draw_calendar.h"

std::uint32_t PackedDates::pack(const DrawDate& date) {
    // The year 9999 still fits: (9999 * 13 + 12) * 32 + 31 is below 2^22.
    return realDrawDate(date) ? packReal(date.year, date.month, date.day, date.time) : 0;
}

DrawDate PackedDates::unpack(std::uint32_t bits) {
    if (bits == 0) return {};
    // Undoes packReal: 2024-06-13 gives (2024 * 13 + 6) * 32 + 13 = 842189, whose remainder by 32
    // is 13, and 842189 / 32 = 26318 is 2024 * 13 + 6.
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
    // Appending before counting keeps size_ and the bytes in step if the string throws bad_alloc.
    bytes_.append(bytes, kBytes);
    ++size_;
}

void PackedDates::reserve(std::size_t dates) {
    reserved_ = dates;
    if (!bytes_.empty()) bytes_.reserve(dates * kBytes);
}

std::uint32_t PackedDates::bitsAt(std::size_t i) const {
    if (bytes_.empty()) return 0;
    // Without the unsigned char cast, a byte of 0x80 or more could sign-extend and overwrite the
    // higher bytes.
    const auto byte = [&](std::size_t b) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[i * kBytes + b]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16;
}

DrawDate PackedDates::at(std::size_t i) const { return unpack(bitsAt(i)); }

void PackedDates::records(std::size_t first, std::size_t count, std::string& out) const {
    out.assign(count * kDateRecordLength, ' ');
    if (bytes_.empty()) return;
    // Spelled out in place: this runs for every date of the largest import.
    char* at = out.data();
    for (std::size_t i = first; i < first + count; ++i, at += kDateRecordLength)
        spellRecord(bitsAt(i), at);
}
