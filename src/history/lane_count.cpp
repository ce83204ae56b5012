#include "history/lane_count.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// 8-bit lanes overflow after 255 additions.
constexpr std::size_t kFoldEvery = 255;

// The loops are written once over the compiler's vector types and inlined into one function per
// path, so each compiles to that path's instructions and the SSE2 one runs on any x86-64.
template <int Width, int Length>
[[gnu::always_inline]] inline PositionCounts countRun(const char* bytes, std::size_t size,
                                                      ByteRun run) {
    typedef unsigned char Lanes __attribute__((vector_size(Width)));
    constexpr std::size_t kPeriod = std::size_t{Width} * Length;  // positions repeat after this
    const unsigned char first = run.first;
    const auto span = static_cast<unsigned char>(run.last - run.first);
    PositionCounts counts{};
    std::size_t i = 0;
    while (size - i >= kPeriod) {
        const std::size_t periods = std::min(kFoldEvery, (size - i) / kPeriod);
        Lanes tallies[Length] = {};
        for (std::size_t p = 0; p < periods; ++p, i += kPeriod) {
            for (int v = 0; v < Length; ++v) {
                Lanes x;
                std::memcpy(&x, bytes + i + std::size_t{Width} * v, Width);
                tallies[v] -= reinterpret_cast<Lanes>(x - first <= span);
            }
        }
        for (int v = 0; v < Length; ++v) {
            unsigned char lanes[Width];
            std::memcpy(lanes, &tallies[v], Width);
            for (int l = 0; l < Width; ++l) counts[(v * Width + l) % Length] += lanes[l];
        }
    }
    for (; i + Length <= size; i += Length)
        for (int k = 0; k < Length; ++k)
            counts[k] += static_cast<unsigned char>(bytes[i + k] - first) <= span;
    if (run.allBut) {
        const auto records = static_cast<std::int64_t>(size / Length);
        for (int k = 0; k < Length; ++k) counts[k] = records - counts[k];
    }
    return counts;
}

template <int Width>
[[gnu::always_inline]] inline PositionCounts countRunOfLength(std::span<const char> records,
                                                              int length, ByteRun run) {
    switch (length) {
        case 1:
            return countRun<Width, 1>(records.data(), records.size(), run);
        case 2:
            return countRun<Width, 2>(records.data(), records.size(), run);
        case 3:
            return countRun<Width, 3>(records.data(), records.size(), run);
        default:
            return countRun<Width, 4>(records.data(), records.size(), run);
    }
}

PositionCounts countRunSse2(std::span<const char> records, int length, ByteRun run) {
    return countRunOfLength<16>(records, length, run);
}

__attribute__((target("avx2"))) PositionCounts countRunAvx2(std::span<const char> records,
                                                            int length, ByteRun run) {
    return countRunOfLength<32>(records, length, run);
}

// A whole number from 0 to 99 spelled in two digits as a field's 16 bits, first byte lowest;
// a value without that spelling gets one no field of common spellings has.
std::uint16_t twoDigitSpelling(float value) {
    if (!(value >= 0 && value <= 99) || std::floor(value) != value) return 0xFFFF;
    const int n = static_cast<int>(value);
    return static_cast<std::uint16_t>(('0' + n / 10) | ('0' + n % 10) << 8);
}

std::int64_t countThroughTable(const char* bytes, std::size_t fields, float value,
                               const float* pairValues) {
    std::int64_t hits = 0;
    for (std::size_t f = 0; f < fields; ++f) {
        const std::size_t first = static_cast<unsigned char>(bytes[2 * f]);
        const std::size_t second = static_cast<unsigned char>(bytes[2 * f + 1]);
        hits += pairValues[first | second << 8] == value;
    }
    return hits;
}

// A template's own vector types lose their size where they are mixed, so they are named here.
template <int Width>
struct Vectors;
template <>
struct Vectors<16> {
    typedef unsigned char Bytes __attribute__((vector_size(16)));
    typedef std::uint16_t Pairs __attribute__((vector_size(16)));
};
template <>
struct Vectors<32> {
    typedef unsigned char Bytes __attribute__((vector_size(32)));
    typedef std::uint16_t Pairs __attribute__((vector_size(32)));
};

template <int Width>
[[gnu::always_inline]] inline std::int64_t countPairs(const char* bytes, std::size_t size,
                                                      float value, const float* pairValues) {
    using Lanes = typename Vectors<Width>::Pairs;
    using ByteLanes = typename Vectors<Width>::Bytes;
    constexpr std::size_t kFields = Width / 2;
    // In a field of common spellings, setting bit 4 of the first byte turns a blank into a
    // zero and leaves a digit be, so one comparison finds both spellings of a number; other
    // bytes it would turn into digits make the stretch one that is read through the table.
    const std::uint16_t wanted = twoDigitSpelling(value);
    // A byte is common when it is a digit or, first in its field, a blank; the second byte is
    // compared with a zero there, which is common anyway.
    const Lanes blankPairs = Lanes{} + 0x3020;
    const auto blanks = reinterpret_cast<ByteLanes>(blankPairs);
    const std::size_t fields = size / 2;
    std::int64_t hits = 0;
    std::size_t f = 0;
    while (fields - f >= kFields) {
        const std::size_t vectors = std::min(kFoldEvery, (fields - f) / kFields);
        Lanes tallies = {};
        ByteLanes common = ~ByteLanes{};
        for (std::size_t v = 0; v < vectors; ++v) {
            Lanes x;
            std::memcpy(&x, bytes + 2 * (f + v * kFields), Width);
            tallies -= reinterpret_cast<Lanes>((x | 0x10) == wanted);
            const auto b = reinterpret_cast<ByteLanes>(x);
            const ByteLanes digit = b - '0';
            common &=
                reinterpret_cast<ByteLanes>(((digit < 9 ? digit : 9) == digit) | (b == blanks));
        }
        bool anyOdd = false;
        std::int64_t stretch = 0;
        for (std::size_t l = 0; l < kFields; ++l) stretch += tallies[l];
        for (int l = 0; l < Width; ++l) anyOdd = anyOdd || common[l] == 0;
        hits += anyOdd ? countThroughTable(bytes + 2 * f, vectors * kFields, value, pairValues)
                       : stretch;
        f += vectors * kFields;
    }
    return hits + countThroughTable(bytes + 2 * f, fields - f, value, pairValues);
}

std::int64_t countPairsSse2(std::span<const char> fields, float value, const float* pairValues) {
    return countPairs<16>(fields.data(), fields.size(), value, pairValues);
}

__attribute__((target("avx2"))) std::int64_t countPairsAvx2(std::span<const char> fields,
                                                            float value, const float* pairValues) {
    return countPairs<32>(fields.data(), fields.size(), value, pairValues);
}

}  // namespace

LanePath fastestLanePath() {
    return __builtin_cpu_supports("avx2") ? LanePath::avx2 : LanePath::sse2;
}

std::optional<ByteRun> spellingRun(float value, std::span<const float> byteValues) {
    // The runs of matching bytes and of the others; one of them must be a single run.
    int matchingRuns = 0, otherRuns = 0;
    ByteRun matching{}, others{};
    for (int byte = 0; byte < 256; ++byte) {
        const bool match = byteValues[static_cast<std::size_t>(byte)] == value;
        const bool starts =
            byte == 0 || (byteValues[static_cast<std::size_t>(byte - 1)] == value) != match;
        ByteRun& run = match ? matching : others;
        if (starts) {
            ++(match ? matchingRuns : otherRuns);
            run.first = static_cast<unsigned char>(byte);
        }
        run.last = static_cast<unsigned char>(byte);
    }
    if (matchingRuns == 0) return ByteRun{0, 255, true};
    if (matchingRuns == 1) return matching;
    if (otherRuns == 1) return ByteRun{others.first, others.last, true};
    return std::nullopt;
}

PositionCounts countRunByPosition(std::span<const char> records, int recordLength, ByteRun run,
                                  LanePath path) {
    return path == LanePath::avx2 ? countRunAvx2(records, recordLength, run)
                                  : countRunSse2(records, recordLength, run);
}

std::int64_t countPairFields(std::span<const char> fields, float value,
                             std::span<const float> pairValues, LanePath path) {
    return path == LanePath::avx2 ? countPairsAvx2(fields, value, pairValues.data())
                                  : countPairsSse2(fields, value, pairValues.data());
}
