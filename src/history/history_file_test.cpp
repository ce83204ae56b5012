/*
 * Tests the history reader on real files in a scratch directory, from the count of draws and the
 * record shapes up to files of several blocks. Where a system call has to fail, ScriptedFileSteps
 * stands in for the plain file steps and refuses a named step with a chosen errno. That drives the
 * reader down its mapped path, its read path and its failures in turn. Several tests go through
 * countHits as well, so that block-by-block reading is covered along with single records.
 */
#include "history/history_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "history/hit_count.h"

namespace {

// Copies each record, because fieldValues reuses one array for its result. draws() is asked again
// on each round, so a read that fails ends the loop.
std::vector<std::vector<float>> allRecords(HistoryFile& file) {
    std::vector<std::vector<float>> records;
    for (std::int64_t r = 1; r <= file.draws(); ++r) {
        const auto values = file.fieldValues(r);
        records.emplace_back(values.begin(), values.end());
    }
    return records;
}

}  // namespace

TEST(DrawRecordCount, WholeCountsUpToTheWholeRecordsAndNothingForDamagedCounts) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The last two rows guard the number types: 16777216 is 2^24, up to which a float holds every
    // whole number, and 3000000000 does not fit 32 bits. Minus zero, the negatives and NaN all
    // fail the test for one or more.
    const struct {
        float count;
        std::int64_t wholeRecords;
        std::int64_t draws;
    } cases[] = {
        {3, 5, 3},
        {5, 3, 3},
        {5, 5, 5},
        {2.9f, 5, 2},
        {1, 5, 1},
        {0.99f, 5, 0},
        {0, 5, 0},
        {-0.0f, 5, 0},
        {-1, 5, 0},
        {-inf, 5, 0},
        {std::nanf(""), 5, 0},
        {-std::nanf(""), 5, 0},
        {inf, 5, 5},
        {1e30f, 5, 5},
        {std::numeric_limits<float>::max(), 5, 5},
        {50, 0, 0},
        {inf, 0, 0},
        {16777216, 20000000, 16777216},
        {3e9f, 4000000000, 3000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawRecordCount(c.count, c.wholeRecords), c.draws)
            << c.count << " of " << c.wholeRecords;
}

TEST(GameRecords, EachGameHasItsFileAndRecordShape) {
    const struct {
        HistoryGame game;
        const char* name;
        int length, width, fields;
    } cases[] = {
        {HistoryGame::daily3, "DRAW1.DAT", 3, 1, 3},
        {HistoryGame::daily4, "DRAW2.DAT", 4, 1, 4},
        {HistoryGame::cash40, "DRAW3.DAT", 12, 2, 6},
        {HistoryGame::lotto54, "DRAW4.DAT", 12, 2, 6},
    };
    // The length is derived, not stored: six fields of two characters make 12 bytes.
    for (const auto& c : cases) {
        const GameRecords& l = gameRecords(c.game);
        EXPECT_STREQ(l.fileName, c.name);
        EXPECT_EQ(l.recordLength(), c.length);
        EXPECT_EQ(l.fieldWidth, c.width);
        EXPECT_EQ(l.fields, c.fields);
    }
}

using HistoryFileTest = FilesTest;

TEST_F(HistoryFileTest, ReadsTheFieldValuesOfTheWholeRecordsUpToTheCount) {
    using namespace std::string_literals;
    using V = std::vector<std::vector<float>>;
    // The rows cover a count below, at and above the records present, a fraction, and bytes left
    // over: "12345" holds one record of three, and "45" is dropped. "07 77 17  40" splits into
    // "07", " 7", "7 ", "17", two blanks and "40", hence 7, 7, 7, 17, 0, 40.
    const struct {
        HistoryGame game;
        const char* name;
        std::string bytes;
        float count;
        V records;
    } cases[] = {
        {HistoryGame::daily3, "DRAW1.DAT", "771072345", 3, V{{7, 7, 1}, {0, 7, 2}, {3, 4, 5}}},
        {HistoryGame::daily3, "DRAW1.DAT", "771072345", 2, V{{7, 7, 1}, {0, 7, 2}}},
        {HistoryGame::daily3, "DRAW1.DAT", "771072345", 50, V{{7, 7, 1}, {0, 7, 2}, {3, 4, 5}}},
        {HistoryGame::daily3, "DRAW1.DAT",
         "7 1A\0"s
         "9",
         2.5f, V{{7, 0, 1}, {0, 0, 9}}},
        {HistoryGame::daily3, "DRAW1.DAT", "12345", 9, V{{1, 2, 3}}},
        {HistoryGame::daily4, "DRAW2.DAT", "00129990123", 5, V{{0, 0, 1, 2}, {9, 9, 9, 0}}},
        {HistoryGame::cash40, "DRAW3.DAT",
         "07 77 17  40"
         "010203040506"
         "0909",
         9, V{{7, 7, 7, 17, 0, 40}, {1, 2, 3, 4, 5, 6}}},
        {HistoryGame::lotto54, "DRAW4.DAT", "54 1 2 3 4 5", 1, V{{54, 1, 2, 3, 4, 5}}},
        {HistoryGame::daily3, "DRAW1.DAT", "", 50, V{}},
        {HistoryGame::daily3, "DRAW1.DAT", "771", -1, V{}},
        {HistoryGame::daily3, "DRAW1.DAT", "771", std::nanf(""), V{}},
    };
    for (const auto& c : cases) {
        writeFile(c.name, c.bytes);
        HistoryFile file(files, c.game);
        file.open(c.count);
        EXPECT_EQ(allRecords(file), c.records) << c.name << " count " << c.count;
        // Record numbers start at 1, so 0 and draws() + 1 are the nearest ones outside.
        EXPECT_TRUE(file.fieldValues(0).empty());
        EXPECT_TRUE(file.fieldValues(file.draws() + 1).empty());
        file.close();
        // Opening and reading must leave the bytes as they were.
        EXPECT_EQ(readFile(c.name), c.bytes);
    }
}

TEST_F(HistoryFileTest, MissingFileIsLeftBehindEmptyWithNoRecords) {
    HistoryFile file(files, HistoryGame::lotto54);
    file.open(50);
    EXPECT_EQ(file.draws(), 0);
    file.close();
    // A second close finds no descriptor and no window, and must do nothing.
    file.close();
    ASSERT_TRUE(fileExists("DRAW4.DAT"));
    EXPECT_EQ(std::filesystem::file_size(directory / "DRAW4.DAT"), 0u);
    EXPECT_FALSE(fileExists("DRAW1.DAT"));
}

TEST_F(HistoryFileTest, FilesThatCannotBeReadHaveNoRecords) {
    const auto path = directory / "DRAW1.DAT";
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"symlink loop", [](const auto& p) { std::filesystem::create_symlink(p, p); }},
        {"FIFO", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }},
        {"no read permission",
         [](const auto& p) {
             // Two whole records, so that a result of no draws cannot come from the file being too
             // short.
             std::ofstream(p) << "777777";
             std::filesystem::permissions(p, std::filesystem::perms::none);
         }},
    };
    for (const auto& c : cases) {
        // Each case puts something else at the same path, so the one before has to go first.
        std::filesystem::remove_all(path);
        c.make(path);
        // Permissions do not stop the superuser, so only the other cases hold there.
        if (c.what == std::string("no read permission") && ::geteuid() == 0) continue;
        HistoryFile file(files, HistoryGame::daily3);
        file.open(2);
        EXPECT_EQ(file.draws(), 0) << c.what;
        EXPECT_TRUE(file.fieldValues(1).empty()) << c.what;
    }
}

TEST_F(HistoryFileTest, AReadThatFailsLeavesNoRecords) {
    writeFile("DRAW1.DAT", "111222");
    const struct {
        const char* mapping;  // how mapping the file goes: "" when it works
        const char* failing;
    } cases[] = {{"", "loadMapped"}, {"mapToRead", "readAt"}, {"loadMapped", "readAt"}};
    // In the first row mapping works and loading the block fails with EIO, which closes the
    // history at once. In the other two, mapping or loading is refused with EINVAL, so loadBlock
    // turns to readAt, and that fails.
    for (const auto& c : cases) {
        ScriptedFileSteps steps(directory);
        // EINVAL, as a system says that cannot load a mapping ahead
        if (*c.mapping) steps.failEvery(c.mapping, "DRAW1.DAT", EINVAL);
        steps.failEvery(c.failing, "DRAW1.DAT", EIO);
        HistoryFile file(steps, HistoryGame::daily3);
        file.open(2);
        // open looks only at the file's size, so both draws are still counted until the first read
        // fails.
        ASSERT_EQ(file.draws(), 2);
        EXPECT_TRUE(file.fieldValues(1).empty()) << c.failing;
        EXPECT_EQ(file.draws(), 0) << c.failing;
    }
}

TEST_F(HistoryFileTest, ReadsAlikeWhetherTheFileIsMappedOrRead) {
    // Larger than a mapped window, with a trailing piece, every byte value in it.
    std::string bytes(10'000'003, '0');
    // The twelve-character pattern is as long as a record, so it alone would make all records
    // alike. Every seventh byte is overwritten, and as 7 and 12 share no factor, the change
    // reaches each place in a record.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = i % 7 == 0 ? static_cast<char>(i * 2654435761u >> 13) : "0123 4567 89"[i % 12];
    writeFile("DRAW4.DAT", bytes);
    const char* const refusals[] = {"", "mapToRead", "loadMapped"};
    std::vector<std::vector<float>> firstRecords;
    std::vector<std::int64_t> firstHits;
    // The first round refuses nothing, and its results are what the two reading rounds are
    // compared with.
    for (const char* refused : refusals) {
        ScriptedFileSteps steps(directory);
        if (*refused) steps.failEvery(refused, "DRAW4.DAT", EINVAL);
        HistoryFile file(steps, HistoryGame::lotto54);
        file.open(std::numeric_limits<float>::infinity());
        std::vector<std::int64_t> hits;
        for (const float value : {0.0f, 7.0f, 40.0f, 99.0f}) {
            hits.push_back(countHits(file, value, [] { return false; }).hits);
            // 10,000,003 bytes hold 833,333 records of 12 bytes, with 7 bytes over. A failed read
            // would have brought this down to 0.
            EXPECT_EQ(file.draws(), 833'333) << refused;
        }
        std::vector<std::vector<float>> records = allRecords(file);
        ASSERT_EQ(records.size(), 833'333u) << refused;
        // Makes sure that each round took the path it was meant to; otherwise equal results would
        // prove nothing.
        const bool read = std::ranges::count(steps.taken, "readAt DRAW4.DAT") > 0;
        EXPECT_EQ(read, *refused != '\0') << refused;
        if (!*refused) {
            firstRecords = std::move(records);
            firstHits = hits;
            continue;
        }
        EXPECT_EQ(hits, firstHits) << refused;
        EXPECT_TRUE(records == firstRecords) << refused;
    }
}

TEST_F(HistoryFileTest, AFileThatShrinksWhileOpenHasNoRecordsLeft) {
    // More records than one block holds; the block of record 1 is at hand when the file shrinks,
    // whether it is mapped or read.
    const std::int64_t records = 400000;
    // Four cases: the block at hand is mapped or read, and it is then used through countHits or
    // through fieldValues.
    for (const bool mapped : {true, false}) {
        for (const bool counted : {true, false}) {
            writeFile("DRAW1.DAT", std::string(records * 3, '7'));
            ScriptedFileSteps steps(directory);
            // Any error will do here, since an empty window is enough to send loadBlock to readAt.
            if (!mapped) steps.failEvery("mapToRead", "DRAW1.DAT", ENODEV);
            HistoryFile file(steps, HistoryGame::daily3);
            file.open(records);
            ASSERT_EQ(file.draws(), records);
            ASSERT_EQ(file.fieldValues(1).size(), 3u);
            // One whole record remains, yet the history must count as lost, not as one draw.
            std::filesystem::resize_file(directory / "DRAW1.DAT", 3);
            if (counted) {
                // When mapped, the check of the first block fails. When read, the first block is
                // still counted from the buffer, but the next read falls short and countHits drops
                // the hits it had.
                const HitCount count = countHits(file, 7, [] { return false; });
                EXPECT_EQ(count.draws, 0) << mapped;
                EXPECT_EQ(count.hits, 0) << mapped;
            } else if (mapped) {
                // Record 32768 lies in the block already loaded, but starts at byte 98301, far
                // beyond the three bytes left.
                EXPECT_TRUE(file.fieldValues(kBlockRecords / 2).empty());
                EXPECT_EQ(file.draws(), 0);
            } else {
                // A block read before the file shrank is what was read; the next is not there.
                EXPECT_EQ(file.fieldValues(kBlockRecords / 2).size(), 3u);
                EXPECT_TRUE(file.fieldValues(kBlockRecords + 1).empty());
                EXPECT_EQ(file.draws(), 0);
            }
        }
    }
}

TEST_F(HistoryFileTest, CountsHitsAcrossBlocksOfAHistoryLargerThanOneRead) {
    // Record r holds the digits of r mod 1000; each digit then fills each place 1/10 of the time.
    const std::int64_t records = 1000000;
    std::string bytes;
    // r starts at 0 here while the reader numbers records from 1, so record n holds the digits of
    // n - 1.
    for (std::int64_t r = 0; r < records; ++r) {
        const int n = static_cast<int>(r % 1000);
        bytes += static_cast<char>('0' + n / 100);
        bytes += static_cast<char>('0' + n / 10 % 10);
        bytes += static_cast<char>('0' + n % 10);
    }
    // The two extra bytes are less than a record and must not be counted.
    writeFile("DRAW1.DAT", bytes + "12");
    HistoryFile file(files, HistoryGame::daily3);
    file.open(std::numeric_limits<float>::infinity());
    const HitCount all = countHits(file, 4, [] { return false; });
    EXPECT_EQ(all.draws, records);
    EXPECT_EQ(all.hits, records * 3 / 10);
    EXPECT_EQ(file.fieldValues(records).size(), 3u);
    // The last record is made from 999999 and holds 9, 9, 9.
    EXPECT_EQ(file.fieldValues(records)[2], 9);
    // Record kBlockRecords + 1, just past the first block, holds 65536 % 1000 = 536.
    EXPECT_EQ(file.fieldValues(kBlockRecords + 1)[0], 5);

    // Opening again without a close must drop the old block and count.
    file.open(1500);
    const HitCount some = countHits(file, 4, [] { return false; });
    EXPECT_EQ(some.draws, 1500);
    // Numbers 0 to 999 hold 300 fours. The 500 draws after them run from 0 to 499 and add 100 in
    // the hundreds, 50 in the tens and 50 in the units.
    EXPECT_EQ(some.hits, 300 + 100 + 50 + 50);
}
