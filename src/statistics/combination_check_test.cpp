#include "statistics/combination_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(DailyCheck, TellsStraightFromBoxedWithRepeatedDigits) {
    const std::vector<std::vector<float>> history = {{1, 1, 2}, {1, 2, 1}, {2, 1, 1}, {1, 2, 2},
                                                     {2, 2, 1}, {1, 1, 1}, {1, 1, 2}, {3, 4, 5}};
    const struct {
        std::vector<int> digits;
        Occurrences straight, boxed;
    } cases[] = {
        {{1, 1, 2}, {2, 7}, {4, 7}}, {{1, 2, 1}, {1, 2}, {4, 7}}, {{1, 2, 2}, {1, 4}, {2, 5}},
        {{1, 1, 1}, {1, 6}, {1, 6}}, {{5, 4, 3}, {0, 0}, {1, 8}}, {{9, 9, 9}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.digits[0]) + std::to_string(c.digits[1]) +
                     std::to_string(c.digits[2]));
        DailyCheck check(c.digits);
        for (const auto& record : history) check.add(record);
        EXPECT_EQ(check.draws(), 8);
        EXPECT_EQ(check.straight().draws, c.straight.draws);
        EXPECT_EQ(check.straight().lastRecord, c.straight.lastRecord);
        EXPECT_EQ(check.boxed().draws, c.boxed.draws);
        EXPECT_EQ(check.boxed().lastRecord, c.boxed.lastRecord);
    }
}

TEST(DailyCheck, ReadsABlankFieldAsTheDigitZero) {
    DailyCheck check(std::vector<int>{0, 0, 4, 7});
    check.add(std::vector<float>{0, 0, 4, 7});
    check.add(std::vector<float>{7, 0, 4, 0});
    check.add(std::vector<float>{7, 0.5f, 4, 0});
    EXPECT_EQ(check.straight().draws, 1);
    EXPECT_EQ(check.boxed().draws, 2);
    EXPECT_EQ(check.boxed().lastRecord, 2);
}

TEST(LottoCheck, CountsMatchesWhateverTheOrderOfTheFields) {
    LottoCheck check(std::vector<int>{3, 11, 17, 25, 32, 54});
    const std::vector<std::vector<float>> history = {
        {54, 32, 25, 17, 11, 3},       // 6
        {3, 11, 17, 25, 32, 1},        // 5
        {1, 2, 3, 11, 17, 25},         // 4
        {3, 3, 3, 3, 3, 3},            // 1: a damaged record names 3 six times
        {3, 11, 17, 0, 0, 0},          // 3
        {1, 2, 4, 5, 6, 7},            // 0
        {11, 17, 25, 2, 4, 5},         // 3
        {25.5f, 17, NAN, -3, 55, 60},  // 1
    };
    for (const auto& record : history) check.add(record);
    EXPECT_EQ(check.draws(), 8);
    const Occurrences expected[] = {{1, 6}, {2, 8}, {0, 0}, {2, 7}, {1, 3}, {1, 2}, {1, 1}};
    for (int n = 0; n <= 6; ++n) {
        EXPECT_EQ(check.matched(n).draws, expected[n].draws) << n;
        EXPECT_EQ(check.matched(n).lastRecord, expected[n].lastRecord) << n;
    }
    EXPECT_EQ(check.bestMatch(), 6);
}

TEST(LottoCheck, BestMatchIsTheMostNumbersAnyDrawHeld) {
    LottoCheck check(std::vector<int>{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(check.bestMatch(), 0);
    check.add(std::vector<float>{10, 20, 30, 40, 50, 2});
    check.add(std::vector<float>{10, 20, 30, 40, 50, 51});
    EXPECT_EQ(check.bestMatch(), 1);
    EXPECT_EQ(check.matched(1).lastRecord, 1);
}

}  // namespace
