#pragma once

#include <cstdint>
#include <vector>

// How many samples a sound of this length takes; a negative or unreadable length takes none.
std::int64_t samplesFor(double seconds, int sampleRate);

// Samples first .. first + count - 1 of a square wave that starts high: +amplitude for the first
// half of every period, -amplitude for the second. Asking for a stretch at a time gives the same
// samples as asking for the whole, so a long tone can be played piece by piece. A pitch the rate
// cannot carry (0 Hz and below, above half the rate) is silence of the same length.
std::vector<std::int16_t> squareWave(double hertz, int sampleRate, std::int64_t first,
                                     std::int64_t count, std::int16_t amplitude);
