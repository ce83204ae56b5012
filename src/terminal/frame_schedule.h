#pragma once

#include <chrono>
#include <cstdint>

using SteadyClock = std::chrono::steady_clock;

// Blink runs off one clock so that every blinking cell changes at the same moment.
bool blinkOffAt(SteadyClock::time_point t);

// Decides when the terminal is brought up to date: only when the picture changed, and at most
// at a normal frame rate, so a program that polls or moves quickly costs little.
class FrameSchedule {
  public:
    static constexpr auto kFrameInterval = std::chrono::milliseconds(16);
    // Longest block while idle, so the program's own loop keeps turning.
    static constexpr auto kLongestWait = std::chrono::milliseconds(33);

    // Something outside the picture changed (resize, resume): draw at the next chance.
    void force() { forced_ = true; }
    bool due(SteadyClock::time_point now, std::uint64_t version) const;
    void drawn(SteadyClock::time_point now, std::uint64_t version);
    // How long an idle program may block before the next frame is due.
    SteadyClock::duration idleWait(SteadyClock::time_point now, std::uint64_t version) const;

  private:
    bool changed(SteadyClock::time_point now, std::uint64_t version) const;

    bool forced_ = true;
    bool drawnOnce_ = false;
    std::uint64_t version_ = 0;
    bool blinkOff_ = false;
    SteadyClock::time_point last_{};
};
