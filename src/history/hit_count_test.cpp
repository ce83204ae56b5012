#include "history/hit_count.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "history/history_file.h"

namespace {

using HitCountTest = FilesTest;

// How many fields hold each value, as the fields read one by one give it.
std::map<float, std::int64_t> fieldsByValue(HistoryFile& file) {
    std::map<float, std::int64_t> fields;
    for (std::int64_t r = 1; r <= file.draws(); ++r)
        for (const float value : file.fieldValues(r)) ++fields[value];
    return fields;
}

// Mostly the spellings a history holds, with every other byte mixed in as a damaged file has it.
std::string historyBytes(std::size_t size, unsigned seed) {
    const std::string usual = "0123456789 0123456789 \t\n+-.";
    std::mt19937 generator(seed);
    std::string bytes(size, ' ');
    for (char& c : bytes) {
        const unsigned draw = generator();
        c = draw % 8 == 0 ? static_cast<char>(draw >> 8) : usual[(draw >> 8) % usual.size()];
    }
    return bytes;
}

}  // namespace

TEST_F(HitCountTest, EveryValueCountsAsTheFieldsReadOneByOneInEveryGame) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values{-1, 0.5f, 0.25f, 60, 99, std::numeric_limits<float>::quiet_NaN()};
    for (int v = 0; v <= 54; ++v) values.push_back(static_cast<float>(v));
    const struct {
        HistoryGame game;
        std::size_t bytes;
        float count;
    } cases[] = {
        // Over two blocks of records, the count ending inside the last one or past the file.
        {HistoryGame::daily3, 2500000, inf},
        {HistoryGame::daily4, 2500001, 600000},
        {HistoryGame::cash40, 2500005, inf},
        {HistoryGame::lotto54, 2500000, 200001},
    };
    unsigned seed = 1;
    for (const auto& c : cases) {
        writeFile(gameRecords(c.game).fileName, historyBytes(c.bytes, seed++));
        HistoryFile file(files, c.game);
        file.open(c.count);
        ASSERT_GT(file.draws(), 0);
        const std::map<float, std::int64_t> fields = fieldsByValue(file);
        for (const float value : values) {
            const HitCount count = countHits(file, value, [] { return false; });
            // No field equals NaN, and a map cannot look it up.
            const auto found = std::isnan(value) ? fields.end() : fields.find(value);
            EXPECT_EQ(count.draws, file.draws());
            EXPECT_EQ(count.hits, found == fields.end() ? 0 : found->second)
                << gameRecords(c.game).fileName << " " << value;
        }
    }
}

TEST_F(HitCountTest, AskWhetherToStopAfterEveryBlockAndAStopOrAThrowEndsTheCount) {
    // More records than one read takes.
    writeFile("DRAW1.DAT", std::string(2500000, '7'));
    HistoryFile file(files, HistoryGame::daily3);
    file.open(std::numeric_limits<float>::infinity());
    int looks = 0;
    const HitCount all = countHits(file, 7, [&] {
        ++looks;
        return false;
    });
    EXPECT_EQ(all.hits, 2500000 / 3 * 3);
    EXPECT_EQ(looks, (2500000 / 3 + kBlockRecords - 1) / kBlockRecords);

    looks = 0;
    const HitCount stopped = countHits(file, 7, [&] { return ++looks == 2; });
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(stopped.draws, 0);
    EXPECT_EQ(stopped.hits, 0);

    struct Ended {};
    looks = 0;
    EXPECT_THROW(countHits(file, 7,
                           [&] {
                               if (++looks == 2) throw Ended{};
                               return false;
                           }),
                 Ended);
    EXPECT_EQ(looks, 2);
}

TEST_F(HitCountTest, AReadThatFailsAfterTheFirstBlockCountsNothing) {
    writeFile("DRAW1.DAT", std::string(2500000, '7'));  // several blocks
    // The open is step 1, the mapping step 2 and the first block's loading step 3; where the
    // file cannot be mapped, the first read is step 3. Each later block fails in its turn.
    const struct {
        bool mapped;
        const char* step;
    } paths[] = {{true, "loadMapped DRAW1.DAT"}, {false, "readAt DRAW1.DAT"}};
    for (const auto& path : paths) {
        for (const int failing : {4, 5}) {
            ScriptedFileSteps steps(directory, failing);
            if (!path.mapped) steps.failEvery("mapToRead", "DRAW1.DAT", ENODEV);
            HistoryFile file(steps, HistoryGame::daily3);
            file.open(std::numeric_limits<float>::infinity());
            const HitCount count = countHits(file, 7, [] { return false; });
            EXPECT_EQ(count.draws, 0) << path.step << failing;
            EXPECT_EQ(count.hits, 0) << path.step << failing;
            ASSERT_GE(steps.taken.size(), static_cast<std::size_t>(failing));
            EXPECT_EQ(steps.taken[failing - 1], path.step);
        }
    }
}

TEST(HitsPerHundred, IsThePercentTheAnalysisShows) {
    EXPECT_EQ(hitsPerHundred(3, 3), 100.0f);
    EXPECT_EQ(hitsPerHundred(3, 2), 150.0f);
    EXPECT_EQ(hitsPerHundred(1, 3), static_cast<float>(100.0 / 3));
    EXPECT_EQ(hitsPerHundred(0, 3), 0.0f);
    EXPECT_EQ(hitsPerHundred(0, 0), 0.0f);
}
