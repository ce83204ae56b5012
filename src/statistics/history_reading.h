#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "history/history_file.h"

// Hands the field values of every draw record of the open history to onDraw, oldest first,
// asking shouldStop between blocks of records. False when it stopped or the history could not
// be read to its end: then, as for the analysis, it is no history at all.
template <typename OnDraw>
bool readDraws(HistoryFile& file, OnDraw&& onDraw, const std::function<bool()>& shouldStop) {
    return readBlocks(
        file,
        [&](std::int64_t first, std::span<const char> bytes) {
            const auto records =
                static_cast<std::int64_t>(bytes.size()) / file.records().recordLength();
            for (std::int64_t r = first; r < first + records; ++r) onDraw(file.fieldValues(r));
        },
        shouldStop);
}
