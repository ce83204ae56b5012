/*
 * A xorshift generator whose state must not become zero, since shifts and xors keep zero at zero
 * and each later draw would be 0.
 */
#include "console/random.h"

#include <bit>

namespace {

std::uint32_t mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

Random::Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

float Random::unit() {
    // xorshift64*: full period over the non-zero states, good high bits.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t out = state_ * 0x2545F4914F6CDD1Dull;
    // 24 bits fit a float exactly, so the largest result is 1 - 2^-24, not 1.
    return static_cast<float>(out >> 40) * (1.0f / 16777216.0f);
}

void Random::reseed(float seconds) {
    const std::uint64_t reading = mix32(std::bit_cast<std::uint32_t>(seconds));
    state_ ^= reading << 32;
    if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;
}
