#include "upkeep/chunked_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The keys as the draining gives them back.
std::vector<std::uint64_t> drained(ChunkedKeys& keys) {
    std::vector<std::uint64_t> out;
    keys.drain([&](std::uint64_t key) { out.push_back(key); });
    return out;
}

}  // namespace

TEST(ChunkedKeys, SortsAndGivesBackEveryKeyAcrossThePiecesEdges) {
    constexpr std::size_t kPiece = std::size_t{1} << 17;
    // Empty, one key, a piece exactly full, one more, and several pieces with a part of one.
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, kPiece, kPiece + 1, 3 * kPiece + 12345}) {
        std::mt19937_64 generator(count);
        std::vector<std::uint64_t> expected(count);
        ChunkedKeys keys;
        for (std::uint64_t& key : expected) {
            key = generator() % (count / 2 + 1);  // repeats included
            keys.push_back(key);
        }
        ASSERT_EQ(keys.size(), count);
        keys.sort();
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drained(keys), expected) << count;
        EXPECT_EQ(keys.size(), 0u) << count;
        // Emptied, the keys take new ones as from the start.
        keys.push_back(7);
        EXPECT_EQ(drained(keys), std::vector<std::uint64_t>{7}) << count;
    }
}

TEST(ChunkedKeys, SortsStablyByTheBitsAboveAShiftWhateverTheirRange) {
    constexpr std::size_t kPiece = std::size_t{1} << 17;
    // From a narrow range above the shift to all 64 bits, so that every count of passes runs.
    for (const int shift : {0, 28, 40, 62, 63}) {
        for (const int spread : {1, 12, 30, 64}) {
            std::mt19937_64 generator(static_cast<std::uint64_t>(shift * 100 + spread));
            std::vector<std::uint64_t> expected(kPiece + 999);
            ChunkedKeys keys;
            for (std::uint64_t& key : expected) {
                const std::uint64_t above =
                    spread >= 64 ? generator() : generator() & ((std::uint64_t{1} << spread) - 1);
                const std::uint64_t below =
                    shift == 0 ? 0 : generator() & ((std::uint64_t{1} << shift) - 1);
                key = (shift == 0 ? above : above << shift) | below;
                keys.push_back(key);
            }
            keys.sortStablyAbove(shift);
            std::stable_sort(expected.begin(), expected.end(),
                             [&](auto a, auto b) { return a >> shift < b >> shift; });
            EXPECT_EQ(drained(keys), expected) << shift << " " << spread;
        }
    }
}
