/*
 * Checks the readers that turn downloaded or typed draw lists into packed records, and the sorter
 * that puts draws in date order. Most tests are tables: each case gives a text, the draws expected
 * one by one, how many entries are skipped and the dates the draws should carry, and a loop feeds
 * the text to one reader and compares. Results come back as one unbroken string of fixed-width
 * records, so the expected lists are joined before comparing. The last test uses no text: it
 * generates draws, adds them to the sorter in many arrival orders and holds the result against a
 * stable sort made on the side.
 */
#include "upkeep/import_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "history/date_record.h"

namespace {

using Records = std::vector<std::string>;

// Puts no separator between records, because the readers return theirs packed the same way:
// {"111", "222"} becomes "111222". One string comparison thus checks the values, their order and
// their number together.
std::string joined(const Records& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    return bytes;
}

// Ends with a line feed so that cases can append rows directly; the case without a line end cuts
// that last byte off again.
const std::string kDailyHeader =
    "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #,Midday Sum,Evening "
    "Sum\n";

// Each pair varies what a real header may vary in: a blank line before it, quoted names, another
// column order, CRLF, letter case. A text with no recognised header, even an empty one, falls back
// to plain text instead of failing.
TEST(ImportFormats, TellsTheFormatsApartByTheirFirstLine) {
    EXPECT_EQ(importFormat(kDailyHeader), ImportFormat::stateDaily);
    EXPECT_EQ(importFormat("\n\"Evening Daily #\",\"Draw Date\"\r\n"), ImportFormat::stateDaily);
    EXPECT_EQ(importFormat("Draw Date,Winning Numbers,Bonus #\n"), ImportFormat::winningNumbers);
    EXPECT_EQ(importFormat("winning numbers\n"), ImportFormat::winningNumbers);
    // Daily columns without dates cannot be put in order.
    EXPECT_EQ(importFormat("Midday Daily #\n123\n"), ImportFormat::plainText);
    EXPECT_EQ(importFormat("1 2 3 4 5 6\n"), ImportFormat::plainText);
    EXPECT_EQ(importFormat(""), ImportFormat::plainText);
}

// The dates file records of the draws' dates, one after another; none where no date is known.
std::string datesOf(const PackedDates& dates) {
    std::string records;
    // With no date known the result stays empty, so a case that lists {} for its dates demands
    // that none is known, even when it does have draws.
    if (dates.anyKnown()) dates.records(0, dates.size(), records);
    return records;
}

// One table row. The records are listed singly to keep them readable, and what is printed on
// failure to tell which row broke. A date is nine characters, YYYYMMDD and then M, E or a blank;
// nine blanks stand for a draw whose date is not held.
struct DailyCase {
    const char* what;
    std::string text;
    Records daily3;
    Records daily4;
    // Blank fields are not counted. On a line with a real date every filled field that is no draw
    // counts, so 1234, 12a, 12345 and -1 make 4; but the two lines with bad dates, holding three
    // numbers between them, count as 2.
    int skipped;
    Records dates3;  // the dates file records of the draws, where they have dates
    Records dates4;
};

TEST(ImportFormats, ReadsTheStatesDailyNumbersWithTheirDates) {
    // Short numbers are filled up with zeros to the game's width, 47 becoming 047 or 0470 coming
    // from 470, while too long ones are refused, not cut. The two games are dated separately: a
    // row with only an evening Win 4 number adds a date to dates4 and none to dates3.
    const std::vector<DailyCase> cases = {
        {"header only", kDailyHeader, {}, {}, 0, {}, {}},
        {"header without a line end",
         kDailyHeader.substr(0, kDailyHeader.size() - 1),
         {},
         {},
         0,
         {},
         {}},
        {"oldest first, midday before evening",
         kDailyHeader + "01/02/2024,123,456,1234,5678,6,15\n01/01/2024,111,222,3333,4444,3,6\n",
         {"111", "222", "123", "456"},
         {"3333", "4444", "1234", "5678"},
         0,
         {"20240101M", "20240101E", "20240102M", "20240102E"},
         {"20240101M", "20240101E", "20240102M", "20240102E"}},
        {"newest first with CRLF, as the state publishes it",
         "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #\r\n"
         "12/31/2023,3,33,3,33\r\n12/30/2023,2,22,2,22\r\n12/29/2023,1,11,1,11\r\n",
         {"001", "011", "002", "022", "003", "033"},
         {"0001", "0011", "0002", "0022", "0003", "0033"},
         0,
         {"20231229M", "20231229E", "20231230M", "20231230E", "20231231M", "20231231E"},
         {"20231229M", "20231229E", "20231230M", "20231230E", "20231231M", "20231231E"}},
        {"dates out of order",
         kDailyHeader + "03/02/2024,2,,,\n02/29/2024,1,,,\n03/01/2024,,9,,\n03/03/2024,3,,,\n",
         {"001", "009", "002", "003"},
         {},
         0,
         {"20240229M", "20240301E", "20240302M", "20240303M"},
         {}},
        {"CRLF and quotes",
         "\"Draw Date\",\"Midday Daily #\",\"Evening Daily #\",\"Midday Win 4 #\",\"Evening Win 4 "
         "#\"\r\n\"03/05/2024\",\"047\",\"900\",\"0047\",\"9000\"\r\n",
         {"047", "900"},
         {"0047", "9000"},
         0,
         {"20240305M", "20240305E"},
         {"20240305M", "20240305E"}},
        {"leading zeros the file dropped",
         kDailyHeader + "03/05/2024,7,47,7,470,,\n",
         {"007", "047"},
         {"0007", "0470"},
         0,
         {"20240305M", "20240305E"},
         {"20240305M", "20240305E"}},
        {"blank midday fields before the midday draw began, newest first",
         kDailyHeader + "03/07/1985, , 456 ,,4567\n03/06/1985,,,,\n03/05/1985,,123,,\n",
         {"123", "456"},
         {"4567"},
         0,
         {"19850305E", "19850307E"},
         {"19850307E"}},
        {"columns in another order, extra ones, short lines",
         "Evening Win 4 #,Extra,Draw Date,Evening Daily "
         "#\n1234,x,01/01/2020,999\n5678,y,01/02/2020\n",
         {"999"},
         {"1234", "5678"},
         0,
         {"20200101E"},
         {"20200101E", "20200102E"}},
        {"numbers that are no draws",
         kDailyHeader + "01/01/2020,1234,12a,12345,-1\n01/02/2020,001,,0001,\n",
         {"001"},
         {"0001"},
         4,
         {"20200102M"},
         {"20200102M"}},
        {"a line without a real date skips all of its draws",
         kDailyHeader + "02/30/2020,111,222,,\nyesterday,333,,,\n01/02/2020,444,,,\n",
         {"444"},
         {},
         2,
         {"20200102M"},
         {}},
        // A year 0 is read, but is no date a dates file holds.
        {"draws of one date and time keep the file's order, across the whole range of dates",
         kDailyHeader + "01/02/2020,111,222,3333,\n12/31/9999,9,,,9\n01/01/2020,444,,,5555\n"
                        "01/02/2020,666,,,\n01/01/0000,7,,7,\n",
         {"007", "444", "111", "666", "222", "009"},
         {"0007", "5555", "3333", "0009"},
         0,
         {"         ", "20200101M", "20200102M", "20200102M", "20200102E", "99991231M"},
         {"         ", "20200101E", "20200102M", "99991231E"}},
        {"blank lines are passed over",
         "\n" + kDailyHeader + "\n\n01/02/2020,444,,,\n\n",
         {"444"},
         {},
         0,
         {"20200102M"},
         {}},
    };
    for (const DailyCase& c : cases) {
        // One call yields both games, since a single row can hold two draws of each; the skipped
        // count is shared between them.
        const StateDailyDraws draws = readStateDaily(c.text);
        EXPECT_EQ(draws.daily3, joined(c.daily3)) << c.what;
        EXPECT_EQ(draws.daily4, joined(c.daily4)) << c.what;
        EXPECT_EQ(draws.skipped, c.skipped) << c.what;
        EXPECT_EQ(datesOf(draws.daily3Dates), joined(c.dates3)) << c.what;
        EXPECT_EQ(datesOf(draws.daily4Dates), joined(c.dates4)) << c.what;
    }
}

// The state's rows as it writes them are read in one pass; every field quoted, the same rows
// are read field by field, and must come to the same draws, dates and skipped entries.
TEST(ImportFormats, ReadsTheStatesPlainRowsAsTheFieldByFieldReadingDoes) {
    // The usual order, a shuffled order with a column the reader has no use for, and a header with
    // one draw column and the date last. All three hold a Midday Daily # column, which the check
    // for draws at the end of the loop relies on.
    const std::vector<std::string> headers = {
        "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #",
        "Evening Win 4 #,Note,Draw Date,Midday Daily #,Midday Win 4 #,Evening Daily #",
        "Midday Daily #,Draw Date",
    };
    // Every row is written in the order date, midday and evening Daily, midday and evening Win 4,
    // whatever the header; the loop below rearranges it. Rows may stop early.
    const std::vector<std::vector<std::string>> rows = {
        {"01/02/2020", "123", "45", "6789", "0"},
        {"12/31/9999", "0123", "1000", "12345", "00000"},  // longer than a draw
        {"12/30/9999", "1234567890", "12345678", "123456789a", "9"},
        {"02/29/2021", "1", "2", "3", "4"},  // no such day
        {"02/29/2024", "", "", "", ""},
        {"13/01/2020", "1", "2", "3", "4"},
        {"01/01/0000", "7", "8", "9", "10"},
        {"1/2/2020", "7", "8", "9", "10"},
        {"01/02/2020 12:00", "7", "8", "9", "10"},
        {"01/02/20201", "7", "8", "9", "10"},
        {"01/02/2020", "7a", " 8", "9 ", "1.0"},
        {"01/02/2020", "5"},
        {"03/04/2022"},
        {""},
        {"05/06/2023", "999", "998", "9999", "9998", "extra", "\"more\""},
    };
    for (const std::string& header : headers) {
        const std::vector<std::string> columns = csvFields(header);
        // The header is the same unquoted line in both texts, so only the quoting of the rows can
        // make the two readings differ.
        std::string plain = header + "\n", quoted = header + "\n";
        for (const auto& row : rows) {
            // The row's date and draws in the header's columns; a note column says something.
            std::vector<std::string> fields;
            for (const std::string& column : columns) {
                // Turns a column's name into its place in the row, with 5 for any name that is not
                // a date or a draw.
                const std::size_t at = column == "Draw Date"         ? 0
                                       : column == "Midday Daily #"  ? 1
                                       : column == "Evening Daily #" ? 2
                                       : column == "Midday Win 4 #"  ? 3
                                       : column == "Evening Win 4 #" ? 4
                                                                     : 5;
                // Places a short row does not reach become empty fields. Under the second header
                // the row {"01/02/2020", "5"} comes out as ",a note,01/02/2020,5,,".
                fields.push_back(at == 5 ? "a note" : at < row.size() ? row[at] : "");
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // The parentheses matter: without them + fields[i] would belong to the second
                // branch alone, and every field after the first would be lost, leaving only its
                // comma.
                plain += (i ? "," : "") + fields[i];
                quoted += (i ? ",\"" : "\"") + fields[i] + "\"";
            }
            plain += "\n";
            quoted += "\n";
        }
        const StateDailyDraws fast = readStateDaily(plain), fieldByField = readStateDaily(quoted);
        EXPECT_EQ(fast.daily3, fieldByField.daily3) << plain;
        EXPECT_EQ(fast.daily4, fieldByField.daily4) << plain;
        EXPECT_EQ(fast.skipped, fieldByField.skipped) << plain;
        EXPECT_EQ(datesOf(fast.daily3Dates), datesOf(fieldByField.daily3Dates)) << plain;
        EXPECT_EQ(datesOf(fast.daily4Dates), datesOf(fieldByField.daily4Dates)) << plain;
        // Two readings that both found nothing would agree as well; this makes sure the comparison
        // was about real draws.
        EXPECT_FALSE(fast.daily3.empty()) << plain;
    }
}

// Like the daily table's row, but with one game chosen by the caller and so one list of draws.
struct GameCase {
    const char* what;
    HistoryGame game;
    std::string text;
    Records records;
    int skipped;
    // The default lets cases without dates leave the list out, which then demands that no date is
    // known.
    Records dates = {};  // as DailyCase has them
};

TEST(ImportFormats, ReadsWinningNumbersForTheChosenGameWithTheirDates) {
    // Dates here end in a blank, as the layout names no midday or evening. The numbers within a
    // draw keep the order they are written in: "40 39 38 37 36 35" stays 403938373635. Unlike a
    // blank daily field, an empty Winning Numbers field counts as skipped, which is the fifth in
    // the case that expects 5. Once the file has a date column, a line with no date is skipped
    // even if its numbers are good.
    const std::vector<GameCase> cases = {
        {"header only", HistoryGame::lotto54, "Draw Date,Winning Numbers,Bonus #\r\n", {}, 0},
        {"newest first becomes oldest first, each a day's one draw",
         HistoryGame::lotto54,
         "Draw Date,Winning Numbers,Bonus #\r\n"
         "01/10/2024,03 15 22 34 39 54,07\r\n01/06/2024,01 02 03 04 05 06,09\r\n",
         {"010203040506", "031522343954"},
         0,
         {"20240106 ", "20240110 "}},
        {"draws of one date keep the file's order",
         HistoryGame::cash40,
         "Draw Date,Winning Numbers\n01/02/2024,01 02 03 04 05 06\n01/01/2024,11 12 13 14 15 16\n"
         "01/02/2024,21 22 23 24 25 26\n01/01/2024,31 32 33 34 35 36\n",
         {"111213141516", "313233343536", "010203040506", "212223242526"},
         0,
         {"20240101 ", "20240101 ", "20240102 ", "20240102 "}},
        {"no dates keeps the file's order",
         HistoryGame::cash40,
         "Winning Numbers\n\"40 39 38 37 36 35\"\n1 2 3 4 5 6\n",
         {"403938373635", "010203040506"},
         0},
        {"out of range, repeated, too few, too many, missing",
         HistoryGame::cash40,
         "Winning Numbers,Draw Date\n01 02 03 04 05 41,01/01/2024\n01 02 03 04 05 05,01/02/2024\n"
         "01 02 03 04 05,01/03/2024\n01 02 03 04 05 06 07,01/04/2024\n,01/05/2024\n"
         "07 08 09 10 11 12,01/06/2024\n",
         {"070809101112"},
         5,
         {"20240106 "}},
        {"a bad date where the file has dates",
         HistoryGame::lotto54,
         "Draw Date,Winning Numbers\n,01 02 03 04 05 06\n01/01/2024,11 12 13 14 15 16\n",
         {"111213141516"},
         1,
         {"20240101 "}},
        {"daily draws from the same layout",
         HistoryGame::daily4,
         "Winning Numbers,Extra\n0 4 7 1,x\n0471,y\n471,z\n",
         {"0471", "0471"},
         1},
        {"a daily game's draws with dates in no order",
         HistoryGame::daily3,
         "Draw Date,Winning Numbers\n06/13/2024,1 2 3\n02/29/2024,4 5 6\n12/31/2024,7 8 9\n",
         {"456", "123", "789"},
         0,
         {"20240229 ", "20240613 ", "20241231 "}},
    };
    for (const GameCase& c : cases) {
        const ImportedDraws draws = readWinningNumbers(c.text, c.game);
        EXPECT_EQ(draws.records, joined(c.records)) << c.what;
        EXPECT_EQ(draws.skipped, c.skipped) << c.what;
        EXPECT_EQ(datesOf(draws.dates), joined(c.dates)) << c.what;
    }
}

TEST(ImportFormats, ReadsPlainTextOneDrawALineWithADateWhereTheLineStartsWithOne) {
    // Nothing is sorted here: an evening draw written before the midday draw of its day stays
    // before it. An undated line among dated ones is still a draw and gets nine blanks, but a line
    // starting with a false date such as 02/30/2024 is skipped, not kept undated. In the last case
    // the dated lines are refused, three digits being too few for daily4, and their dates must not
    // linger: the one draw left has none.
    const std::vector<GameCase> cases = {
        {"empty", HistoryGame::daily3, "", {}, 0},
        {"CRLF and blank lines", HistoryGame::daily3, "047\r\n\r\n 9 0 0 \r\n", {"047", "900"}, 0},
        {"wrong lengths and letters", HistoryGame::daily3, "47\n0471\nabc\n123\n", {"123"}, 3},
        {"lotto numbers, commas or blanks",
         HistoryGame::lotto54,
         "1,2,3,4,5,6\n54 53 52 51 50 49\n1 2 3 4 5 55\n1 1 2 3 4 5\n",
         {"010203040506", "545352515049"},
         2},
        {"a header line is no draw",
         HistoryGame::cash40,
         "Numbers\n1 2 3 4 5 6\n",
         {"010203040506"},
         1},
        {"every line dated, in the order of the lines",
         HistoryGame::daily3,
         "06/13/2024 E 1 2 3\r\n2024-06-13 Midday 456\r\n6/14/2024,789\r\n",
         {"123", "456", "789"},
         0,
         {"20240613E", "20240613M", "20240614 "}},
        {"some lines dated",
         HistoryGame::lotto54,
         "1 2 3 4 5 6\n2024-02-29, 7 8 9 10 11 12\n13 14 15 16 17 18\n"
         "03/02/2024 evening 19 20 21 22 23 24\n",
         {"010203040506", "070809101112", "131415161718", "192021222324"},
         0,
         {"         ", "20240229 ", "         ", "20240302E"}},
        {"a date that is no date leaves the line no draw",
         HistoryGame::daily3,
         "02/30/2024 1 2 3\n2024-13-01 456\n06/13/20245 789\n07/04/2024 000\n",
         {"000"},
         3,
         {"20240704 "}},
        {"a date on a line that is no draw",
         HistoryGame::daily4,
         "06/13/2024\n06/13/2024 M 1 2 3\n1 2 3 4\n",
         {"1234"},
         2},
    };
    for (const GameCase& c : cases) {
        const ImportedDraws draws = readPlainText(c.text, c.game);
        EXPECT_EQ(draws.records, joined(c.records)) << c.what;
        EXPECT_EQ(draws.skipped, c.skipped) << c.what;
        EXPECT_EQ(datesOf(draws.dates), joined(c.dates)) << c.what;
        // Dates and draws are matched by position, so as soon as one date is known every draw
        // needs its own slot, the undated ones too.
        if (draws.dates.anyKnown()) {
            EXPECT_EQ(draws.dates.size(), c.records.size()) << c.what;
        }
    }
}

}  // namespace

// Runs 90 combinations: two games, three sizes, three counts of dates and five arrival orders.
// Draws go in through add one at a time, and take hands over the sorted records with their dates.
TEST(DrawsInDateOrder, PutsTheDrawsInDateOrderWhateverOrderTheyCameIn) {
    // Draws numbered by arrival; a stable sort by date is what the import must give.
    const auto orders = [](std::size_t n, int dates) {
        std::vector<std::pair<std::string, std::vector<int>>> orders;
        // Holds a rising key per draw, from 0 to below dates, with equal keys in runs. For n = 7
        // and dates = 2 it is 0 0 0 0 1 1 1.
        std::vector<int> sorted(n);
        for (std::size_t i = 0; i < n; ++i)
            sorted[i] = static_cast<int>(i * static_cast<std::size_t>(dates) / n);
        std::vector<int> reversed(sorted.rbegin(), sorted.rend());
        std::vector<int> almost = sorted;
        // The remainder keeps the second index inside the vector: with n = 1 both are 0 and the
        // swap changes nothing, with n = 7 elements 2 and 3 trade places.
        std::swap(almost[n / 3], almost[(n / 3 + 1) % n]);
        // Moves the first and last draws as far from their places as they can get, where the swap
        // above moves its two by only one.
        std::swap(almost.front(), almost.back());
        std::vector<int> shuffled = sorted;
        // A fixed seed gives the same shuffle on each run, so a failure can be repeated.
        std::mt19937 random(9);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::vector<int> almostReversed = reversed;
        std::swap(almostReversed[n / 2], almostReversed[(n / 2 + 3) % n]);
        return std::vector<std::pair<std::string, std::vector<int>>>{
            {"sorted", sorted},
            {"reversed", reversed},
            {"almost sorted", almost},
            {"shuffled", shuffled},
            {"almost reversed", almostReversed}};
    };
    // One digit game and one lotto game, so that records of two widths, 4 and 12 bytes, are moved
    // about.
    for (const HistoryGame game : {HistoryGame::daily4, HistoryGame::lotto54}) {
        const GameRecords& layout = gameRecords(game);
        // Across a piece of the keys' memory, whose edge the reversal must cross.
        for (const std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{300000}}) {
            // With 1 all draws tie and only arrival decides; with 2 they fall on one day and
            // differ by midday or evening alone; 5000 spreads them over as many as 2500 days.
            for (const int dates : {1, 2, 5000}) {
                for (const auto& [what, order] : orders(n, dates)) {
                    DrawsInDateOrder draws(game, true);
                    std::vector<std::pair<int, std::string>> expected;
                    std::vector<std::string> expectedDates;
                    for (std::size_t i = 0; i < n; ++i) {
                        // The draw's record tells its arrival; the date its order.
                        std::string record = std::to_string(10000 + i % 9000).substr(1);
                        // A digit record is the arrival number in four digits, 47 giving "0047",
                        // and starts again after 9000 draws. Lotto needs six two-digit numbers
                        // instead.
                        if (layout.lotto()) {
                            record.clear();
                            // Adding 101 and dropping the first digit keeps the leading zero and
                            // the range 01 to 54. For i = 1 the record is "081012141618".
                            for (std::size_t k = 0; k < 6; ++k)
                                record += std::to_string(101 + (i * (k + 7) + k) % 54).substr(1);
                        }
                        // Two draws a day: the time sorts too.
                        const int day = order[i] / 2;
                        // Months of 28 days make every date a real one, with 336 days to a year,
                        // and dates rise with the key. The highest key, 4999, is day 2499 and an
                        // evening: 20070608E.
                        const DrawDate date{2000 + day / 336, day / 28 % 12 + 1, day % 28 + 1,
                                            order[i] % 2 ? 'E' : 'M'};
                        draws.add(date, record);
                        expected.emplace_back(order[i], record);
                        expectedDates.push_back(dateRecord(date));
                    }
                    // Sorts arrival numbers, not the draws themselves, so that one order can be
                    // applied to both the records and their dates.
                    std::vector<std::size_t> held(n);
                    for (std::size_t i = 0; i < n; ++i) held[i] = i;
                    // Compares keys only. std::sort would be free to reorder equal keys, and the
                    // expected result would then no longer fix the arrival order of ties.
                    std::stable_sort(held.begin(), held.end(), [&](std::size_t a, std::size_t b) {
                        return expected[a].first < expected[b].first;
                    });
                    std::string records, dateRecords;
                    for (std::size_t i : held) {
                        records += expected[i].second;
                        dateRecords += expectedDates[i];
                    }
                    const ImportedDraws taken = draws.take();
                    // Names the combination, since the compared strings alone, up to 300000
                    // records long, would not tell which one failed.
                    const std::string where = std::string(layout.name) + ", " + std::to_string(n) +
                                              " draws of " + std::to_string(dates) + " dates, " +
                                              what;
                    EXPECT_EQ(taken.records, records) << where;
                    EXPECT_EQ(datesOf(taken.dates), dateRecords) << where;
                }
            }
        }
    }
}
