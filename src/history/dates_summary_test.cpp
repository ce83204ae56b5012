/*
 * Tests summarizeDates on small dates files written out as text and on one long enough to be
 * stopped part way. Each case writes the bytes, opens a DrawDatesFile for a number of draws and
 * compares the summary's fields. The long file is summarized twice through the same open object,
 * so the second pass also shows that a stopped one leaves nothing behind in it.
 */
#include "history/dates_summary.h"

#include <string>

#include "files/testing/files_fixture.h"
#include "history/date_record.h"
#include "history/draw_dates_file.h"
#include "history/testing/draw_date_printer.h"

using DatesSummaryTest = FilesTest;

TEST_F(DatesSummaryTest, TheEarliestAndLatestDatedDrawsAndTheDrawsWithoutADate) {
    // The number of draws decides how many records count, not the length of the file: nine blanks
    // opened for 4 draws give 4 undated, one blank record and three that the file lacks.
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t draws;
        DrawDate earliest, latest;
        std::int64_t undated;
    } cases[] = {
        {"in order", "20240612E20240613M20240613E", 3, {2024, 6, 12, 'E'}, {2024, 6, 13, 'E'}, 0},
        {"out of order",
         "20240613E20240612E20240613M",
         3,
         {2024, 6, 12, 'E'},
         {2024, 6, 13, 'E'},
         0},
        {"some undated",
         "         20240613M         20240612 ",
         5,
         {2024, 6, 12, ' '},
         {2024, 6, 13, 'M'},
         3},
        {"only as far as the history",
         "20240613M20240614M20250101 ",
         2,
         {2024, 6, 13, 'M'},
         {2024, 6, 14, 'M'},
         0},
        {"none dated", "         ", 4, {}, {}, 4},
        {"no draws", "20240613M", 0, {}, {}, 0},
    };
    for (const auto& c : cases) {
        writeFile("DATE3.DAT", c.bytes);
        DrawDatesFile file(files, HistoryGame::cash40);
        file.open(c.draws);
        const DatesSummary summary = summarizeDates(file, [] { return false; });
        EXPECT_EQ(summary.earliest, c.earliest) << c.what;
        EXPECT_EQ(summary.latest, c.latest) << c.what;
        EXPECT_EQ(summary.undated, c.undated) << c.what;
        EXPECT_TRUE(summary.complete) << c.what;
    }
}

TEST_F(DatesSummaryTest, AskedToStopItGivesWhatItReadSoFar) {
    const std::int64_t records = 200000;
    std::string bytes;
    // The first 65536 records fall on 1 to 28 January 2000 and the rest on 1 January 2024, so a
    // latest date still in 2000 shows that no later record was taken in.
    for (std::int64_t r = 1; r <= records; ++r)
        bytes += r <= 65536 ? dateRecord({2000, 1, 1 + static_cast<int>(r % 28), ' '})
                            : dateRecord({2024, 1, 1, ' '});
    writeFile("DATE4.DAT", bytes);
    DrawDatesFile file(files, HistoryGame::lotto54);
    // Ten draws more than the file has records; they come out undated at the end of the whole
    // pass.
    file.open(records + 10);
    int asked = 0;
    // The second question comes at record 65537, before its date is read, so the figures cover
    // exactly the first 65536 draws.
    const DatesSummary stopped = summarizeDates(file, [&asked] { return ++asked == 2; });
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(stopped.latest, (DrawDate{2000, 1, 28, ' '}));
    EXPECT_EQ(stopped.undated, 0);
    asked = 0;
    const DatesSummary whole = summarizeDates(file, [&asked] { return ++asked > 100; });
    EXPECT_TRUE(whole.complete);
    // Asked at records 1, 65537, 131073 and 196609 of the 200010 draws.
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(whole.earliest, (DrawDate{2000, 1, 1, ' '}));
    EXPECT_EQ(whole.latest, (DrawDate{2024, 1, 1, ' '}));
    EXPECT_EQ(whole.undated, 10);
}
