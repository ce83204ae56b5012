/*
 * Gathers the hits and the latest record for each number of a game. add passes raw record bytes to
 * a tally of field spellings, and numbers turns spellings into values only when asked, so that
 * "07" and " 7" end up in the same figures. drawsAgo and hitsRange work on those figures.
 */
#include "statistics/number_frequency.h"

#include <algorithm>

#include "history/field_value.h"
#include "history/history_game.h"

namespace {

std::variant<DailySpellingTally, PairSpellingTally> tallyFor(const GameRecords& layout) {
    if (layout.lotto()) return PairSpellingTally(layout.recordLength());
    return DailySpellingTally(layout.recordLength());
}

}  // namespace

// tally_ is built from layout_, so layout_ must stay declared before it.
FrequencyTally::FrequencyTally(HistoryGame game)
    : layout_(gameRecords(game)), tally_(tallyFor(layout_)) {}

void FrequencyTally::add(std::span<const char> records, std::int64_t first) {
    std::visit([&](auto& tally) { tally.add(records, first); }, tally_);
    draws_ = std::max(
        draws_, first - 1 + static_cast<std::int64_t>(records.size()) / layout_.recordLength());
}

std::vector<NumberFigures> FrequencyTally::numbers() const {
    const std::vector<NumberTally> tallied = std::visit(
        [&](const auto& tally) {
            return tally.numbers(spellingValues(layout_.fieldWidth), layout_.lowest,
                                 layout_.highest);
        },
        tally_);
    std::vector<NumberFigures> numbers;
    for (std::size_t i = 0; i < tallied.size(); ++i)
        numbers.push_back({.number = layout_.lowest + static_cast<int>(i),
                           .hits = tallied[i].hits,
                           .lastRecord = tallied[i].lastRecord,
                           .byPosition = tallied[i].byPosition});
    return numbers;
}

std::optional<std::int64_t> drawsAgo(const NumberFigures& figures, std::int64_t draws) {
    // Record 0 stands for never; otherwise a last hit in record 2 of 4 is 2 draws ago.
    if (figures.lastRecord == 0) return std::nullopt;
    return draws - figures.lastRecord;
}

HitsRange hitsRange(const std::vector<NumberFigures>& numbers) {
    // For an empty list minmax_element returns the end iterator, which must not be dereferenced.
    if (numbers.empty()) return {};
    const auto [least, most] = std::minmax_element(
        numbers.begin(), numbers.end(),
        [](const NumberFigures& a, const NumberFigures& b) { return a.hits < b.hits; });
    return {least->hits, most->hits};
}
