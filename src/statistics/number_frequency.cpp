#include "statistics/number_frequency.h"

#include <algorithm>

#include "database/history_games.h"

FrequencyTally::FrequencyTally(HistoryGame game) : lowest_(gameRecords(game).lowest) {
    for (int n = lowest_; n <= gameRecords(game).highest; ++n) numbers_.push_back({.number = n});
}

void FrequencyTally::add(std::span<const float> fields) {
    ++draws_;
    const float highest = static_cast<float>(numbers_.back().number);
    for (std::size_t position = 0; position < fields.size(); ++position) {
        const float value = fields[position];
        // Written so that NaN fails; the analysis compares whole numbers exactly.
        if (!(value >= static_cast<float>(lowest_) && value <= highest)) continue;
        const int number = static_cast<int>(value);
        if (static_cast<float>(number) != value) continue;
        NumberFigures& figures = numbers_[static_cast<std::size_t>(number - lowest_)];
        ++figures.hits;
        figures.lastRecord = draws_;
        if (position < figures.byPosition.size()) ++figures.byPosition[position];
    }
}

float hitsPerHundred(std::int64_t hits, std::int64_t draws) {
    if (hits <= 0 || draws <= 0) return 0;
    return static_cast<float>(static_cast<double>(hits) * 100.0 / static_cast<double>(draws));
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
