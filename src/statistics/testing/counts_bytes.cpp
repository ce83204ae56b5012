/*
 * Packs the four counts as raw four-byte floats in the machine's byte order, 16 bytes in all.
 */
#include "statistics/testing/counts_bytes.h"

#include <array>
#include <bit>

std::string countsBytes(const DrawCounts& counts) {
    std::string bytes;
    for (float count :
         {counts.daily3Draws, counts.daily4Draws, counts.cash40Draws, counts.lotto54Draws}) {
        const auto b = std::bit_cast<std::array<char, 4>>(count);
        bytes.append(b.data(), b.size());
    }
    return bytes;
}
