/*
 * Compares the clock and the picture's version with what drawn last recorded. due decides on a
 * frame, drawn resets the state for the next comparison, and idleWait turns the same state into a
 * limit on sleep.
 */
#include "terminal/frame_schedule.h"

#include <algorithm>

bool FrameSchedule::changed(SteadyClock::time_point now, std::uint64_t version) const {
    return forced_ || version != version_ || (blinking_ && blinkOffAt(now) != blinkOff_);
}

bool FrameSchedule::due(SteadyClock::time_point now, std::uint64_t version) const {
    if (forced_) return true;
    return changed(now, version) && (answering_ || now - last_ >= kFrameInterval);
}

void FrameSchedule::drawn(SteadyClock::time_point now, std::uint64_t version, bool blinking) {
    forced_ = false;
    answering_ = false;
    version_ = version;
    blinking_ = blinking;
    blinkOff_ = blinkOffAt(now);
    last_ = now;
}

std::optional<SteadyClock::duration> FrameSchedule::idleWait(SteadyClock::time_point now,
                                                             std::uint64_t version) {
    answering_ = false;
    // Must be read before polledVersion_ is overwritten. A version that moved since the last poll
    // brings a timed wake even when it is already drawn.
    const bool drawingBetweenPolls = version != polledVersion_;
    polledVersion_ = version;
    std::optional<SteadyClock::time_point> until;
    if (changed(now, version) || drawingBetweenPolls) {
        // If the last frame was drawn 10 ms ago, this leaves a wait of 6 ms.
        until = last_ + kFrameInterval;
    } else if (blinking_) {
        until = nextBlinkChange(now);
    }
    if (!until) return std::nullopt;
    // Never zero: a frame overdue is drawn before the wait, and a wait of zero would spin.
    constexpr SteadyClock::duration kShortest = std::chrono::milliseconds(1);
    return std::max<SteadyClock::duration>(*until - now, kShortest);
}
