#pragma once

#include <cstdint>
#include <span>

#include "history/history_file.h"

// Records between two looks at the keyboard: a few milliseconds of reading, so F10 answers at
// once however long the history is.
inline constexpr std::int64_t kDrawsPerLook = std::int64_t{1} << 16;

// Hands the field values of every draw record of the open history to onDraw, oldest first,
// and calls betweenBlocks after each block of records. False when the history could not be
// read to its end: then, as for the analysis, it is no history at all.
template <typename OnDraw, typename BetweenBlocks>
bool readDraws(HistoryFile& file, OnDraw&& onDraw, BetweenBlocks&& betweenBlocks) {
    const std::int64_t draws = file.draws();
    for (std::int64_t first = 1; first <= draws; first += kDrawsPerLook) {
        const std::int64_t last =
            first + kDrawsPerLook - 1 < draws ? first + kDrawsPerLook - 1 : draws;
        for (std::int64_t r = first; r <= last; ++r) {
            const std::span<const float> fields = file.fieldValues(r);
            if (fields.empty()) return false;
            onDraw(fields);
        }
        betweenBlocks();
    }
    return true;
}
