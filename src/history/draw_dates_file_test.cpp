/*
 * Exercises DrawDatesFile on short files spelled out as text, on files that cannot be read and on
 * long generated ones. The short cases compare whole lists of dates, collected record by record.
 * The long files follow a formula from record number to date, so any record can be checked
 * wherever it is read from. Together they cover blocks loaded forwards, backwards and in runs, the
 * limit set by the history, and a file that fails or shrinks while open.
 */
#include "history/draw_dates_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "history/date_record.h"
#include "history/testing/draw_date_printer.h"

namespace {

std::vector<DrawDate> allDates(DrawDatesFile& file) {
    std::vector<DrawDate> dates;
    for (std::int64_t r = 1; r <= file.draws(); ++r) dates.push_back(file.date(r));
    return dates;
}

// Record r of a long dates file: midday and evening in turn on days that change with r, so that
// any record read from the wrong place shows.
DrawDate longFileDate(std::int64_t r) {
    // Two records share a day and each month has 28 days, so the dates are all real. Records 1 and
    // 2 are midday and evening of 1 January 1900, record 3 is midday of the 2nd, and record 57 is
    // midday of 1 February.
    const int day = static_cast<int>((r - 1) / 2);
    return {1900 + day / (12 * 28), 1 + day / 28 % 12, 1 + day % 28, r % 2 ? 'M' : 'E'};
}

std::int64_t readsOf(const std::vector<std::string>& taken, const std::string& step) {
    // Counts the entries equal to the whole text of the step, file name included.
    return std::count(taken.begin(), taken.end(), step);
}

}  // namespace

using DrawDatesFileTest = FilesTest;

TEST_F(DrawDatesFileTest, ReadsTheDatesOfTheHistorysDrawsAndNoDateWhereTheFileHasNone) {
    using namespace std::string_literals;
    using D = std::vector<DrawDate>;
    const DrawDate a{2024, 6, 13, 'M'}, b{2024, 6, 13, 'E'}, c{2024, 6, 14, ' '};
    // A damaged record, with 30 February or a zero byte among its digits, gives an unknown date
    // and does not disturb the record after it.
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t draws;
        D dates;
    } cases[] = {
        {"as many as the history", "20240613M20240613E20240614 ", 3, D{a, b, c}},
        {"a shorter file", "20240613M20240613E", 4, D{a, b, {}, {}}},
        {"a longer file", "20240613M20240613E20240614 ", 2, D{a, b}},
        {"a part record at the end", "20240613M20240613E2024", 3, D{a, b, {}}},
        {"unknown and damaged records", "         20240613E20240230 2024061\0M20240614 "s, 5,
         D{{}, b, {}, {}, c}},
        {"an empty file", "", 2, D{{}, {}}},
        {"no draws", "20240613M", 0, D{}},
        {"a damaged count", "20240613M", -5, D{}},
    };
    for (const auto& k : cases) {
        writeFile("DATE1.DAT", k.bytes);
        DrawDatesFile file(files, HistoryGame::daily3);
        file.open(k.draws);
        EXPECT_EQ(allDates(file), k.dates) << k.what;
        // Record 0 and the one after the last draw lie just outside the history; where the file is
        // longer, the second must stay hidden although its bytes exist.
        EXPECT_EQ(file.date(0), DrawDate{}) << k.what;
        EXPECT_EQ(file.date(file.draws() + 1), DrawDate{}) << k.what;
        file.close();
        EXPECT_EQ(readFile("DATE1.DAT"), k.bytes) << k.what;
    }
}

TEST_F(DrawDatesFileTest, EachGameReadsItsOwnFileAndAMissingOneStaysMissing) {
    writeFile("DATE4.DAT", "20250308 ");
    writeFile("DATE1.DAT", "20240613M");
    DrawDatesFile lotto(files, HistoryGame::lotto54);
    // Two draws against a file of one record, so the second has no date.
    lotto.open(2);
    EXPECT_EQ(allDates(lotto), (std::vector<DrawDate>{{2025, 3, 8, ' '}, {}}));
    DrawDatesFile cash(files, HistoryGame::cash40);
    cash.open(1);
    EXPECT_EQ(cash.date(1), DrawDate{});
    cash.close();
    // DATE3.DAT was asked for while missing; DATE2.DAT belongs to daily4, which is not opened
    // here. Neither may have appeared.
    EXPECT_FALSE(fileExists("DATE3.DAT"));
    EXPECT_FALSE(fileExists("DATE2.DAT"));
}

TEST_F(DrawDatesFileTest, FilesThatCannotBeReadGiveNoDates) {
    const auto path = directory / "DATE2.DAT";
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and are handed the
        // path.
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"symlink loop", [](const auto& p) { std::filesystem::create_symlink(p, p); }},
        {"FIFO", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }},
        {"no read permission",
         [](const auto& p) {
             std::ofstream(p) << "20240613M";
             std::filesystem::permissions(p, std::filesystem::perms::none);
         }},
    };
    for (const auto& c : cases) {
        // Clears what the case before left under the same name, be it a directory, a link or a
        // FIFO.
        std::filesystem::remove_all(path);
        c.make(path);
        // Permissions do not stop the superuser, so only the other cases hold there.
        if (c.what == std::string("no read permission") && ::geteuid() == 0) continue;
        DrawDatesFile file(files, HistoryGame::daily4);
        file.open(1);
        // The history's count stands even when its dates cannot be had.
        EXPECT_EQ(file.draws(), 1) << c.what;
        EXPECT_EQ(file.date(1), DrawDate{}) << c.what;
    }
}

TEST_F(DrawDatesFileTest, AReadThatFailsLeavesTheDrawsWithoutDates) {
    writeFile("DATE1.DAT", "20240613M20240613E");
    // Opening still works, so the limit is 2 until the first read fails. That failure sets it to
    // 0, and the second date is then unknown without another read.
    files.failEvery("readAt", "DATE1.DAT", EIO);
    DrawDatesFile file(files, HistoryGame::daily3);
    file.open(2);
    EXPECT_EQ(file.date(1), DrawDate{});
    EXPECT_EQ(file.date(2), DrawDate{});
    EXPECT_EQ(file.draws(), 2);
}

TEST_F(DrawDatesFileTest, ALongFileIsReadInBlocksInAnyOrder) {
    const std::int64_t records = 50000;
    std::string bytes;
    for (std::int64_t r = 1; r <= records; ++r) bytes += dateRecord(longFileDate(r));
    // One record more than the history has. Its year, 2030, lies far from those of the formula, so
    // reading past the limit would show.
    writeFile("DATE2.DAT", bytes + dateRecord({2030, 1, 1, ' '}));
    DrawDatesFile file(files, HistoryGame::daily4);
    file.open(records);
    for (std::int64_t r = 1; r <= records; ++r) ASSERT_EQ(file.date(r), longFileDate(r)) << r;
    EXPECT_EQ(file.date(records + 1), DrawDate{});
    // With 16384 records to a block this pass loads four, starting at 1, 16385, 32769 and 49153.
    // The bounds are wider, so the block size can change somewhat without breaking the test.
    const std::int64_t inOrder = readsOf(files.taken, "readAt DATE2.DAT");
    EXPECT_GE(inOrder, 2);
    EXPECT_LE(inOrder, 8);
    // Going backwards, a step that falls before the start of the block loads a new one beginning
    // at that record.
    for (std::int64_t r = records; r >= 1; r -= 997) ASSERT_EQ(file.date(r), longFileDate(r)) << r;
    // The run goes past the history, into the record the file holds beyond it.
    std::vector<DrawDate> run(40);
    // Covers records 49981 to 50020: 20 with dates and 20 past the history.
    file.dates(records - 19, run);
    for (std::int64_t i = 0; i < 40; ++i) {
        const std::int64_t r = records - 19 + i;
        EXPECT_EQ(run[i], r <= records ? longFileDate(r) : DrawDate{}) << r;
    }  // Runs that cross from block to block, the whole history among them.
    // The last run starts inside the block that the second one loaded at 16380. It takes 4 records
    // from there, then loads blocks at 32764 and 49148.
    for (const auto& [first, count] :
         {std::pair<std::int64_t, std::size_t>{1, records}, {16380, 20}, {32760, 17000}}) {
        std::vector<DrawDate> across(count);
        file.dates(first, across);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(across[i], longFileDate(first + static_cast<std::int64_t>(i))) << first + i;
    }
}

TEST_F(DrawDatesFileTest, AFileThatShrinksWhileOpenHasNoDatesPastItsEnd) {
    const std::int64_t records = 40000;
    std::string bytes;
    for (std::int64_t r = 1; r <= records; ++r) bytes += dateRecord(longFileDate(r));
    writeFile("DATE1.DAT", bytes);
    DrawDatesFile file(files, HistoryGame::daily3);
    file.open(records);
    // Loads the first block, records 1 to 16384, and leaves the limit at the 40000 records the
    // file had when opened.
    ASSERT_EQ(file.date(1), longFileDate(1));
    std::filesystem::resize_file(directory / "DATE1.DAT", 30000 * kDateRecordLength);
    // Outside the first block, so this reads from record 29999 on. The file now gives 2 of the
    // 10002 records wanted, and the rest of the block is filled with blanks.
    EXPECT_EQ(file.date(29999), longFileDate(29999));
    EXPECT_EQ(file.date(30000), longFileDate(30000));
    // Still within the limit and the block loaded above, so the unknown date comes from decoding
    // the blanks.
    EXPECT_EQ(file.date(30001), DrawDate{});
    EXPECT_EQ(file.date(records), DrawDate{});
}
