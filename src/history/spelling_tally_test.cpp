/*
 * Checks both tallies against a slow and simple reading of the same bytes. readFieldByField works
 * out the expected figures one field at a time, tallyInBlocks feeds the same records to a tally
 * class in blocks of a chosen size, and the test compares the two for each game, number and block
 * size. The result must not depend on where the blocks are cut.
 */
#include "history/spelling_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "history/field_value.h"
#include "history/history_game.h"
#include "history/testing/crafted_history.h"

namespace {

// The figures of the records of a crafted history, read field by field: a field counts for a
// number when its spelling's value is that whole number.
std::vector<NumberTally> readFieldByField(HistoryGame game, const std::string& bytes,
                                          std::size_t records) {
    const GameRecords& layout = gameRecords(game);
    // The same value table goes to the tally in tallyInBlocks, so the comparison is about counting
    // and not about how a spelling is read.
    const std::vector<float>& values = spellingValues(layout.fieldWidth);
    std::vector<NumberTally> numbers(static_cast<std::size_t>(layout.highest - layout.lowest + 1));
    for (std::size_t r = 0; r < records; ++r) {
        for (int f = 0; f < layout.fields; ++f) {
            const char* field = bytes.data() + r * layout.recordLength() + f * layout.fieldWidth;
            std::size_t spelling = static_cast<unsigned char>(field[0]);
            // The first byte is the low half of the index, as PairSpellingTally has it.
            if (layout.fieldWidth == 2)
                spelling |= std::size_t{static_cast<unsigned char>(field[1])} << 8;
            const float value = values[spelling];
            // Compares with each number in turn instead of converting the value to an int, which
            // keeps this reading independent of the tally's own index arithmetic. NaN and
            // fractions match no number.
            for (int n = layout.lowest; n <= layout.highest; ++n) {
                if (value != static_cast<float>(n)) continue;
                NumberTally& number = numbers[static_cast<std::size_t>(n - layout.lowest)];
                ++number.hits;
                // Records are numbered from 1, leaving 0 for a number not seen. They are read in
                // rising order, so the last write is the latest.
                number.lastRecord = static_cast<std::int64_t>(r + 1);
                // PairSpellingTally leaves the positions at zero, so for the lotto games they stay
                // zero here too.
                if (!layout.lotto()) ++number.byPosition[static_cast<std::size_t>(f)];
            }
        }
    }
    return numbers;
}

template <typename Tally>
std::vector<NumberTally> tallyInBlocks(HistoryGame game, const std::string& bytes,
                                       std::size_t records, std::size_t blockRecords) {
    const GameRecords& layout = gameRecords(game);
    const auto length = static_cast<std::size_t>(layout.recordLength());
    Tally tally(layout.recordLength());
    // Ten records in blocks of 3 start at 0, 3, 6 and 9, the last block holding one record. With
    // no records add is not called, and the tallies must all be zero.
    for (std::size_t first = 0; first < records; first += blockRecords) {
        const std::size_t n = std::min(blockRecords, records - first);
        tally.add({bytes.data() + first * length, n * length},
                  static_cast<std::int64_t>(first + 1));
    }
    return tally.numbers(spellingValues(layout.fieldWidth), layout.lowest, layout.highest);
}

}  // namespace

TEST(SpellingTally, EqualsTheFieldByFieldReadingInBlocksOfEverySize) {
    for (const HistoryGame game : kHistoryGames) {
        const GameRecords& layout = gameRecords(game);
        const std::string bytes =
            layout.lotto() ? craftedLottoHistory(120000, 3) : craftedDailyHistory(60000, 3);
        const std::size_t wholeRecords = bytes.size() / layout.recordLength();
        // The last records are beyond the count and must not be tallied.
        for (const std::size_t records : {wholeRecords - 9, std::size_t{1}, std::size_t{0}}) {
            const std::vector<NumberTally> expected = readFieldByField(game, bytes, records);
            // From one record at a time to 100000, more than any of these histories holds, which
            // gives everything in a single call.
            for (const std::size_t block : {1, 2, 3, 7, 64, 1000, 100000}) {
                const std::vector<NumberTally> got =
                    layout.lotto() ? tallyInBlocks<PairSpellingTally>(game, bytes, records, block)
                                   : tallyInBlocks<DailySpellingTally>(game, bytes, records, block);
                // An assertion that stops the test, since the loop below indexes both vectors by
                // the size of one.
                ASSERT_EQ(got.size(), expected.size());
                for (std::size_t i = 0; i < got.size(); ++i) {
                    SCOPED_TRACE(std::string(layout.name) + ", number " +
                                 std::to_string(layout.lowest + static_cast<int>(i)) + ", " +
                                 std::to_string(records) + " records in blocks of " +
                                 std::to_string(block));
                    EXPECT_EQ(got[i].hits, expected[i].hits);
                    EXPECT_EQ(got[i].lastRecord, expected[i].lastRecord);
                    EXPECT_EQ(got[i].byPosition, expected[i].byPosition);
                }
            }
        }
    }
}
