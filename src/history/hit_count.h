#pragma once

#include <cstdint>
#include <functional>

class HistoryFile;

struct HitCount {
    std::int64_t draws = 0;
    std::int64_t hits = 0;
};

// The fields of the open history's draw records that equal the value. shouldStop is asked between
// blocks of records, so that the player keeps control however long the history; a count it stops,
// like a history that cannot be read to its end, counts as no history at all.
HitCount countHits(HistoryFile& file, float value, const std::function<bool()>& shouldStop);

// Hits per hundred draws, as the analysis shows and keeps them and the frequency report lists
// them; none for no hits or no draws.
float hitsPerHundred(std::int64_t hits, std::int64_t draws);
