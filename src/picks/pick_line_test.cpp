/*
 * These tests pin the format of a line in the pick book from both sides. The first writes games
 * and reads them back, the second reads variants that must give the same game as the plain line,
 * and the third lists lines that must give none. Each test uses one CsvFields for all its lines,
 * so anything left over from one line would show in the next.
 */
#include "picks/pick_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cases cover a zero digit, a repeated digit, a leap day and midnight, and lotto numbers that
// are not sorted. A daily game leaves the rest of its six places zero, and since equality compares
// all six, reading must leave them zero too.
TEST(PickLine, WritesTheTimeTheMenusNameAndTheNumbersInTheOrderDrawn) {
    const std::vector<std::pair<Pick, std::string>> cases = {
        {{{2024, 5, 1, 9, 4, 3}, HistoryGame::daily3, {0, 7, 0}},
         "2024-05-01 09:04:03,Daily 3,0 7 0"},
        {{{2023, 12, 31, 23, 59, 59}, HistoryGame::daily4, {9, 1, 1, 0}},
         "2023-12-31 23:59:59,Daily 4,9 1 1 0"},
        {{{2024, 2, 29, 0, 0, 0}, HistoryGame::cash40, {40, 1, 17, 3, 22, 9}},
         "2024-02-29 00:00:00,CASH 40,40 1 17 3 22 9"},
        {{{2024, 1, 2, 12, 30, 0}, HistoryGame::lotto54, {54, 5, 12, 33, 1, 48}},
         "2024-01-02 12:30:00,LOTTO 54,54 5 12 33 1 48"},
    };
    // One reader of fields for every line, as the book's reader keeps one.
    CsvFields csv;
    for (const auto& [pick, line] : cases) {
        EXPECT_EQ(pickLine(pick), line);
        EXPECT_EQ(readPickLine(line, csv), pick) << line;
    }
}

// Quoted fields, blanks around fields and between numbers, zeros before a number and empty fields
// at the end all read as one and the same game.
TEST(PickLine, ReadsWhatASpreadsheetMayWrite) {
    const Pick lotto{{2024, 1, 2, 12, 30, 0}, HistoryGame::lotto54, {54, 5, 12, 33, 1, 48}};
    const std::vector<std::string> lines = {
        "\"2024-01-02 12:30:00\",\"LOTTO 54\",\"54 5 12 33 1 48\"",
        " 2024-01-02 12:30:00 , LOTTO 54 ,  54  5 12 33 1 48 ",
        "2024-01-02 12:30:00,LOTTO 54,54 05 12 33 01 48",
        "2024-01-02 12:30:00,\"LOTTO 54\",54 5 12 33 1 48,,",
    };
    CsvFields csv;
    for (const std::string& line : lines) EXPECT_EQ(readPickLine(line, csv), lotto) << line;
}

// Most lines differ from a good one in a single point, so each stands for one check: the count of
// fields or numbers, the width of a date part, a day that does not exist, the range, a repeated
// lotto number. "006" has the value 6 but is three characters long, which is refused.
TEST(PickLine, ALineThatIsNoGameIsDamaged) {
    const std::vector<const char*> lines = {
        "",
        "Picked,Game,Numbers",
        "2024-05-01 09:04:03,Daily 3",
        "2024-05-01 09:04:03,Daily 3,1 2",
        "2024-05-01 09:04:03,Daily 3,1 2 3 4",
        "2024-05-01 09:04:03,Daily 3,1 2 12",
        "2024-05-01 09:04:03,Daily 3,1 2 x",
        "2024-05-01 09:04:03,daily 3,1 2 3",
        "2024-05-01 09:04:03,Daily 5,1 2 3",
        "2024-05-01 09:04:03,Daily 3,1 2 3,more",
        "2024-05-01 09:04:03,Daily 3,1,2,3",
        "2024-05-01 09:04,Daily 3,1 2 3",
        "2024-5-01 09:04:03,Daily 3,1 2 3",
        "2023-02-29 09:04:03,Daily 3,1 2 3",
        "2024-05-01 24:00:00,Daily 3,1 2 3",
        "2024-05-01T09:04:03,Daily 3,1 2 3",
        "2024-05-01 09:04:03,CASH 40,1 2 3 4 5 41",
        "2024-05-01 09:04:03,CASH 40,0 2 3 4 5 6",
        "2024-05-01 09:04:03,LOTTO 54,1 2 3 4 5 5",
        "2024-05-01 09:04:03,LOTTO 54,1 2 3 4 5 006",
        "2024-05-01 09:04:03,LOTTO 54,1 2 3 4 5 -6",
        "2024-05-01 09:04:03,LOTTO 54,1 2 3 4 5 6 7",
        "2024-05-01 09:04:03,LOTTO \"54,1 2 3 4 5 6",  // a quote inside a field is text
        "\"2024-05-01 09:04:03,Daily 3,1 2 3",         // an unclosed quote takes the line
    };
    CsvFields csv;
    for (const char* line : lines) EXPECT_FALSE(readPickLine(line, csv)) << line;
}

}  // namespace
