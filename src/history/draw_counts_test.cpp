/*
 * Tests the loading of BATCH.DAT and the two conversions of its record. The loading tests put a
 * file of known bytes, or something that is no readable file, in the fixture's directory and
 * compare the counts that come back. Counts are mostly set to other values before a load, so that
 * zeros can only come from the load itself. The last test needs no file and sends counts through
 * the record and back.
 */
#include "history/draw_counts.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/testing/files_fixture.h"
#include "history/testing/counts_bytes.h"

class LoadDrawCounts : public FilesTest {
protected:
    // One object for the whole test, so successive loads share its descriptor, which the tests of
    // a changed file depend on.
    CountsFile countsFile{files};
};

TEST_F(LoadDrawCounts, DecodesTheFirstSixteenBytesAndNeverWrites) {
    using namespace std::string_literals;
    // In the ten-byte case the third count, 3, is 0x40400000: its low half is zero and its high
    // half is cut off, so it reads as 0.
    const struct {
        const char* what;
        std::string bytes;
        DrawCounts counts;
    } cases[] = {
        {"empty", "", {0, 0, 0, 0}},
        {"whole record",
         "\x00\x80\xB6\x43"s
         "\x00\x00\x48\x43"s
         "\x00\x00\x00\x00"s
         "\x00\x00\xC8\x42"s,
         {365, 200, 0, 100}},
        {"eight bytes", countsBytes(365, 200, 0, 0).substr(0, 8), {365, 200, 0, 0}},
        // The high half of the third count is missing and reads as zero bytes.
        {"ten bytes", countsBytes(1, 2, 3, 4).substr(0, 10), {1, 2, 0, 0}},
        {"further records ignored",
         countsBytes(5, 6, 7, 8) + countsBytes(9, 9, 9, 9),
         {5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        writeFile("BATCH.DAT", c.bytes);
        // A new object for each case, so no descriptor is carried over from the case before.
        CountsFile file(files);
        // The 9s would show up in any field that the load failed to set.
        DrawCounts counts{9, 9, 9, 9};
        loadDrawCounts(counts, file);
        EXPECT_EQ(counts.daily3Draws, c.counts.daily3Draws) << c.what;
        EXPECT_EQ(counts.daily4Draws, c.counts.daily4Draws) << c.what;
        EXPECT_EQ(counts.cash40Draws, c.counts.cash40Draws) << c.what;
        EXPECT_EQ(counts.lotto54Draws, c.counts.lotto54Draws) << c.what;
        // Short and overlong files alike must keep their bytes; loading does not pad or trim them.
        EXPECT_EQ(readFile("BATCH.DAT"), c.bytes) << c.what;
    }
}

TEST_F(LoadDrawCounts, MissingFileIsLeftBehindEmpty) {
    DrawCounts counts{1, 2, 3, 4};
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws + counts.daily4Draws + counts.cash40Draws + counts.lotto54Draws,
              0);
    ASSERT_TRUE(fileExists("BATCH.DAT"));
    // Created but not filled: a load writes no zero counts into the file.
    EXPECT_EQ(std::filesystem::file_size(directory / "BATCH.DAT"), 0u);
}

TEST_F(LoadDrawCounts, ALaterLoadReadsTheFileAsItNowStands) {
    DrawCounts counts;
    writeFile("BATCH.DAT", countsBytes(10, 20, 30, 40));
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws, 10);

    // Rewritten in place: the open file is read again.
    writeFile("BATCH.DAT", countsBytes(11, 21, 31, 41));
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws, 11);
    EXPECT_EQ(counts.lotto54Draws, 41);

    // Replaced by renaming a new version into place.
    writeFile("BATCH.NEW", countsBytes(12, 22, 32, 42));
    // After the rename the name leads to another inode while the descriptor still holds the old
    // file. Without the stillNamed check this load would give 11 and 41 again.
    std::filesystem::rename(directory / "BATCH.NEW", directory / "BATCH.DAT");
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws, 12);
    EXPECT_EQ(counts.lotto54Draws, 42);

    std::filesystem::remove(directory / "BATCH.DAT");
    // With the name gone, the load opens the file anew, which creates an empty one and gives zeros
    // instead of the counts last seen.
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws, 0);
    EXPECT_TRUE(fileExists("BATCH.DAT"));
}

TEST_F(LoadDrawCounts, AFileThatCannotBeReadGivesZeroCounts) {
    // A directory under the file's name: it exists, but there is no record to be read from it.
    std::filesystem::create_directory(directory / "BATCH.DAT");
    DrawCounts counts{1, 2, 3, 4};
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws + counts.daily4Draws + counts.cash40Draws + counts.lotto54Draws,
              0);

    std::filesystem::remove(directory / "BATCH.DAT");
    ASSERT_EQ(::mkfifo((directory / "BATCH.DAT").c_str(), 0600), 0);
    // Set again, since the load before left zeros that would hide a second load that does nothing.
    counts = {1, 2, 3, 4};
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws + counts.daily4Draws + counts.cash40Draws + counts.lotto54Draws,
              0);
}

TEST_F(LoadDrawCounts, AReadThatFailsGivesZeroCounts) {
    writeFile("BATCH.DAT", countsBytes(1, 2, 3, 4));
    // The file is there and holds good counts; it is the read that fails, so this reaches the
    // other half of the condition in readRecord.
    files.failEvery("readAt", "BATCH.DAT", EIO);
    DrawCounts counts{1, 2, 3, 4};
    loadDrawCounts(counts, countsFile);
    EXPECT_EQ(counts.daily3Draws + counts.daily4Draws + counts.cash40Draws + counts.lotto54Draws,
              0);
}

// The data base writes the record the analysis reads, byte for byte as the file holds it.
TEST(CountsRecord, TheRecordWrittenIsTheOneRead) {
    // Fractions, a negative and large values must survive, as the record carries the bits of each
    // float and is not limited to sensible counts.
    for (const DrawCounts& counts :
         {DrawCounts{}, DrawCounts{365, 200, 0, 12.5f}, DrawCounts{1e7f, -1, 16777216, 0.25f}}) {
        const CountsRecord record = countsRecord(counts);
        EXPECT_EQ(std::string(record.data(), record.size()), countsBytes(counts));
        const DrawCounts read = countsInRecord(record);
        for (HistoryGame game : kHistoryGames)
            EXPECT_EQ(drawCount(read, game), drawCount(counts, game));
    }
}
