/*
 * Steps through two seconds of clock time to compare the blink state with the change foretold,
 * then checks which cells blink and which colour they show.
 */
#include "terminal/blink.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::steady_clock;

TEST(Blink, ChangesAboutTwiceASecondAtTheMomentForetold) {
    const auto start = steady_clock::time_point{} + std::chrono::hours(1);
    int changes = 0;
    for (auto t = start; t < start + milliseconds(2000); t += milliseconds(1)) {
        const auto next = nextBlinkChange(t);
        ASSERT_GT(next, t);
        EXPECT_EQ(blinkOffAt(next - nanoseconds(1)), blinkOffAt(t));
        EXPECT_NE(blinkOffAt(next), blinkOffAt(t));
        if (blinkOffAt(t + milliseconds(1)) != blinkOffAt(t)) ++changes;
    }
    // 2000 / 267 is about 7.5, so 7 or 8 changes fall in the span; the bounds leave a little room.
    EXPECT_GE(changes, 6);
    EXPECT_LE(changes, 10);
}

TEST(Blink, BlinkingCellsAreThoseWithTheBlinkBit) {
    Page page;
    EXPECT_FALSE(hasBlinkingCell(page));
    page.at(4, 37).foreground = 15;
    EXPECT_FALSE(hasBlinkingCell(page));
    // 30 is 16 + 14, colour 14 with the blink bit; 15 above is the highest value without it.
    page.at(25, 80).foreground = 30;
    EXPECT_TRUE(hasBlinkingCell(page));
}

TEST(Blink, BlinkingCellsTakeTheirBackgroundWhileBlinkIsOff) {
    EXPECT_EQ(shownForeground(30, 1, false), 14);
    EXPECT_EQ(shownForeground(30, 1, true), 1);
    EXPECT_EQ(shownForeground(16, 4, true), 4);
    EXPECT_EQ(shownForeground(14, 1, true), 14);  // not blinking
    EXPECT_EQ(shownForeground(7, 0, false), 7);
}

}  // namespace
