#include "terminal/local_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LocalTime, FieldsAgreeAndSecondsCarryAFraction) {
    const LocalTime t = localTimeNow();
    EXPECT_GE(t.year, 2020);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    const double whole = t.hour * 3600.0 + t.minute * 60.0 + t.second;
    EXPECT_GE(t.secondsSinceMidnight, whole);
    EXPECT_LT(t.secondsSinceMidnight, whole + 1);
    // Two readings a few milliseconds apart differ by a fraction of a second, not by whole ones.
    double fractions = 0;
    for (int i = 0; i < 50; ++i) {
        const LocalTime u = localTimeNow();
        fractions += u.secondsSinceMidnight - std::floor(u.secondsSinceMidnight);
    }
    EXPECT_GT(fractions, 0);
}

}  // namespace
