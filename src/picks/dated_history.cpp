/*
 * Reads a game's history file and its dates file side by side, block by block, into a DatedDraws
 * that is sorted before it is returned. For a page of picks it finds the earliest pick of each
 * game and reads only the games whose draws do not yet reach back that far.
 */
#include "picks/dated_history.h"

#include <string_view>
#include <tuple>
#include <vector>

#include "history/draw_dates_file.h"
#include "history/history_file.h"

bool earlierDay(const PickedAt& a, const PickedAt& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

DatedDraws readDatedDraws(FileSteps& files, HistoryGame game, float count, std::int64_t first,
                          const PickedAt& keptFrom, const std::function<bool()>& shouldStop) {
    DatedDraws draws(game);
    draws.keepFrom(keptFrom);
    HistoryFile history(files, game);
    history.open(count);
    DrawDatesFile dates(files, game);
    dates.open(history.draws());
    const auto length = static_cast<std::size_t>(history.records().recordLength());
    // Room is set aside only when the whole history is kept; with a later start most of it could
    // stay empty.
    if (first <= history.draws() && keptFrom.year == 0)
        draws.reserve(static_cast<std::size_t>(history.draws() - first + 1));
    std::vector<DrawDate> blockDates;
    for (std::int64_t r = std::max<std::int64_t>(first, 1);
         r <= history.draws() && !shouldStop();) {
        const std::span<const char> bytes = history.recordBytes(r);
        if (bytes.empty()) break;
        const std::size_t records = bytes.size() / length;
        // Resets the dates to the default, so that none from the block before can stay on a record
        // of this one.
        blockDates.assign(records, DrawDate{});
        dates.dates(r, blockDates);
        for (std::size_t i = 0; i < records; ++i)
            draws.add(blockDates[i], std::string_view(bytes.data() + i * length, length));
        // Moves on by the records the block really held, since recordBytes decides how many come
        // at once.
        r += static_cast<std::int64_t>(records);
    }
    draws.finish();
    return draws;
}

void readDatedDrawsFor(DatedHistories& histories, FileSteps& files, const DrawCounts& counts,
                       std::span<const Pick> picks, const std::function<bool()>& shouldStop) {
    for (HistoryGame game : kHistoryGames) {
        const PickedAt* earliest = nullptr;
        for (const Pick& pick : picks)
            if (pick.game == game && (!earliest || earlierDay(pick.picked, *earliest)))
                earliest = &pick.picked;
        const auto g = static_cast<std::size_t>(game);
        // A game nobody picked is not read. One already read is read again only when this pick's
        // day lies before the first day kept, and then the new draws replace the old ones whole.
        if (!earliest || (histories.read[g] && histories.of(game).keepsAfter(*earliest))) continue;
        histories.of(game) =
            readDatedDraws(files, game, drawCount(counts, game), 1, *earliest, shouldStop);
        histories.read[g] = true;
    }
}
