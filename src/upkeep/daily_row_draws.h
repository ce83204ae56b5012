#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "history/csv_fields.h"
#include "history/packed_dates.h"
#include "upkeep/chunked_keys.h"

// One daily game's draws from the rows of the state's CSV, each row's midday and evening draw
// held together in one eight-byte key with the row's day, so that the largest file stays small
// in memory and is put in order by day alone; the records and their dates are spelled out only
// once the rows are in order.
class DailyRowDraws {
public:
    // A column with no draw in it.
    static constexpr int kNoDraw = -1;

    // For Daily 3 with 3 digits, for Daily 4 with 4.
    explicit DailyRowDraws(int digits) : digits_(digits) {}
    // The value of a field as a draw: kNoDraw when it is blank, nullopt when it is no draw. The
    // state's file drops leading zeros, so "7" in a Daily 3 column is the draw 007.
    std::optional<int> drawIn(std::string_view field) const {
        field = trimBlanks(field);
        if (field.empty()) return kNoDraw;
        if (field.size() > static_cast<std::size_t>(digits_)) return std::nullopt;
        int value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    }
    // A row's draws, each a value or kNoDraw, of the day PackedDates gives a date's midday draw
    // (0 for a date that is not real).
    void add(std::uint32_t middayDate, int midday, int evening);
    // The draws as history records, one after another, by day, then midday before evening, rows
    // of one day keeping the order they came in; with each draw's date. Empties the draws.
    void take(std::string& records, PackedDates& dates);

private:
    int digits_;
    ChunkedKeys keys_;  // the day's date bits, then the midday draw, then the evening draw
    std::size_t draws_ = 0;
};
