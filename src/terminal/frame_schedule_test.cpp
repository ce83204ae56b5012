#include "terminal/frame_schedule.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

// A moment just after blink turned on, so a test's few milliseconds stay in one phase.
SteadyClock::time_point blinkJustOn() {
    SteadyClock::time_point t = SteadyClock::time_point{} + std::chrono::hours(1);
    while (!blinkOffAt(t)) t += milliseconds(1);
    while (blinkOffAt(t)) t += milliseconds(1);
    return t;
}

TEST(FrameSchedule, DrawsOnlyChangedPicturesAtMostOncePerInterval) {
    FrameSchedule s;
    const auto t0 = blinkJustOn();
    EXPECT_TRUE(s.due(t0, 1));  // the first frame
    s.drawn(t0, 1);
    EXPECT_FALSE(s.due(t0 + milliseconds(100), 1));  // nothing changed
    EXPECT_FALSE(s.due(t0 + milliseconds(5), 2));    // changed, but too soon
    EXPECT_TRUE(s.due(t0 + FrameSchedule::kFrameInterval, 2));
    s.drawn(t0 + milliseconds(20), 2);
    s.force();  // a resize draws at once
    EXPECT_TRUE(s.due(t0 + milliseconds(21), 2));
}

TEST(FrameSchedule, BlinkChangesTheFrameAboutTwiceASecond) {
    FrameSchedule s;
    auto t = blinkJustOn();
    s.drawn(t, 1);
    int changes = 0;
    for (int ms = 1; ms <= 1000; ++ms) {
        t += milliseconds(1);
        if (s.due(t, 1)) {
            ++changes;
            s.drawn(t, 1);
        }
    }
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 5);
}

TEST(FrameSchedule, IdleWaitsBlockBrieflyButNeverSpin) {
    FrameSchedule s;
    const auto t0 = blinkJustOn();
    s.drawn(t0, 1);
    // Unchanged: up to the longest wait, or the next blink change if that comes first.
    const auto quiet = s.idleWait(t0, 1);
    EXPECT_GE(quiet, milliseconds(1));
    EXPECT_LE(quiet, FrameSchedule::kLongestWait);
    // Changed too soon after a frame: until that frame's interval is over.
    const auto pending = s.idleWait(t0 + milliseconds(4), 2);
    EXPECT_EQ(pending, FrameSchedule::kFrameInterval - milliseconds(4));
    // Overdue: the shortest wait, not zero.
    EXPECT_EQ(s.idleWait(t0 + milliseconds(50), 2), milliseconds(1));
}

}  // namespace
