#pragma once

#include <cstdint>

// The program's own uniform generator, so that a seed gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
    virtual ~Random() = default;

    // Uniform in [0, 1), 24 random bits.
    virtual float unit();
    // Mixes a clock reading into the upper half of the state; the lower half keeps running, so
    // reseeding twice with one reading still gives new numbers.
    virtual void reseed(float seconds);

private:
    std::uint64_t state_;
};
