/*
 * Runs both combination checks over short histories written out as record bytes, some given in one
 * block and some record by record. The expected figures are pairs of match count and latest record
 * number. Blank and damaged fields are included because a match depends on the value a field reads
 * as, not on its spelling.
 */
#include "statistics/combination_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DailyCheck, TellsStraightFromBoxedWithRepeatedDigits) {
    // Eight records: 112, 121, 211, 122, 221, 111, 112, 345. For 1, 1, 2 the first and seventh
    // match straight, the second and third only boxed, hence {2, 7} and {4, 7}.
    const std::string history = "112121211122221111112345";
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
        DailyCheck check(HistoryGame::daily3, c.digits);
        check.add(history, 1);
        EXPECT_EQ(check.draws(), 8);
        EXPECT_EQ(check.straight().draws, c.straight.draws);
        EXPECT_EQ(check.straight().lastRecord, c.straight.lastRecord);
        EXPECT_EQ(check.boxed().draws, c.boxed.draws);
        EXPECT_EQ(check.boxed().lastRecord, c.boxed.lastRecord);
    }
}

TEST(DailyCheck, ReadsABlankFieldAsTheDigitZero) {
    DailyCheck check(HistoryGame::daily4, std::vector<int>{0, 0, 4, 7});
    check.add("  47", 1);
    // The x reads as zero as well, so this holds 7, 0, 4, 0 and is a boxed match; the next record
    // has only one zero.
    check.add("7x40", 2);
    check.add("7041", 3);
    EXPECT_EQ(check.draws(), 3);
    EXPECT_EQ(check.straight().draws, 1);
    EXPECT_EQ(check.boxed().draws, 2);
    EXPECT_EQ(check.boxed().lastRecord, 2);
}

TEST(LottoCheck, CountsMatchesWhateverTheOrderOfTheFields) {
    LottoCheck check(HistoryGame::lotto54, std::vector<int>{3, 11, 17, 25, 32, 54});
    const std::vector<std::string> history = {
        "543225171103",  // 6
        " 31117253201",  // 5
        "01 203111725",  // 4
        "03 3 30303 3",  // 1: a damaged record names 3 six times
        "031117 0 000",  // 3
        "010204050607",  // 0
        "111725020405",  // 3
        ".517-35560x5",  // 1
    };
    std::int64_t first = 1;
    for (const std::string& record : history) check.add(record, first++);
    EXPECT_EQ(check.draws(), 8);
    const Occurrences expected[] = {{1, 6}, {2, 8}, {0, 0}, {2, 7}, {1, 3}, {1, 2}, {1, 1}};
    for (int n = 0; n <= 6; ++n) {
        EXPECT_EQ(check.matched(n).draws, expected[n].draws) << n;
        EXPECT_EQ(check.matched(n).lastRecord, expected[n].lastRecord) << n;
    }
    EXPECT_EQ(check.bestMatch(), 6);
}

TEST(LottoCheck, BestMatchIsTheMostNumbersAnyDrawHeld) {
    LottoCheck check(HistoryGame::lotto54, std::vector<int>{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(check.bestMatch(), 0);
    // Two records, 10 20 30 40 50 02 and 10 20 30 40 50 51. Only the 02 matches; pairs read one
    // byte off would find 02, 03, 04 and 05.
    check.add("102030405002102030405051", 1);
    EXPECT_EQ(check.bestMatch(), 1);
    EXPECT_EQ(check.matched(1).lastRecord, 1);
}

}  // namespace
