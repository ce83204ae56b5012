#include "picks/pick_check.h"

#include <bit>

#include "picks/pick_book_reader.h"

namespace {

std::uint64_t codeOf(const Pick& pick) {
    if (gameRecords(pick.game).lotto()) return DatedDraws::lottoCode(pick.numbers);
    const auto& n = pick.numbers;
    return DatedDraws::dailyCode({n[0], n[1], n[2], n[3]}, gameRecords(pick.game).fields);
}

constexpr std::uint64_t kInOrder = 0xFFFF;

int score(bool lotto, std::uint64_t wanted, std::uint64_t drawn) {
    if (lotto) return std::popcount(wanted & drawn);
    if (wanted == drawn) return kStraightMatch;
    return (wanted & ~kInOrder) == (drawn & ~kInOrder) ? kBoxMatch : kNoMatch;
}

}  // namespace

bool matchedSomething(HistoryGame game, int score) {
    return score >= (gameRecords(game).lotto() ? kLottoMatchToTell : kBoxMatch);
}

PickResult checkPlayedFor(const DatedDraws& draws, const Pick& pick) {
    PickResult result;
    if (draws.anyRecords() && draws.size() == 0) {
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

PickResult checkPick(const DatedDraws& draws, const Pick& pick) {
    PickResult result = checkPlayedFor(draws, pick);
    if (result.status != PickStatus::checked) return result;
    const std::size_t after = draws.firstAfter(pick.picked) + 1;
    const bool lotto = gameRecords(pick.game).lotto();
    const int most = lotto ? 6 : kStraightMatch;
    const std::uint64_t wanted = codeOf(pick);
    // From the latest back, so that the first best found is the latest and a perfect one ends it.
    int best = -1;
    std::size_t bestDraw = 0;
    for (std::size_t d = draws.size(); d > after && best < most;) {
        --d;
        const int s = score(lotto, wanted, draws.code(d));
        if (s > best) {
            best = s;
            bestDraw = d;
        }
    }
    if (best >= 0) result.bestLater = DrawMatch{draws.date(bestDraw), best};
    return result;
}

void PickSummary::add(const Pick& pick, const PickResult& result) {
    ++kept;
    if (result.status != PickStatus::checked) return;
    if (!matchedSomething(pick.game, result.playedFor.score)) return;
    ++matched;
    auto& best = this->best[static_cast<std::size_t>(pick.game)];
    const DrawMatch& match = result.playedFor;
    if (!best || match.score > best->score ||
        (match.score == best->score && heldBefore(best->date, match.date)))
        best = match;
}

PickSummary summarisePickBook(PickBookReader& book, const DatedHistories& histories) {
    PickSummary summary;
    book.forEach([&](const PickEntry& entry) {
        if (!entry.pick) {
            ++summary.damaged;
            return;
        }
        summary.add(*entry.pick, checkPlayedFor(histories.of(entry.pick->game), *entry.pick));
    });
    return summary;
}
