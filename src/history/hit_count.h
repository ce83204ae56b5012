#pragma once

#include <cstdint>

class HistoryFile;

struct HitCount {
    std::int64_t draws = 0;
    std::int64_t hits = 0;
};

// The fields of the open history's draw records that equal the value. A history that cannot be
// read to its end counts as no history at all.
HitCount countHits(HistoryFile& file, float value);
