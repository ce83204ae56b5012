#include "picks/dated_history.h"

#include <string_view>
#include <vector>

#include "history/draw_dates_file.h"
#include "history/history_file.h"

DatedDraws readDatedDraws(FileSteps& files, HistoryGame game, float count, std::int64_t first) {
    DatedDraws draws(game);
    HistoryFile history(files, game);
    history.open(count);
    DrawDatesFile dates(files, game);
    dates.open(history.draws());
    const auto length = static_cast<std::size_t>(history.records().recordLength());
    if (first <= history.draws())
        draws.reserve(static_cast<std::size_t>(history.draws() - first + 1));
    std::vector<DrawDate> blockDates;
    for (std::int64_t r = std::max<std::int64_t>(first, 1); r <= history.draws();) {
        const std::span<const char> bytes = history.recordBytes(r);
        if (bytes.empty()) break;
        const std::size_t records = bytes.size() / length;
        blockDates.assign(records, DrawDate{});
        dates.dates(r, blockDates);
        for (std::size_t i = 0; i < records; ++i)
            draws.add(blockDates[i], std::string_view(bytes.data() + i * length, length));
        r += static_cast<std::int64_t>(records);
    }
    draws.finish();
    return draws;
}
