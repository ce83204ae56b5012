#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// How wide the counts compare: SSE2 is on every x86-64 CPU, AVX2 on most.
enum class LanePath { sse2, avx2 };
// AVX2 when this CPU has it.
LanePath fastestLanePath();

// The bytes that spell a value in a one-byte field: first to last, or every byte but those.
struct ByteRun {
    unsigned char first = 0;
    unsigned char last = 0;
    bool allBut = false;
};
// The run of the bytes whose value in byteValues (256 entries, indexed by byte) equals value.
// When no byte does, every byte but all of them. None when the bytes that do are neither one
// run nor every byte but one run.
std::optional<ByteRun> spellingRun(float value, std::span<const float> byteValues);

// The daily games' records, recordLength (1 to 4) bytes each, back to back: how many hold a byte
// of the run at each position, in entries 0 to recordLength - 1. A trailing piece of a record
// is not counted.
inline constexpr int kLongestLaneRecord = 4;
using PositionCounts = std::array<std::int64_t, kLongestLaneRecord>;
PositionCounts countRunByPosition(std::span<const char> records, int recordLength, ByteRun run,
                                  LanePath path);

// The lotto games' two-byte fields, back to back: how many have the value, as pairValues (65536
// entries, indexed by the first byte plus 256 times the second) reads them. The common spellings
// of a number, two digits or a blank and a digit, are compared many fields at a time; a stretch
// holding any other spelling is read through the table. A trailing odd byte is not counted.
std::int64_t countPairFields(std::span<const char> fields, float value,
                             std::span<const float> pairValues, LanePath path);
