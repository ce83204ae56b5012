/*
 * Compares the figures for single numbers with a few records written by hand, for a daily game and
 * for a lotto game with damaged fields. tallyOf feeds one record per block, so record numbers have
 * to carry over between calls to add. The expected hits count fields, not draws.
 */
#include "statistics/number_frequency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The records given one at a time, as the smallest blocks.
FrequencyTally tallyOf(HistoryGame game, const std::vector<std::string>& records) {
    FrequencyTally tally(game);
    std::int64_t first = 1;
    for (const std::string& record : records) tally.add(record, first++);
    return tally;
}

TEST(FrequencyTally, CountsHitsPositionsAndTheLatestDraw) {
    // 000 adds three hits to digit 0, one in each position; with the leading 0 of 072 that makes 4
    // hits, {2, 1, 1, 0}, last in record 4 and so 0 draws ago.
    const FrequencyTally tally = tallyOf(HistoryGame::daily3, {"771", "072", "345", "000"});
    const std::vector<NumberFigures> numbers = tally.numbers();
    ASSERT_EQ(numbers.size(), 10u);
    EXPECT_EQ(tally.draws(), 4);
    const struct {
        int digit;
        std::int64_t hits, lastRecord;
        std::array<std::int64_t, 4> byPosition;
        std::optional<std::int64_t> ago;
    } expected[] = {
        {0, 4, 4, {2, 1, 1, 0}, 0},
        {7, 3, 2, {1, 2, 0, 0}, 2},
        {1, 1, 1, {0, 0, 1, 0}, 3},
        {5, 1, 3, {0, 0, 1, 0}, 1},
        {9, 0, 0, {0, 0, 0, 0}, std::nullopt},
    };
    for (const auto& row : expected) {
        const NumberFigures& figures = numbers[row.digit];
        EXPECT_EQ(figures.number, row.digit);
        EXPECT_EQ(figures.hits, row.hits) << row.digit;
        EXPECT_EQ(figures.lastRecord, row.lastRecord) << row.digit;
        EXPECT_EQ(figures.byPosition, row.byPosition) << row.digit;
        EXPECT_EQ(drawsAgo(figures, tally.draws()), row.ago) << row.digit;
    }
    EXPECT_EQ(hitsRange(numbers).most, 4);
    EXPECT_EQ(hitsRange(numbers).least, 0);
}

TEST(FrequencyTally, CountsOnlyWholeNumbersOfTheGame) {
    // Damaged fields: 0 for blanks, a fraction, a sign, numbers out of range.
    const FrequencyTally tally = tallyOf(HistoryGame::cash40, {" 0 7.7-74140", "07 1x1--.599"});
    const std::vector<NumberFigures> numbers = tally.numbers();
    ASSERT_EQ(numbers.size(), 40u);
    EXPECT_EQ(numbers.front().number, 1);
    EXPECT_EQ(numbers[7 - 1].hits, 2);
    EXPECT_EQ(numbers[1 - 1].hits, 1);
    EXPECT_EQ(numbers[40 - 1].hits, 1);
    EXPECT_EQ(numbers[40 - 1].byPosition, (std::array<std::int64_t, 4>{}));
    std::int64_t total = 0;
    for (const NumberFigures& figures : numbers) total += figures.hits;
    EXPECT_EQ(total, 4);
}

}  // namespace
