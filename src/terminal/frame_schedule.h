#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "terminal/blink.h"

using SteadyClock = std::chrono::steady_clock;

// Decides when the terminal is brought up to date: only when the picture changed, and at most
// at a normal frame rate, so a program that polls or moves quickly costs little; and how long
// a program that polls may sleep, so that it wakes only when something on screen is due. What
// a key changed is shown at once: only animation waits for its frame.
class FrameSchedule {
public:
    static constexpr auto kFrameInterval = std::chrono::milliseconds(16);

    // Something outside the picture changed (resize, resume): draw at the next chance.
    void force() { forced_ = true; }
    // The program has been handed a key: what it changes until it next waits is its answer.
    void keyTaken() { answering_ = true; }
    bool due(SteadyClock::time_point now, std::uint64_t version) const;
    void drawn(SteadyClock::time_point now, std::uint64_t version, bool blinking);
    // How long a program polling for a key may sleep, at most, before the screen needs it:
    // until a frame waiting for its turn is due; while the program draws between its polls (a
    // banner changing colour), until its next frame; else until blink next changes the picture.
    // Nothing when only input can change it. Called once per poll; the answer to a key is over
    // by then.
    std::optional<SteadyClock::duration> idleWait(SteadyClock::time_point now,
                                                  std::uint64_t version);

private:
    bool changed(SteadyClock::time_point now, std::uint64_t version) const;

    bool forced_ = true;  // the first frame is forced too
    bool answering_ = false;
    std::uint64_t version_ = 0;
    bool blinking_ = false;
    bool blinkOff_ = false;
    SteadyClock::time_point last_{};
    std::uint64_t polledVersion_ = 0;  // the picture at the previous poll
};
