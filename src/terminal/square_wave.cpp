#include "terminal/square_wave.h"

#include <algorithm>
#include <cmath>

std::int64_t samplesFor(double seconds, int sampleRate) {
    const double samples = seconds * sampleRate;
    if (!(samples > 0)) return 0;
    // Far beyond any tone, and still safely inside an int64.
    return std::llround(std::min(samples, 1e15));
}

std::vector<std::int16_t> squareWave(double hertz, int sampleRate, std::int64_t first,
                                     std::int64_t count, std::int16_t amplitude) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    if (!(hertz > 0) || sampleRate <= 0 || hertz > sampleRate / 2.0) return samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Each sample from its own index, so no rounding builds up over a long tone; multiplying
        // before dividing keeps the edges that fall on a sample exactly there.
        const double index = static_cast<double>(first + static_cast<std::int64_t>(i));
        const double half = std::floor(index * 2 * hertz / sampleRate);
        samples[i] = std::fmod(half, 2) == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return samples;
}
