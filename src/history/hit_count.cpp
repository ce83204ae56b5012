#include "history/hit_count.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "history/field_value.h"
#include "history/history_file.h"
#include "history/lane_count.h"

HitCount countHits(HistoryFile& file, float value, const std::function<bool()>& shouldStop) {
    // The count treats every field of a record alike, and the records lie back to back, so the
    // draws are one run of fields, block after block.
    const LanePath path = fastestLanePath();
    const bool pairs = file.records().fieldWidth == 2;
    const std::vector<float>& pairValues = spellingValues(2);
    const std::vector<float>& byteValues = spellingValues(1);
    // A one-byte field's spellings of a value always lie in one run, or are every byte but one
    // run; the table is read byte by byte only should that ever not hold.
    const std::optional<ByteRun> run = pairs ? std::nullopt : spellingRun(value, byteValues);
    const auto countBytes = [&](std::span<const char> fields) -> std::int64_t {
        if (run) return countRunByPosition(fields, 1, *run, path)[0];
        std::int64_t hits = 0;
        for (const char c : fields) hits += byteValues[static_cast<unsigned char>(c)] == value;
        return hits;
    };
    HitCount count;
    const bool whole = readBlocks(
        file,
        [&](std::int64_t, std::span<const char> bytes) {
            count.hits +=
                pairs ? countPairFields(bytes, value, pairValues, path) : countBytes(bytes);
        },
        shouldStop);
    if (!whole) return {};
    count.draws = file.draws();
    return count;
}

float hitsPerHundred(std::int64_t hits, std::int64_t draws) {
    if (hits <= 0 || draws <= 0) return 0;
    return static_cast<float>(static_cast<double>(hits) * 100.0 / static_cast<double>(draws));
}
