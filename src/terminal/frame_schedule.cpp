#include "terminal/frame_schedule.h"

#include <algorithm>

namespace {

// About two changes a second, as the display hardware did it.
constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(267);

SteadyClock::time_point nextBlinkChange(SteadyClock::time_point t) {
    const auto sinceStart = t.time_since_epoch();
    return t + (kBlinkHalfPeriod - sinceStart % kBlinkHalfPeriod);
}

}  // namespace

bool blinkOffAt(SteadyClock::time_point t) {
    return (t.time_since_epoch() / kBlinkHalfPeriod) % 2 == 1;
}

bool FrameSchedule::changed(SteadyClock::time_point now, std::uint64_t version) const {
    return forced_ || !drawnOnce_ || version != version_ || blinkOffAt(now) != blinkOff_;
}

bool FrameSchedule::due(SteadyClock::time_point now, std::uint64_t version) const {
    if (forced_) return true;
    return changed(now, version) && now - last_ >= kFrameInterval;
}

void FrameSchedule::drawn(SteadyClock::time_point now, std::uint64_t version) {
    forced_ = false;
    drawnOnce_ = true;
    version_ = version;
    blinkOff_ = blinkOffAt(now);
    last_ = now;
}

SteadyClock::duration FrameSchedule::idleWait(SteadyClock::time_point now,
                                              std::uint64_t version) const {
    constexpr SteadyClock::duration kShortest = std::chrono::milliseconds(1);
    const SteadyClock::time_point until = changed(now, version)
                                              ? last_ + kFrameInterval
                                              : std::min(now + kLongestWait, nextBlinkChange(now));
    return std::clamp<SteadyClock::duration>(until - now, kShortest, kLongestWait);
}
