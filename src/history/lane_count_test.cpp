/*
 * Recounts crafted and uniform byte strings one field at a time and requires the vector counts to
 * agree exactly. The value tables from spellingValues decide which bytes or byte pairs match, for
 * the plain recount as well as for the code under test. One-byte values go through spellingRun
 * first, and its run is what countRunByPosition takes; two-byte fields go straight to
 * countPairFields. Stretch lengths and starts are chosen around 255 vector steps, where the 8-bit
 * tallies must be folded, and around the leftovers after the last whole vector.
 */
#include "history/lane_count.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "history/field_value.h"
#include "history/testing/crafted_history.h"

namespace {

// NaN equals nothing, not even itself, so every expected count for it is 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kDailyValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 0.5f, 10, kNaN};

// AVX2 instructions fault on a CPU that lacks them, so that path joins only when fastestLanePath
// reports it.
std::vector<LanePath> paths() {
    std::vector<LanePath> paths{LanePath::sse2};
    if (fastestLanePath() == LanePath::avx2) paths.push_back(LanePath::avx2);
    return paths;
}

// The field-by-field reading of the records in bytes[start, end): each position's count of
// every byte.
std::array<std::array<std::int64_t, 256>, 4> bytesByPosition(const std::string& bytes,
                                                             std::size_t start, std::size_t end,
                                                             int length) {
    // Tallying all 256 bytes at once lets one pass over the records serve every value in
    // kDailyValues.
    std::array<std::array<std::int64_t, 256>, 4> counts{};
    const auto n = static_cast<std::size_t>(length);
    // The bound drops a trailing piece of a record, as countRunByPosition does.
    for (std::size_t r = start; r + n <= end; r += n)
        for (std::size_t k = 0; k < n; ++k) ++counts[k][static_cast<unsigned char>(bytes[r + k])];
    return counts;
}

// Every value's count by position, from the kernel and from the reading, for one stretch.
void expectSameCounts(const std::string& bytes, std::size_t start, std::size_t end, int length) {
    const std::vector<float>& values = spellingValues(1);
    const auto read = bytesByPosition(bytes, start, end, length);
    for (const float value : kDailyValues) {
        const auto run = spellingRun(value, values);
        // A failed assertion returns from this helper only; it keeps *run below from reading an
        // empty optional.
        ASSERT_TRUE(run);
        // Entries from length on stay 0 and the whole array is compared, so the kernel must leave
        // them 0 too.
        PositionCounts expected{};
        for (int k = 0; k < length; ++k)
            for (std::size_t b = 0; b < 256; ++b)
                if (values[b] == value) expected[k] += read[k][b];
        for (const LanePath path : paths())
            ASSERT_EQ(countRunByPosition({bytes.data() + start, end - start}, length, *run, path),
                      expected)
                << "value " << value << ", records of " << length << " from " << start << " to "
                << end << (path == LanePath::avx2 ? " on AVX2" : " on SSE2");
    }
}

}  // namespace

TEST(SpellingRun, HoldsExactlyTheBytesOfTheValue) {
    const std::vector<float>& values = spellingValues(1);
    for (const float value : kDailyValues) {
        const auto run = spellingRun(value, values);
        ASSERT_TRUE(run) << value;
        for (int b = 0; b < 256; ++b) {
            const bool inRun = b >= run->first && b <= run->last;
            // allBut flips the meaning of the range. For NaN the run is 0 to 255 with allBut set,
            // so inRun != allBut is false for every byte, as is the comparison with NaN.
            EXPECT_EQ(inRun != run->allBut, values[static_cast<std::size_t>(b)] == value)
                << "value " << value << ", byte " << b;
        }
    }
}

TEST(SpellingRun, NoneForBytesInSeveralRuns) {
    std::vector<float> values(256, 0);
    values['1'] = values['3'] = 1;
    values['5'] = values['7'] = 0;
    values['2'] = values['9'] = 2;
    // The bytes of 1 are two runs, '1' and '3', and the others three, so neither side is a single
    // run. For 0 it is three runs against two: '1' to '3', and '9'.
    EXPECT_FALSE(spellingRun(1, values));
    EXPECT_FALSE(spellingRun(0, values));
}

TEST(CountRunByPosition, EqualsTheFieldByFieldReadingAtEveryEdgeOfTheRecords) {
    // Over two folds of the widest lanes, so that both edges meet every lane and every fold.
    const std::string bytes = craftedDailyHistory(2 * 255 * 32 * 4 + 300, 11);
    for (int length = 1; length <= kLongestLaneRecord; ++length) {
        // 64 starts in a row meet every misalignment of a 16- or 32-byte load. The cuts below go
        // past two periods of 32 * length bytes, so the leftover after the last whole period takes
        // every size.
        for (std::size_t start = 0; start < 64; ++start)
            expectSameCounts(bytes, start, bytes.size(), length);
        // The records beyond the end are left out, whatever they hold.
        for (std::size_t cut = 1; cut <= 2 * 32 * static_cast<std::size_t>(length) + 4; ++cut)
            expectSameCounts(bytes, 0, bytes.size() - cut, length);
    }
}

TEST(CountRunByPosition, LanesFullOfOneByteDoNotOverflow) {
    for (const char byte : {'7', '0', ' '}) {
        // With four-byte records on AVX2 a fold is 255 * 128 bytes, so this makes three full
        // folds. A matching byte brings each lane to 255, and one more addition would wrap it to
        // 0. The 13 bytes over are three records and a stray byte.
        const std::string bytes(3 * 255 * 32 * 4 + 13, byte);
        for (int length = 1; length <= kLongestLaneRecord; ++length)
            expectSameCounts(bytes, 0, bytes.size(), length);
    }
}

TEST(CountPairFields, EqualsTheFieldByFieldReadingAtEveryEdgeOfTheFields) {
    const std::vector<float>& values = spellingValues(2);
    // Plain stretches long enough to be counted in lanes, odd ones between them.
    const std::string bytes = craftedLottoHistory(4 * 255 * 32 + 1000, 5);
    // These four have no two-digit spelling, so the lanes look for 0xFFFF. A field of two 0xFF
    // bytes would match that, but it is not common and sends its stretch to the table.
    std::vector<float> wanted{-7, 0.5f, 100, kNaN};
    for (int n = 0; n <= 99; ++n) wanted.push_back(static_cast<float>(n));
    const auto expectSame = [&](std::size_t start, std::size_t end) {
        // One tally per spelling, indexed like the value table by first byte plus 256 times the
        // second, saves rereading the bytes for each value.
        std::vector<std::int64_t> spellings(1 << 16);
        for (std::size_t f = start; f + 2 <= end; f += 2)
            ++spellings[static_cast<unsigned char>(bytes[f]) |
                        static_cast<unsigned char>(bytes[f + 1]) << 8];
        for (const float value : wanted) {
            std::int64_t expected = 0;
            for (std::size_t s = 0; s < spellings.size(); ++s)
                if (values[s] == value) expected += spellings[s];
            for (const LanePath path : paths())
                ASSERT_EQ(countPairFields({bytes.data() + start, end - start}, value, values, path),
                          expected)
                    << "value " << value << " from " << start << " to " << end
                    << (path == LanePath::avx2 ? " on AVX2" : " on SSE2");
        }
    };
    // Steps of two keep the fields paired as they were; an odd start would join the second byte of
    // one field to the first of the next.
    for (std::size_t start = 0; start < 64; start += 2) expectSame(start, bytes.size());
    // 70 bytes is more than two of the widest vectors, and each odd cut leaves a lone byte that
    // neither count may include.
    for (std::size_t cut = 1; cut <= 70; ++cut) expectSame(0, bytes.size() - cut);
}

// '!' is 0x21, and setting bit 4 makes it 0x31, a '1', so in the lanes "!7" compares equal to 17.
// Only the check for common bytes keeps it out of the count.
TEST(CountPairFields, ALoneOddFieldAmongCommonOnesIsReadAsTheTableHasIt) {
    // Bytes next to a blank or a digit, such as "!7" or "1/", must not pass for common ones.
    const std::vector<float>& values = spellingValues(2);
    const std::size_t fields = 2 * 255 * 16 + 3;
    for (int byte = 0; byte < 256; ++byte) {
        for (const int place : {0, 1}) {
            std::string bytes;
            for (std::size_t f = 0; f < fields; ++f) bytes += f % 3 ? "17" : " 7";
            // The largest place is 255 * 7 = 1785, inside the first stretch even on SSE2 (2040
            // fields), so later stretches are still counted in lanes. As 7 is odd, the changed
            // field moves through every lane.
            const std::size_t odd = 2 * (static_cast<std::size_t>(byte) * 7 % fields);
            bytes[odd + static_cast<std::size_t>(place)] = static_cast<char>(byte);
            const float oddValue = fieldValue(bytes.substr(odd, 2));
            for (const float value : {17.0f, 7.0f, oddValue}) {
                std::int64_t expected = 0;
                for (std::size_t f = 0; f < bytes.size(); f += 2)
                    expected += values[static_cast<unsigned char>(bytes[f]) |
                                       static_cast<unsigned char>(bytes[f + 1]) << 8] == value;
                for (const LanePath path : paths())
                    ASSERT_EQ(countPairFields(bytes, value, values, path), expected)
                        << "byte " << byte << " placed " << place << " value " << value;
            }
        }
    }
}

TEST(CountPairFields, LanesFullOfOneSpellingDoNotOverflow) {
    const std::vector<float>& values = spellingValues(2);
    // "07" and " 7" both meet the lanes as 0x3730 once bit 4 is set. The 'A' in "7A" is not
    // common, so its full stretches go through the table instead. The 7 fields over are fewer than
    // even an SSE2 vector holds.
    for (const char* spelling : {"07", " 7", "40", "7A"}) {
        std::string bytes;
        for (int i = 0; i < 3 * 255 * 16 + 7; ++i) bytes += spelling;
        const float value = fieldValue(spelling);
        for (const LanePath path : paths())
            EXPECT_EQ(countPairFields(bytes, value, values, path), 3 * 255 * 16 + 7) << spelling;
    }
}
