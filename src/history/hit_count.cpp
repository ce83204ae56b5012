#include "history/hit_count.h"

#include "history/history_file.h"

HitCount countHits(HistoryFile& file, float value) {
    HitCount count;
    for (std::int64_t r = 1; r <= file.draws(); ++r)
        for (const float field : file.fieldValues(r)) count.hits += field == value;
    count.draws = file.draws();
    if (count.draws == 0) count.hits = 0;
    return count;
}
