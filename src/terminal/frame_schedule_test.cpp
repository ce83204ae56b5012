#include "terminal/frame_schedule.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

constexpr bool kBlinking = true;
constexpr bool kSteady = false;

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
    s.drawn(t0, 1, kSteady);
    EXPECT_FALSE(s.due(t0 + milliseconds(100), 1));  // nothing changed
    EXPECT_FALSE(s.due(t0 + milliseconds(5), 2));    // changed, but too soon
    EXPECT_TRUE(s.due(t0 + FrameSchedule::kFrameInterval, 2));
    s.drawn(t0 + milliseconds(20), 2, kSteady);
    s.force();  // a resize draws at once
    EXPECT_TRUE(s.due(t0 + milliseconds(21), 2));
}

TEST(FrameSchedule, WhatAKeyChangedIsShownAtOnceAndOnlyUntilTheProgramWaitsAgain) {
    FrameSchedule s;
    const auto t0 = blinkJustOn();
    s.drawn(t0, 1, kSteady);
    s.keyTaken();
    EXPECT_FALSE(s.due(t0 + milliseconds(1), 1));  // nothing changed yet
    EXPECT_TRUE(s.due(t0 + milliseconds(1), 2));   // the answer, well inside the interval
    s.drawn(t0 + milliseconds(1), 2, kSteady);
    EXPECT_FALSE(s.due(t0 + milliseconds(2), 3));  // drawing on after the answer: animation

    // A key that changed nothing leaves no early frame for the animation that follows.
    s.keyTaken();
    s.idleWait(t0 + milliseconds(3), 3);
    EXPECT_FALSE(s.due(t0 + milliseconds(4), 4));
    EXPECT_TRUE(s.due(t0 + milliseconds(1) + FrameSchedule::kFrameInterval, 4));
}

TEST(FrameSchedule, BlinkChangesTheFrameAboutTwiceASecondOnlyWhereACellBlinks) {
    for (bool blinking : {kBlinking, kSteady}) {
        FrameSchedule s;
        auto t = blinkJustOn();
        s.drawn(t, 1, blinking);
        int changes = 0;
        for (int ms = 1; ms <= 1000; ++ms) {
            t += milliseconds(1);
            if (s.due(t, 1)) {
                ++changes;
                s.drawn(t, 1, blinking);
            }
        }
        if (blinking) {
            EXPECT_GE(changes, 3);
            EXPECT_LE(changes, 5);
        } else {
            EXPECT_EQ(changes, 0);
        }
    }
}

TEST(FrameSchedule, APollingProgramSleepsUntilTheScreenNeedsIt) {
    const auto t0 = blinkJustOn();
    {  // A still picture without blinking: only input can change it.
        FrameSchedule s;
        s.drawn(t0, 1, kSteady);
        s.idleWait(t0, 1);
        EXPECT_EQ(s.idleWait(t0 + milliseconds(1), 1), std::nullopt);
        EXPECT_EQ(s.idleWait(t0 + milliseconds(900), 1), std::nullopt);
    }
    {  // A still picture that blinks: until the next blink change, a quarter second or so.
        FrameSchedule s;
        s.drawn(t0, 1, kBlinking);
        s.idleWait(t0, 1);
        const auto wait = s.idleWait(t0 + milliseconds(1), 1);
        ASSERT_TRUE(wait);
        EXPECT_GT(*wait, milliseconds(200));
        EXPECT_LE(*wait, milliseconds(267));
        EXPECT_FALSE(s.due(t0 + milliseconds(1) + *wait - milliseconds(1), 1));
        EXPECT_TRUE(s.due(t0 + milliseconds(1) + *wait, 1));
    }
    {  // A program that draws between its polls (the banner): until its next frame.
        FrameSchedule s;
        s.drawn(t0, 1, kSteady);
        s.idleWait(t0, 1);
        s.drawn(t0 + milliseconds(20), 2, kSteady);
        EXPECT_EQ(s.idleWait(t0 + milliseconds(20), 2), FrameSchedule::kFrameInterval);
        // Once it stops drawing, the next poll sleeps.
        EXPECT_EQ(s.idleWait(t0 + milliseconds(40), 2), std::nullopt);
    }
    {  // A change too soon after a frame: until that frame's interval is over; overdue, the
       // shortest wait, never zero.
        FrameSchedule s;
        s.drawn(t0, 1, kSteady);
        EXPECT_EQ(s.idleWait(t0 + milliseconds(4), 2),
                  FrameSchedule::kFrameInterval - milliseconds(4));
        EXPECT_EQ(s.idleWait(t0 + milliseconds(50), 3), milliseconds(1));
    }
}

}  // namespace
