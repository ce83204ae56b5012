#include "terminal/pace_clock.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

struct Paced {
    SteadyClock::duration elapsed{};
    int sleeps = 0;
};

// Runs steps on a simulated clock that advances only by sleeping (and `work` per step).
Paced runSteps(PaceClock& clock, Pace what, int steps, SteadyClock::time_point& now,
               SteadyClock::duration work = {}) {
    const auto start = now;
    Paced run;
    for (int i = 0; i < steps; ++i) {
        now += work;
        if (auto until = clock.step(what, now)) {
            EXPECT_GT(*until, now);
            now = *until;
            ++run.sleeps;
        }
    }
    run.elapsed = now - start;
    return run;
}

TEST(PaceClock, BallStepsTakeTheirTimeEach) {
    PaceClock clock;
    SteadyClock::time_point now = SteadyClock::time_point{} + std::chrono::hours(1);
    const Paced draw = runSteps(clock, Pace::BallStep, 60, now);
    EXPECT_EQ(draw.sleeps, 60);
    EXPECT_GE(draw.elapsed, milliseconds(1000));
    EXPECT_LE(draw.elapsed, milliseconds(2000));
}

TEST(PaceClock, ChuteCountsAreSleptOffInChunks) {
    PaceClock clock;
    SteadyClock::time_point now = SteadyClock::time_point{} + std::chrono::hours(1);
    const Paced row = runSteps(clock, Pace::ChuteCount, 2500, now);
    EXPECT_GE(row.elapsed, milliseconds(250));
    EXPECT_LE(row.elapsed, milliseconds(400));
    EXPECT_LE(row.sleeps, 100);
    EXPECT_GE(row.sleeps, 10);
}

TEST(PaceClock, ATuneOfFortyFiveTicksLastsItsTwoAndAHalfSeconds) {
    PaceClock clock;
    SteadyClock::time_point now = SteadyClock::time_point{} + std::chrono::hours(1);
    const Paced tune = runSteps(clock, Pace::ToneTick, 45, now);
    EXPECT_GE(tune.elapsed, milliseconds(2460));
    EXPECT_LE(tune.elapsed, milliseconds(2480));
}

TEST(PaceClock, TheProgramsOwnWorkCountsAgainstTheTimeOwed) {
    PaceClock clock;
    SteadyClock::time_point now = SteadyClock::time_point{} + std::chrono::hours(1);
    const Paced slow = runSteps(clock, Pace::BallStep, 40, now, milliseconds(10));
    EXPECT_GE(slow.elapsed, milliseconds(990));
    EXPECT_LE(slow.elapsed, milliseconds(1010));
}

TEST(PaceClock, ALongPauseGivesNoCreditForLaterSteps) {
    PaceClock clock;
    SteadyClock::time_point now = SteadyClock::time_point{} + std::chrono::hours(1);
    runSteps(clock, Pace::BallStep, 5, now);
    now += std::chrono::seconds(5);  // the program waited for a key
    const Paced after = runSteps(clock, Pace::BallStep, 10, now);
    EXPECT_EQ(after.sleeps, 10);
    EXPECT_GE(after.elapsed, milliseconds(250));
}

}  // namespace
