#pragma once

#include <optional>

#include "console/device.h"
#include "terminal/frame_schedule.h"

// Turns the program's steps of motion into real time. Time owed is added up and slept off in
// chunks, so thousands of tiny steps cost a few dozen sleeps.
class PaceClock {
public:
    static constexpr auto kBallStep = std::chrono::milliseconds(25);
    // 2500 counts pause a row for about a third of a second.
    static constexpr auto kChuteCount = std::chrono::microseconds(128);
    // The PC clock ticked 18.2 times a second, and tunes are measured in its ticks.
    static constexpr auto kToneTick = std::chrono::microseconds(54945);

    // When to sleep until, or nothing while the time owed is still too small to sleep for.
    std::optional<SteadyClock::time_point> step(Pace what, SteadyClock::time_point now);

private:
    SteadyClock::time_point deadline_{};
};
