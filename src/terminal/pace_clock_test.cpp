/*
 * Checks the pace clock without real waiting. A simulated now moves only by the work charged to
 * each step and by jumping to the deadline that step() hands back, so elapsed time and sleep
 * counts are exact. Each table row gets a new PaceClock, runs optional warm-up steps and a pause,
 * then measures the main run against its bounds.
 */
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
    // Both counts start here, so time spent in earlier runs on the same clock and now is left out.
    const auto start = now;
    Paced run;
    for (int i = 0; i < steps; ++i) {
        now += work;
        // No value means the time owed is under the 4 ms chunk. The debt stays in the clock, so
        // chute counts of 128 us sleep once every 32 steps, 4.096 ms at a time.
        if (auto until = clock.step(what, now)) {
            EXPECT_GT(*until, now);
            now = *until;
            ++run.sleeps;
        }
    }
    // Time still owed after the last sleep is not in here: 2500 chute counts make 78 sleeps, and
    // the last 4 counts go unslept.
    run.elapsed = now - start;
    return run;
}

TEST(PaceClock, EachKindOfStepTakesItsTimeAndTheProgramsOwnWorkCounts) {
    using std::chrono::seconds;
    const struct {
        const char* what;
        Pace pace;
        int steps;
        // With 10 ms of work, a 25 ms ball step sleeps only the remaining 15. The first step
        // counts from after its own work, so 40 steps take 10 + 40 * 25 = 1010 ms, exactly the
        // upper bound.
        SteadyClock::duration work;  // the program's own, per step
        // Steps taken before a pause, such as a wait for a key, that gives no credit after it.
        int stepsBeforePause;
        SteadyClock::duration pause;
        milliseconds leastElapsed, mostElapsed;
        int leastSleeps, mostSleeps;
    } cases[] = {
        {"ball steps take their time each",
         Pace::BallStep,
         60,
         {},
         0,
         {},
         milliseconds(1000),
         milliseconds(2000),
         60,
         60},
        {"chute counts are slept off in chunks",
         Pace::ChuteCount,
         2500,
         {},
         0,
         {},
         milliseconds(250),
         milliseconds(400),
         10,
         100},
        {"a tune of 45 ticks lasts its two and a half seconds",
         Pace::ToneTick,
         45,
         {},
         0,
         {},
         milliseconds(2460),
         milliseconds(2480),
         1,
         45},
        {"the program's own work counts against the time owed",
         Pace::BallStep,
         40,
         milliseconds(10),
         0,
         {},
         milliseconds(990),
         milliseconds(1010),
         0,
         40},
        {"a long pause gives no credit for later steps",
         Pace::BallStep,
         10,
         {},
         5,
         seconds(5),
         milliseconds(250),
         milliseconds(500),
         10,
         10},
    };
    for (const auto& c : cases) {
        PaceClock clock;
        // An hour past the epoch puts a new clock's zero deadline far beyond the 30 ms credit, so
        // the first step counts from now.
        SteadyClock::time_point now = SteadyClock::time_point{} + std::chrono::hours(1);
        runSteps(clock, c.pace, c.stepsBeforePause, now);
        // The 5 s pause must be forgotten: if it were credited, the ten steps after it would owe
        // nothing and never reach 250 ms.
        now += c.pause;
        const Paced run = runSteps(clock, c.pace, c.steps, now, c.work);
        EXPECT_GE(run.elapsed, c.leastElapsed) << c.what;
        EXPECT_LE(run.elapsed, c.mostElapsed) << c.what;
        EXPECT_GE(run.sleeps, c.leastSleeps) << c.what;
        EXPECT_LE(run.sleeps, c.mostSleeps) << c.what;
    }
}

}  // namespace
