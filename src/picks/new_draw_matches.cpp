/*
 * Counts the kept picks that won in a draw added between two sets of counts. It goes through the
 * pick book twice: first for the earliest pick of each game, then, once the draws are loaded, to
 * check the picks one by one. Between the passes it reads a game's history only if it was picked,
 * gained records and has a real date among them. It returns 0 as early as it can, before the book
 * is opened when no game gained a draw.
 */
#include "picks/new_draw_matches.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "history/draw_calendar.h"
#include "history/draw_dates_file.h"
#include "history/history_file.h"
#include "picks/dated_history.h"
#include "picks/pick_book_reader.h"
#include "picks/pick_check.h"

namespace {

// When the first of records first..count of the game's history was held, of those with a real
// date: read a block at a time, so that an import of millions of draws is never held whole.
std::optional<DrawDate> earliestHeld(FileSteps& files, HistoryGame game, std::int64_t first,
                                     std::int64_t count) {
    DrawDatesFile dates(files, game);
    dates.open(count);
    std::optional<DrawDate> earliest;
    std::vector<DrawDate> block(4096);
    for (std::int64_t r = first; r <= count; r += static_cast<std::int64_t>(block.size())) {
        // The last block is cut to what is left: for records 1 to 10000 the blocks hold 4096, 4096
        // and 1808.
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(count - r + 1, static_cast<std::int64_t>(block.size())));
        dates.dates(r, std::span(block).first(n));
        // All the new records are looked at, since they need not stand in the order they were
        // held.
        for (std::size_t i = 0; i < n; ++i)
            if (realDrawDate(block[i]) && (!earliest || heldBefore(block[i], *earliest)))
                earliest = block[i];
    }
    return earliest;
}

}  // namespace

std::int64_t picksMatchingNewDraws(FileSteps& files, const DrawCounts& before,
                                   const DrawCounts& after) {
    std::array<std::int64_t, 4> oldRecords{};
    bool gained = false;
    for (HistoryGame game : kHistoryGames) {
        const auto g = static_cast<std::size_t>(game);
        // INT64_MAX stands for the file's size here, so the counts alone decide and no file is
        // touched.
        oldRecords[g] = drawRecordCount(drawCount(before, game), INT64_MAX);
        gained = gained || drawRecordCount(drawCount(after, game), INT64_MAX) > oldRecords[g];
    }
    if (!gained) return 0;
    PickBookReader book(files);
    // A book that does not open counts as one without winners; the error is not passed on.
    if (book.open() != 0) return 0;
    // Only the games picked are read, and their draws only from the day of the earliest pick.
    std::array<std::optional<PickedAt>, 4> earliestPick;
    book.forEach([&](const PickEntry& entry) {
        if (!entry.pick) return;
        auto& earliest = earliestPick[static_cast<std::size_t>(entry.pick->game)];
        if (!earliest || earlierDay(entry.pick->picked, *earliest)) earliest = entry.pick->picked;
    });
    DatedHistories histories;
    std::array<std::optional<DrawDate>, 4> earliestNew;
    bool any = false;
    for (HistoryGame game : kHistoryGames) {
        const auto g = static_cast<std::size_t>(game);
        const std::int64_t count = drawRecordCount(drawCount(after, game), INT64_MAX);
        if (!earliestPick[g] || count <= oldRecords[g]) continue;
        earliestNew[g] = earliestHeld(files, game, oldRecords[g] + 1, count);
        if (!earliestNew[g]) continue;
        // Read from record 1 and not from the first new one: a pick may have been played for an
        // old draw, and without that draw in the list a new one would take its place.
        histories.of(game) =
            readDatedDraws(files, game, drawCount(after, game), 1, *earliestPick[g]);
        any = true;
    }
    if (!any) return 0;
    std::int64_t matched = 0;
    book.forEach([&](const PickEntry& entry) {
        if (!entry.pick) return;
        const auto& earliest = earliestNew[static_cast<std::size_t>(entry.pick->game)];
        if (!earliest) return;
        const PickResult result = checkPlayedFor(histories.of(entry.pick->game), *entry.pick);
        // The draws carry no record numbers once sorted, so the date tells: the draw played for
        // must not be held before the earliest new one. With new draws from 13 June on, a pick
        // whose draw was on 12 June is not counted, even if it won.
        if (result.status == PickStatus::checked &&
            matchedSomething(entry.pick->game, result.playedFor.score) &&
            !heldBefore(result.playedFor.date, *earliest))
            ++matched;
    });
    return matched;
}
