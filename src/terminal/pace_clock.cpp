#include "terminal/pace_clock.h"

namespace {

constexpr auto kChunk = std::chrono::milliseconds(4);
// Work the program did between steps counts against the time owed, but a long stretch of it
// (a wait for a key, a file read) gives no credit: motion after it starts at its normal pace.
constexpr auto kCredit = std::chrono::milliseconds(30);

}  // namespace

std::optional<SteadyClock::time_point> PaceClock::step(Pace what, SteadyClock::time_point now) {
    if (deadline_ < now - kCredit) deadline_ = now;
    switch (what) {
        case Pace::BallStep:
            deadline_ += kBallStep;
            break;
        case Pace::ChuteCount:
            deadline_ += kChuteCount;
            break;
        case Pace::ToneTick:
            deadline_ += kToneTick;
            break;
    }
    if (deadline_ - now < kChunk) return std::nullopt;
    return deadline_;
}
