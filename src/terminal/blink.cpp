/*
 * Derives blink from the clock alone: the time since the epoch is cut into stretches of 267 ms,
 * even ones on and odd ones off.
 */
#include "terminal/blink.h"

#include <algorithm>

namespace {

constexpr int kBlinkBit = 16;
// About two changes a second.
constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(267);

}  // namespace

bool blinkOffAt(std::chrono::steady_clock::time_point t) {
    return (t.time_since_epoch() / kBlinkHalfPeriod) % 2 == 1;
}

std::chrono::steady_clock::time_point nextBlinkChange(std::chrono::steady_clock::time_point t) {
    const auto sinceStart = t.time_since_epoch();
    // On a boundary the remainder is 0, so the result is a whole half period later, never t
    // itself.
    return t + (kBlinkHalfPeriod - sinceStart % kBlinkHalfPeriod);
}

bool hasBlinkingCell(const Page& page) {
    return std::any_of(page.cells.begin(), page.cells.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const Cell& cell) { return cell.foreground >= kBlinkBit; });
    });
}

int shownForeground(int foreground, int background, bool blinkOff) {
    // The mask drops the blink bit: 30 & 15 = 14.
    return foreground >= kBlinkBit && blinkOff ? background : foreground & 15;
}
