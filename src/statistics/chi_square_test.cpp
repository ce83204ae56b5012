/*
 * Checks the chi-square figures at three levels: the tail probability against printed tables and
 * at its extremes, the incomplete gamma function against closed forms, and spreadOf on small hit
 * lists whose results can be worked out by hand. withHits builds lists numbered from 0; the lotto
 * case builds its own from 1.
 */
#include "statistics/chi_square.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ChiSquareTail, MatchesPublishedTableValues) {
    // Critical values as the tables print them, to three decimals.
    const struct {
        int degrees;
        double chiSquare;
        double p;
    } table[] = {
        {1, 3.841, 0.05},   {1, 6.635, 0.01},   {1, 10.828, 0.001},   {2, 5.991, 0.05},
        {9, 3.325, 0.95},   {9, 8.343, 0.50},   {9, 16.919, 0.05},    {9, 21.666, 0.01},
        {10, 18.307, 0.05}, {30, 43.773, 0.05}, {39, 54.572, 0.05},   {39, 62.428, 0.01},
        {50, 67.505, 0.05}, {53, 70.993, 0.05}, {100, 124.342, 0.05},
    };
    // The tolerance is relative, 0.2% of p, since the printed critical values are rounded: 0.0001
    // for p = 0.05, 0.000002 for p = 0.001.
    for (const auto& row : table)
        EXPECT_NEAR(chiSquareTail(row.chiSquare, row.degrees), row.p, row.p * 2e-3)
            << row.degrees << " degrees, " << row.chiSquare;
}

TEST(ChiSquareTail, GivesTheWholeChanceAtZeroAndNoneFarOut) {
    EXPECT_EQ(chiSquareTail(0, 9), 1);
    EXPECT_LT(chiSquareTail(1e6, 53), 1e-300);
    EXPECT_EQ(chiSquareTail(INFINITY, 9), 0);
}

TEST(RegularisedUpperGamma, AgreesWithClosedFormsOnBothSidesOfTheSwitch) {
    // Q(1, x) = e^-x, and Q(1/2, x) = erfc(sqrt x).
    for (double x : {0.01, 0.5, 1.0, 1.9, 2.1, 7.0, 30.0}) {
        EXPECT_NEAR(regularisedUpperGamma(1, x), std::exp(-x), 1e-14 + 1e-12 * std::exp(-x));
        EXPECT_NEAR(regularisedUpperGamma(0.5, x), std::erfc(std::sqrt(x)), 1e-13) << x;
    }
}

std::vector<NumberFigures> withHits(std::initializer_list<std::int64_t> hits) {
    std::vector<NumberFigures> numbers;
    // size() is read before the push, so the entries are numbered 0, 1, 2 and so on.
    for (std::int64_t h : hits) numbers.push_back({.number = int(numbers.size()), .hits = h});
    return numbers;
}

TEST(SpreadOf, WeighsTheHitsAgainstAnEvenSpread) {
    // 100 hits over ten digits, 10 expected each.
    const auto even =
        spreadOf(HistoryGame::daily3, withHits({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
    ASSERT_TRUE(even);
    EXPECT_EQ(even->chiSquare, 0);
    EXPECT_EQ(even->degreesOfFreedom, 9);
    EXPECT_EQ(even->p, 1);
    EXPECT_TRUE(even->withinChance());

    // (20-10)^2/10 + 9 * (10-11.11..)^2 ... worked out by hand: 4 * 25/10 + 6 * 0 = 10.
    const auto uneven =
        spreadOf(HistoryGame::daily4, withHits({15, 5, 15, 5, 10, 10, 10, 10, 10, 10}));
    ASSERT_TRUE(uneven);
    EXPECT_DOUBLE_EQ(uneven->chiSquare, 10);
    EXPECT_NEAR(uneven->p, 0.3505, 1e-4);
    EXPECT_TRUE(uneven->withinChance());

    // Still 100 hits, 10 expected: (30-10)^2/10 = 40, (0-10)^2/10 = 10, and the two fives give 2 *
    // 25/10 = 5. The sum 55 is far beyond 21.666, the 1% value for 9 degrees in the table above.
    const auto lopsided =
        spreadOf(HistoryGame::daily3, withHits({30, 0, 10, 10, 10, 10, 10, 10, 5, 5}));
    ASSERT_TRUE(lopsided);
    EXPECT_DOUBLE_EQ(lopsided->chiSquare, 40 + 10 + 5);
    EXPECT_FALSE(lopsided->withinChance());
}

TEST(SpreadOf, ScalesTheLottoFigureForDrawsOfDifferentNumbers) {
    std::vector<NumberFigures> numbers = withHits({});
    for (int n = 1; n <= 40; ++n) numbers.push_back({.number = n, .hits = 30});
    numbers[0].hits = 40;
    numbers[1].hits = 20;
    // Plain figure 100/30 + 100/30, times 39/34.
    const auto spread = spreadOf(HistoryGame::cash40, numbers);
    ASSERT_TRUE(spread);
    // 39/34 is (40-1)/(40-6): six different numbers in one draw vary less than independent picks
    // would, so the plain 6.667 is raised to about 7.647.
    EXPECT_DOUBLE_EQ(spread->chiSquare, 200.0 / 30 * 39 / 34);
    EXPECT_EQ(spread->degreesOfFreedom, 39);
}

TEST(SpreadOf, HasNoneWithoutHits) {
    // Without hits the expected count is zero, and the statistic would divide by it.
    EXPECT_FALSE(spreadOf(HistoryGame::lotto54, withHits({0, 0, 0})));
}

}  // namespace
