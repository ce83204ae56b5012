#include "upkeep/import_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Records = std::vector<std::string>;

std::string joined(const Records& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    return bytes;
}

const std::string kDailyHeader =
    "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #,Midday Sum,Evening "
    "Sum\n";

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

struct DailyCase {
    const char* what;
    std::string text;
    Records daily3;
    Records daily4;
    int skipped;
};

TEST(ImportFormats, ReadsTheStatesDailyNumbers) {
    const std::vector<DailyCase> cases = {
        {"header only", kDailyHeader, {}, {}, 0},
        {"header without a line end", kDailyHeader.substr(0, kDailyHeader.size() - 1), {}, {}, 0},
        {"oldest first, midday before evening",
         kDailyHeader + "01/02/2024,123,456,1234,5678,6,15\n01/01/2024,111,222,3333,4444,3,6\n",
         {"111", "222", "123", "456"},
         {"3333", "4444", "1234", "5678"},
         0},
        {"CRLF and quotes",
         "\"Draw Date\",\"Midday Daily #\",\"Evening Daily #\",\"Midday Win 4 #\",\"Evening Win 4 "
         "#\"\r\n\"03/05/2024\",\"047\",\"900\",\"0047\",\"9000\"\r\n",
         {"047", "900"},
         {"0047", "9000"},
         0},
        {"leading zeros the file dropped",
         kDailyHeader + "03/05/2024,7,47,7,470,,\n",
         {"007", "047"},
         {"0007", "0470"},
         0},
        {"empty fields are no draws",
         kDailyHeader + "03/05/1985,,123,,\n03/06/1985,,,,\n03/07/1985, , 456 ,,4567\n",
         {"123", "456"},
         {"4567"},
         0},
        {"columns in another order, extra ones, short lines",
         "Evening Win 4 #,Extra,Draw Date,Evening Daily "
         "#\n1234,x,01/01/2020,999\n5678,y,01/02/2020\n",
         {"999"},
         {"1234", "5678"},
         0},
        {"numbers that are no draws",
         kDailyHeader + "01/01/2020,1234,12a,12345,-1\n01/02/2020,001,,0001,\n",
         {"001"},
         {"0001"},
         4},
        {"a line without a real date skips all of its draws",
         kDailyHeader + "02/30/2020,111,222,,\nyesterday,333,,,\n01/02/2020,444,,,\n",
         {"444"},
         {},
         2},
        {"draws of one date keep the file's order, across the whole range of dates",
         kDailyHeader + "01/02/2020,111,222,3333,\n12/31/9999,9,,,9\n01/01/2020,444,,,5555\n"
                        "01/02/2020,666,,,\n01/01/0000,7,,7,\n",
         {"007", "444", "111", "222", "666", "009"},
         {"0007", "5555", "3333", "0009"},
         0},
        {"blank lines are passed over",
         "\n" + kDailyHeader + "\n\n01/02/2020,444,,,\n\n",
         {"444"},
         {},
         0},
    };
    for (const DailyCase& c : cases) {
        const StateDailyDraws draws = readStateDaily(c.text);
        EXPECT_EQ(draws.daily3, joined(c.daily3)) << c.what;
        EXPECT_EQ(draws.daily4, joined(c.daily4)) << c.what;
        EXPECT_EQ(draws.skipped, c.skipped) << c.what;
    }
}

struct GameCase {
    const char* what;
    HistoryGame game;
    std::string text;
    Records records;
    int skipped;
};

TEST(ImportFormats, ReadsWinningNumbersForTheChosenGame) {
    const std::vector<GameCase> cases = {
        {"header only", HistoryGame::lotto54, "Draw Date,Winning Numbers,Bonus #\r\n", {}, 0},
        {"newest first becomes oldest first",
         HistoryGame::lotto54,
         "Draw Date,Winning Numbers,Bonus #\n"
         "01/10/2024,03 15 22 34 39 54,07\n01/06/2024,01 02 03 04 05 06,09\n",
         {"010203040506", "031522343954"},
         0},
        {"draws of one date keep the file's order",
         HistoryGame::cash40,
         "Draw Date,Winning Numbers\n01/02/2024,01 02 03 04 05 06\n01/01/2024,11 12 13 14 15 16\n"
         "01/02/2024,21 22 23 24 25 26\n01/01/2024,31 32 33 34 35 36\n",
         {"111213141516", "313233343536", "010203040506", "212223242526"},
         0},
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
         5},
        {"a bad date where the file has dates",
         HistoryGame::lotto54,
         "Draw Date,Winning Numbers\n,01 02 03 04 05 06\n01/01/2024,11 12 13 14 15 16\n",
         {"111213141516"},
         1},
        {"daily draws from the same layout",
         HistoryGame::daily4,
         "Winning Numbers,Extra\n0 4 7 1,x\n0471,y\n471,z\n",
         {"0471", "0471"},
         1},
    };
    for (const GameCase& c : cases) {
        const ImportedDraws draws = readWinningNumbers(c.text, c.game);
        EXPECT_EQ(draws.records, joined(c.records)) << c.what;
        EXPECT_EQ(draws.skipped, c.skipped) << c.what;
    }
}

TEST(ImportFormats, ReadsPlainTextOneDrawALine) {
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
    };
    for (const GameCase& c : cases) {
        const ImportedDraws draws = readPlainText(c.text, c.game);
        EXPECT_EQ(draws.records, joined(c.records)) << c.what;
        EXPECT_EQ(draws.skipped, c.skipped) << c.what;
    }
}

}  // namespace

TEST(DatedDraws, PutsTheDrawsInDateOrderWhateverOrderTheyCameIn) {
    // Draws numbered by arrival; a stable sort by date is what the import must give.
    const auto orders = [](std::size_t n, int dates) {
        std::vector<std::pair<std::string, std::vector<int>>> orders;
        std::vector<int> sorted(n);
        for (std::size_t i = 0; i < n; ++i)
            sorted[i] = static_cast<int>(i * static_cast<std::size_t>(dates) / n);
        std::vector<int> reversed(sorted.rbegin(), sorted.rend());
        std::vector<int> almost = sorted;
        std::swap(almost[n / 3], almost[(n / 3 + 1) % n]);
        std::swap(almost.front(), almost.back());
        std::vector<int> shuffled = sorted;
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
    for (const HistoryGame game : {HistoryGame::daily4, HistoryGame::lotto54}) {
        const GameRecords& layout = gameRecords(game);
        // Across a piece of the keys' memory, whose edge the reversal must cross.
        for (const std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{300000}}) {
            for (const int dates : {1, 2, 5000}) {
                for (const auto& [what, order] : orders(n, dates)) {
                    DatedDraws draws(game, true);
                    std::vector<std::pair<int, std::string>> expected;
                    for (std::size_t i = 0; i < n; ++i) {
                        // The draw's record tells its arrival; the date its order.
                        std::string record = std::to_string(10000 + i % 9000).substr(1);
                        if (layout.lotto()) record = "0102" + record + record.substr(0, 2) + "  ";
                        record.resize(static_cast<std::size_t>(layout.recordLength()), '0');
                        const int date = (2000 + order[i] / 336) * 10000 +
                                         (order[i] / 28 % 12 + 1) * 100 + order[i] % 28 + 1;
                        ASSERT_TRUE(draws.add(date, record));
                        expected.emplace_back(date, record);
                    }
                    std::stable_sort(
                        expected.begin(), expected.end(),
                        [](const auto& a, const auto& b) { return a.first < b.first; });
                    std::string records;
                    for (const auto& [date, record] : expected) records += record;
                    EXPECT_EQ(draws.takeRecords(), records)
                        << layout.name << ", " << n << " draws of " << dates << " dates, " << what;
                }
            }
        }
    }
}
