#pragma once

#include <cstdint>
#include <functional>

class HistoryFile;

struct HitCount {
    std::int64_t draws = 0;
    std::int64_t hits = 0;
};

// The fields of the open history's draw records that equal the value. betweenBlocks runs before
// each block of records is read, so that the player keeps control however long the history; it
// may end the program. A history that cannot be read to its end counts as no history at all.
HitCount countHits(HistoryFile& file, float value, const std::function<void()>& betweenBlocks);
