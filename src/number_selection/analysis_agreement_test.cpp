// The report's figures for every number of every game are the analysis's own, damaged files
// included.
#include <gtest/gtest.h>

#include <map>

#include "history/history_file.h"
#include "history/history_game.h"
#include "history/hit_count.h"
#include "number_selection/hit_analysis.h"
#include "screen_kit/testing/program_fixture.h"
#include "statistics/combination_check.h"
#include "statistics/number_frequency.h"

namespace {

// Reads one history in three ways: in blocks through FrequencyTally, field by field through
// HistoryFile, and through analyseDraw. The tally is the middle term: it is held against the
// fields first and the analysis second, so a mismatch shows which side differs.
class AnalysisAgreementTest : public ProgramTest {
protected:
    AnalysisAgreementTest() { program.settings.soundFlag = 'N'; }

    FrequencyTally tallied(HistoryGame game, float count) {
        HistoryFile file(files, game);
        file.open(count);
        FrequencyTally tally(game);
        EXPECT_TRUE(readBlocks(
            file,
            [&tally](std::int64_t first, std::span<const char> records) {
                // The number of the block's first record goes along with the records, so that the
                // tally can give lastRecord as a position in the whole file and not in the block.
                tally.add(records, first);
            },
            [] { return false; }));
        return tally;
    }

    // Each number's hits and latest record as the fields read one by one give them.
    std::map<int, Occurrences> readFieldByField(HistoryGame game, float count) {
        HistoryFile file(files, game);
        file.open(count);
        std::map<int, Occurrences> numbers;
        for (std::int64_t r = 1; r <= file.draws(); ++r)
            for (const float value : file.fieldValues(r)) {
                const int n = static_cast<int>(value);
                // A value with a fraction is no number of the game: 9.9 is cut to 9, which differs
                // from 9.9, so it is skipped.
                if (static_cast<float>(n) != value) continue;
                ++numbers[n].draws;
                // Records are read in ascending order, so the last assignment leaves the latest
                // record.
                numbers[n].lastRecord = r;
            }
        return numbers;
    }

    void expectAgreement(HistoryGame game, float count, const std::string& label) {
        // analyseDraw is not handed the count, so it has to be put into the program's counts; the
        // two readers get it as an argument.
        drawCount(program.counts, game) = count;
        const FrequencyTally tally = tallied(game, count);
        // The map is not const because looking up a number that no field gave adds a default
        // entry, which then stands for no hits.
        std::map<int, Occurrences> fields = readFieldByField(game, count);
        for (const NumberFigures& figures : tally.numbers()) {
            EXPECT_EQ(figures.hits, fields[figures.number].draws) << label << figures.number;
            EXPECT_EQ(figures.lastRecord, fields[figures.number].lastRecord)
                << label << figures.number;
            device.pressKeys({"A"});
            ASSERT_EQ(run([&] { analyseDraw(program, game, static_cast<float>(figures.number)); }),
                      Outcome::returned);
            const auto number = std::to_string(figures.number);
            EXPECT_EQ(program.hit.draws, static_cast<float>(tally.draws())) << label << number;
            EXPECT_EQ(program.hit.hits, static_cast<float>(figures.hits)) << label << number;
            EXPECT_EQ(program.hit.percent, hitsPerHundred(figures.hits, tally.draws()))
                << label << number;
        }
    }
};

TEST_F(AnalysisAgreementTest, EveryNumberOfEveryGameOnDamagedFiles) {
    using G = HistoryGame;
    // Built by length, because a zero byte inside a plain literal would end the string there.
    const std::string nul(1, '\0');
    // The daily3 bytes, for example, are 17 characters: five records of three and the piece 12.
    // Counts 1 and 4 are therefore below the whole records, 5 is exactly at them and 9 is beyond.
    const struct {
        G game;
        std::string bytes;
        std::vector<float> counts;  // below, at and beyond the whole records, and not whole
    } cases[] = {
        // Blanks, letters, a tab, a zero byte, then a trailing piece.
        {G::daily3, "771 07x45\t" + nul + "9" + "999" + "12", {1, 4, 5, 9, 3.7f}},
        {G::daily4, "0012 9 9a+-.7" + nul + "000" + "7777" + "777", {2, 4, 50}},
        {G::cash40,
         "07 7177 4040"
         "ab12 9\n9-7.5"
         "41 0 0 0 0 0" +
             std::string("4", 1),
         {1, 2, 3, 1000}},
        {G::lotto54,
         "54 1 2 3 4 5"
         "0554 554 5x5"
         "  " +
             nul +
             "9+9-9.9"
             "5",
         {2, 3, 4}},
    };
    for (const auto& c : cases) {
        writeFile(std::string(gameRecords(c.game).fileName), c.bytes);
        for (float count : c.counts)
            expectAgreement(c.game, count,
                            std::string(gameRecords(c.game).name) + " count " +
                                std::to_string(count) + ", number ");
    }
}

TEST_F(AnalysisAgreementTest, AHistoryOfManyBlocksAgreesToo) {
    // Enough records for several blocks of reading, the analysis's and the report's.
    std::string bytes;
    // The values run from 10 to 1006. Those under 100 give only two characters and those from 1000
    // are cut to three, so the digits shift across record bounds and the file holds fewer than
    // 400000 whole records.
    for (int r = 0; r < 400000; ++r) bytes += std::to_string(r % 997 + 10).substr(0, 3);
    writeFile("DRAW1.DAT", bytes);
    expectAgreement(HistoryGame::daily3, 400000, "many blocks, digit ");
}

}  // namespace
