/*
 * Checks the tone generator by its samples alone: length, pitch, balance of high and low, exact
 * edges, silence for pitches out of range, and pieces that join into the whole. Pitch is measured
 * by counting sign changes, two to a period. All tests share one sample rate and amplitude.
 */
#include "terminal/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kRate = 48000;
constexpr std::int16_t kAmplitude = 8000;

// Zero counts as not negative, so silence has no changes.
int signChanges(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
    return changes;
}

}  // namespace

TEST(SquareWave, LengthInSamples) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Lengths round to the nearest sample: 9 / 18.2 s is 23736.26 samples and gives 23736, while
    // half a sample rounds up to 1. Infinity stops at the cap of 1e15.
    const struct {
        double seconds;
        std::int64_t samples;
    } cases[] = {
        {1, 48000},       {9 / 18.2, 23736},
        {0.5 / kRate, 1}, {0.4 / kRate, 0},
        {0, 0},           {-1, 0},
        {nan, 0},         {std::numeric_limits<double>::infinity(), 1000000000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(samplesFor(c.seconds, kRate), c.samples) << c.seconds;
}

TEST(SquareWave, PitchFromZeroCrossingsAndEvenHalves) {
    // Two crossings per period; the count may be one short depending on where the tone ends.
    for (double hertz : {523.0, 783.0, 698.0, 392.0, 440.0, 37.0, 1000.0, 12000.0}) {
        const std::int64_t count = samplesFor(9 / 18.2, kRate);
        const auto wave = squareWave(hertz, kRate, 0, count, kAmplitude);
        ASSERT_EQ(static_cast<std::int64_t>(wave.size()), count);
        // At 440 Hz this is 2 * 440 * 23736 / 48000 = 435.16, and the wave has 435 changes.
        const double expected = 2 * hertz * count / kRate;
        EXPECT_NEAR(signChanges(wave), expected, 1) << hertz;
        // A square wave, not a pulse: as many high samples as low ones, give or take a half.
        int high = 0;
        for (std::int16_t s : wave) {
            ASSERT_EQ(std::abs(s), kAmplitude) << hertz;
            high += s > 0;
        }
        // A tone may end partway through a period, leaving up to half a period unbalanced: about
        // 649 samples at 37 Hz.
        EXPECT_NEAR(high, count / 2.0, kRate / hertz / 2 + 1) << hertz;
        EXPECT_GT(wave.front(), 0) << hertz;
    }
}

TEST(SquareWave, EdgesFallOnExactSamples) {
    // 1000 Hz at 48000 a second: 24 high, 24 low, over and over.
    const auto wave = squareWave(1000, kRate, 0, 4800, kAmplitude);
    // Sample 24 gives 24 * 2 * 1000 / 48000 = 1, an odd half, so the wave turns low exactly there.
    for (std::size_t i = 0; i < wave.size(); ++i)
        ASSERT_EQ(wave[i], (i / 24) % 2 == 0 ? kAmplitude : -kAmplitude) << i;
}

TEST(SquareWave, PitchesTheRateCannotCarryAreSilence) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 24000.5 lies just above half the rate; NaN is caught because it fails every comparison.
    for (double hertz : {0.0, -440.0, 24000.5, 30000.0, 1e12, nan}) {
        const auto wave = squareWave(hertz, kRate, 0, 480, kAmplitude);
        // Silence keeps the requested length, so a rest lasts as long as a tone would.
        ASSERT_EQ(wave.size(), 480u) << hertz;
        for (std::int16_t s : wave) ASSERT_EQ(s, 0) << hertz;
    }
    // Half the rate itself is the highest pitch there is: every sample flips.
    const auto highest = squareWave(24000, kRate, 0, 480, kAmplitude);
    // 480 samples have 479 neighbouring pairs.
    EXPECT_EQ(signChanges(highest), 479);
}

TEST(SquareWave, PiecesJoinSeamlessly) {
    // Not a multiple of 960, so the last piece is a short one of 407 samples.
    const std::int64_t total = 10007;
    const auto whole = squareWave(523, kRate, 0, total, kAmplitude);
    std::vector<std::int16_t> joined;
    for (std::int64_t first = 0; first < total; first += 960) {
        const auto piece =
            squareWave(523, kRate, first, std::min<std::int64_t>(960, total - first), kAmplitude);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    // A period at 523 Hz is about 91.8 samples, so pieces begin mid-period and match only if the
    // phase comes from the absolute index.
    EXPECT_EQ(joined, whole);
    EXPECT_TRUE(squareWave(523, kRate, 0, 0, kAmplitude).empty());
    // A negative count is treated as zero rather than turned into a huge unsigned size.
    EXPECT_TRUE(squareWave(523, kRate, 0, -5, kAmplitude).empty());
}
