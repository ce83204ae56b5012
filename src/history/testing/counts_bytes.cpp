#include "history/testing/counts_bytes.h"

#include <cstring>

std::string countsBytes(float daily3, float daily4, float cash40, float lotto54) {
    std::string bytes;
    for (float value : {daily3, daily4, cash40, lotto54}) {
        char b[4];
        std::memcpy(b, &value, 4);  // the machines we run on are little-endian, as the file is
        bytes.append(b, 4);
    }
    return bytes;
}

std::string countsBytes(const DrawCounts& counts) {
    return countsBytes(counts.daily3Draws, counts.daily4Draws, counts.cash40Draws,
                       counts.lotto54Draws);
}
