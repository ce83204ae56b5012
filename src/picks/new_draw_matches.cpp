#include "picks/new_draw_matches.h"

#include <array>
#include <optional>

#include "history/history_file.h"
#include "picks/dated_history.h"
#include "picks/pick_book_reader.h"
#include "picks/pick_check.h"

std::int64_t picksMatchingNewDraws(FileSteps& files, const DrawCounts& before,
                                   const DrawCounts& after) {
    DatedHistories histories;
    std::array<std::optional<DrawDate>, 4> earliestNew;
    bool any = false;
    for (HistoryGame game : kHistoryGames) {
        const std::int64_t old = drawRecordCount(drawCount(before, game), INT64_MAX);
        if (drawRecordCount(drawCount(after, game), INT64_MAX) <= old) continue;
        const DatedDraws added = readDatedDraws(files, game, drawCount(after, game), old + 1);
        if (added.size() == 0) continue;
        earliestNew[static_cast<std::size_t>(game)] = added.date(0);
        histories.of(game) = readDatedDraws(files, game, drawCount(after, game));
        any = true;
    }
    if (!any) return 0;
    std::int64_t matched = 0;
    PickBookReader book(files);
    if (book.open() != 0) return 0;
    book.forEach([&](const PickEntry& entry) {
        if (!entry.pick) return;
        const auto& earliest = earliestNew[static_cast<std::size_t>(entry.pick->game)];
        if (!earliest) return;
        const PickResult result = checkPlayedFor(histories.of(entry.pick->game), *entry.pick);
        if (result.status == PickStatus::checked &&
            matchedSomething(entry.pick->game, result.playedFor.score) &&
            !heldBefore(result.playedFor.date, *earliest))
            ++matched;
    });
    return matched;
}
