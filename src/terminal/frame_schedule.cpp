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

bool hasBlinkingCell(const Page& page) {
    return std::any_of(page.cells.begin(), page.cells.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const Cell& cell) { return cell.foreground >= 16; });
    });
}

bool FrameSchedule::changed(SteadyClock::time_point now, std::uint64_t version) const {
    return forced_ || !drawnOnce_ || version != version_ ||
           (blinking_ && blinkOffAt(now) != blinkOff_);
}

bool FrameSchedule::due(SteadyClock::time_point now, std::uint64_t version) const {
    if (forced_) return true;
    return changed(now, version) && now - last_ >= kFrameInterval;
}

void FrameSchedule::drawn(SteadyClock::time_point now, std::uint64_t version, bool blinking) {
    forced_ = false;
    drawnOnce_ = true;
    version_ = version;
    blinking_ = blinking;
    blinkOff_ = blinkOffAt(now);
    last_ = now;
}

std::optional<SteadyClock::duration> FrameSchedule::idleWait(SteadyClock::time_point now,
                                                             std::uint64_t version) {
    const bool drawingBetweenPolls = version != polledVersion_;
    polledVersion_ = version;
    std::optional<SteadyClock::time_point> until;
    if (changed(now, version) || drawingBetweenPolls) {
        until = last_ + kFrameInterval;
    } else if (blinking_) {
        until = nextBlinkChange(now);
    }
    if (!until) return std::nullopt;
    // Never zero: a frame overdue is drawn before the wait, and a wait of zero would spin.
    constexpr SteadyClock::duration kShortest = std::chrono::milliseconds(1);
    return std::max<SteadyClock::duration>(*until - now, kShortest);
}
