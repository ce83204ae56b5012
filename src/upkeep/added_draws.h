#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "history/packed_dates.h"

// Takes each piece of a file's new content in order; false when it could not be written.
using PieceSink = std::function<bool(std::string_view piece)>;

// The draws a change adds, spelled out only as the change writes them, a piece at a time, so
// that the largest import never lies in memory as records and dates at once. Pieces may be of
// any size and need not end on a record's edge. Made as it is, it adds nothing: that is a
// change that removes draws.
struct AddedDraws {
    std::size_t draws = 0;
    bool anyDated = false;  // without any known date the dates file gains no record for them
    // Every added record, one after another, in pieces to the sink; false as soon as the sink
    // is, with errno as the failing write left it.
    std::function<bool(const PieceSink&)> writeRecords = [](const PieceSink&) { return true; };
    // Every added draw's dates file record likewise, a blank one for a draw without a date;
    // asked for only when anyDated.
    std::function<bool(const PieceSink&)> writeDates = [](const PieceSink&) { return true; };
};

// Draws already held whole: a draw typed by hand, the records of a smaller import. records
// holds whole records of recordLength bytes; dates the date of each, or of none.
AddedDraws heldDraws(std::string records, PackedDates dates, int recordLength);
