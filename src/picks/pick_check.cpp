/*
 * Scores picks against dated draws, with a pick and a draw each reduced to a 64-bit code so that
 * comparing them takes a few bit operations. checkPlayedFor() finds the first draw after the time
 * of picking. checkPicks() does this for a page of picks and then, game by game, looks for the
 * best draw after that one, which needs the first step's results. summarisePickBook() streams the
 * book through the first step alone, holding one entry at a time.
 */
#include "picks/pick_check.h"

#include <algorithm>
#include <bit>

#include "picks/pick_book_reader.h"

namespace {

std::uint64_t codeOf(const Pick& pick) {
    if (gameRecords(pick.game).lotto()) return DatedDraws::lottoCode(pick.numbers);
    const auto& n = pick.numbers;
    return DatedDraws::dailyCode({n[0], n[1], n[2], n[3]}, gameRecords(pick.game).fields);
}

// The low 16 bits of a daily code depend on the order of the digits; the bits above them are what
// a box match compares.
constexpr std::uint64_t kInOrder = 0xFFFF;

// A lotto code has a bit for each number, so 1 2 3 4 5 6 against 4 5 6 7 8 9 shares three bits and
// scores 3. Straight is tested before box, since equal codes would pass as a box too.
int score(bool lotto, std::uint64_t wanted, std::uint64_t drawn) {
    if (lotto) return std::popcount(wanted & drawn);
    if (wanted == drawn) return kStraightMatch;
    return (wanted & ~kInOrder) == (drawn & ~kInOrder) ? kBoxMatch : kNoMatch;
}

// One game's search for its best later draw.
struct Search {
    std::uint64_t wanted;
    std::size_t after;  // the first draw held after the one played for
    PickResult* result;
    // Below any count of numbers matched, so that a lotto draw matching none still counts as a
    // best.
    int best = -1;
    std::size_t bestDraw = 0;
};

// One pass over the draws for all the games of a page: from the latest back, so that the first
// best found is the latest, and a perfect one ends a game's search. Counting the numbers matched
// takes one instruction where the processor has it, which it chooses when the program starts.
__attribute__((target_clones("popcnt", "default"))) void findBestLater(
    const DatedDraws& draws, std::vector<Search>& searches) {
    const bool lotto = gameRecords(draws.game()).lotto();
    const int most = lotto ? 6 : kStraightMatch;
    // The pass need not go below the earliest start among the searches. One that starts at
    // draws.size() has no later draw and keeps its bestLater empty.
    std::size_t lowest = draws.size();
    for (const Search& s : searches) lowest = std::min(lowest, s.after);
    std::size_t searching = searches.size();
    for (std::size_t d = draws.size(); d > lowest && searching > 0;) {
        const std::uint64_t code = draws.code(--d);
        for (Search& s : searches) {
            // Passing over a finished search also keeps it from being taken off `searching` twice.
            if (d < s.after || s.best == most) continue;
            const int matched = score(lotto, s.wanted, code);
            if (matched <= s.best) continue;
            s.best = matched;
            s.bestDraw = d;
            if (matched == most) --searching;
        }
    }
    for (const Search& s : searches)
        if (s.best >= 0) s.result->bestLater = DrawMatch{draws.date(s.bestDraw), s.best};
}

}  // namespace

bool matchedSomething(HistoryGame game, int score) {
    return score >= (gameRecords(game).lotto() ? kLottoMatchToTell : kBoxMatch);
}

PickResult checkPlayedFor(const DatedDraws& draws, const Pick& pick) {
    PickResult result;
    if (draws.noneDated()) {
        result.status = PickStatus::noDates;
        return result;
    }
    const std::size_t first = draws.firstAfter(pick.picked);
    if (first == draws.size()) return result;
    result.status = PickStatus::checked;
    const bool lotto = gameRecords(pick.game).lotto();
    result.playedFor = {draws.date(first), score(lotto, codeOf(pick), draws.code(first))};
    return result;
}

std::vector<PickResult> checkPicks(const DatedHistories& histories, std::span<const Pick> picks) {
    std::vector<PickResult> results;
    // The results are complete before the searches take pointers into them, as growing the vector
    // could move them.
    for (const Pick& pick : picks) results.push_back(checkPlayedFor(histories.of(pick.game), pick));
    for (HistoryGame game : kHistoryGames) {
        std::vector<Search> searches;
        const DatedDraws& draws = histories.of(game);
        for (std::size_t p = 0; p < picks.size(); ++p) {
            if (picks[p].game != game || results[p].status != PickStatus::checked) continue;
            // If the draw played for is number 10, the search starts at 11. Only checked picks
            // come here, so that draw exists.
            searches.push_back(
                {codeOf(picks[p]), draws.firstAfter(picks[p].picked) + 1, &results[p]});
        }
        if (!searches.empty()) findBestLater(draws, searches);
    }
    return results;
}

void PickSummary::add(const Pick& pick, const PickResult& result) {
    ++kept;
    if (result.status != PickStatus::checked) return;
    if (!matchedSomething(pick.game, result.playedFor.score)) return;
    ++matched;
    auto& best = this->best[static_cast<std::size_t>(pick.game)];
    const DrawMatch& match = result.playedFor;
    // Of equal scores the later draw wins, whatever the order in which the picks are added.
    if (!best || match.score > best->score ||
        (match.score == best->score && heldBefore(best->date, match.date)))
        best = match;
}

PickSummary summarisePickBook(PickBookReader& book, const DatedHistories& histories,
                              const std::function<bool()>& shouldStop) {
    constexpr std::int64_t kAskEvery = 4096;
    PickSummary summary;
    off_t at = 0;
    for (std::int64_t read = 1; auto entry = book.next(at); ++read) {
        // The first question comes at entry 4096, before it is counted, so a stop there leaves a
        // summary of 4095. A failed read also ends the loop early, and only book.error() tells of
        // it.
        if (read % kAskEvery == 0 && shouldStop()) break;
        if (!entry->pick) {
            ++summary.damaged;
            continue;
        }
        summary.add(*entry->pick, checkPlayedFor(histories.of(entry->pick->game), *entry->pick));
    }
    return summary;
}
