#include "statistics/number_frequency.h"

#include <algorithm>

#include "history/history_game.h"

FrequencyTally::FrequencyTally(HistoryGame game)
    : lowest_(gameRecords(game).lowest),
      highest_(static_cast<float>(gameRecords(game).highest)),
      byPosition_(!gameRecords(game).lotto()),
      tallied_(static_cast<std::size_t>(gameRecords(game).highest - lowest_ + 1)),
      byPositions_(byPosition_ ? tallied_.size() : 0) {}

void FrequencyTally::add(std::span<const float> fields) {
    // Locals, which the stores into the tallies cannot be taken to change.
    const std::int64_t record = ++draws_;
    const int lowest = lowest_;
    const float highest = highest_;
    Tallied* const tallied = tallied_.data();
    for (std::size_t position = 0; position < fields.size(); ++position) {
        const float value = fields[position];
        // Written so that NaN fails; the analysis compares whole numbers exactly.
        if (!(value >= static_cast<float>(lowest) && value <= highest)) continue;
        const int number = static_cast<int>(value);
        if (static_cast<float>(number) != value) continue;
        const auto i = static_cast<std::size_t>(number - lowest);
        ++tallied[i].hits;
        tallied[i].lastRecord = record;
        if (byPosition_ && position < 4) ++byPositions_[i][position];
    }
}

std::vector<NumberFigures> FrequencyTally::numbers() const {
    std::vector<NumberFigures> numbers;
    for (std::size_t i = 0; i < tallied_.size(); ++i)
        numbers.push_back(
            {.number = lowest_ + static_cast<int>(i),
             .hits = tallied_[i].hits,
             .lastRecord = tallied_[i].lastRecord,
             .byPosition = byPosition_ ? byPositions_[i] : std::array<std::int64_t, 4>{}});
    return numbers;
}

std::optional<std::int64_t> drawsAgo(const NumberFigures& figures, std::int64_t draws) {
    if (figures.lastRecord == 0) return std::nullopt;
    return draws - figures.lastRecord;
}

HitsRange hitsRange(const std::vector<NumberFigures>& numbers) {
    if (numbers.empty()) return {};
    const auto [least, most] = std::minmax_element(
        numbers.begin(), numbers.end(),
        [](const NumberFigures& a, const NumberFigures& b) { return a.hits < b.hits; });
    return {least->hits, most->hits};
}
