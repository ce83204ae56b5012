/*
 * Checks DailyRows against a second, simpler reckoning of the same answers. The first test builds
 * rows in many orders, adds them to a DailyRows and sorts it, then compares its records, dates,
 * draw counts and first and last dates with what a stable sort of the same rows spells out. All
 * rows go in before the one call of sort, and results are asked for only after it. The second test
 * covers how a single text field is read as a draw.
 */
#include "upkeep/daily_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "history/date_record.h"
#include "history/packed_dates.h"

namespace {

struct Row {
    int day;                   // 0 for a date that is not real
    std::array<int, 4> draws;  // Daily 3's midday and evening, then Daily 4's
};

// Counts in months of 28 days and years of twelve such months, so that each day number used here
// gives a real date and a greater number a later one. Day 365 falls in year 1001, month 2, day 2:
// 365 / 336 is 1, 365 / 28 is 13, one month past a full year, and 365 % 28 is 1.
DrawDate dateOfDay(int day, char time) {
    return {1000 + day / 336, day / 28 % 12 + 1, day % 28 + 1, time};
}

// Adding 100000 keeps the leading zeros: 47 at three digits becomes 100047, of which the last
// three characters are 047.
std::string spelled(int draw, int digits) {
    return std::to_string(100000 + draw).substr(static_cast<std::size_t>(6 - digits));
}

// Rows of `dates` days in the given order kind, some draws missing.
std::vector<Row> rowsIn(const std::string& order, std::size_t n, int dates) {
    std::vector<int> days(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Days start at 1, since 0 means undated, and never fall as i grows. Seven rows over two
        // dates give day 1 four times, then day 2 three times.
        days[i] = 1 + static_cast<int>(i * static_cast<std::size_t>(dates) / n);
        // Eight thousand years between the halves: days too far apart to be told as a distance.
        if (order.starts_with("two eras") && i >= n / 2) days[i] += 336 * 8000;
    }
    // This takes in "almost reversed" too, which the swap below then disturbs.
    if (order.ends_with("reversed")) std::reverse(days.begin(), days.end());
    if (order == "almost sorted") std::swap(days.front(), days.back());
    // The remainder keeps the second index within the rows; for a single row both indexes are 0
    // and nothing moves.
    if (order == "almost reversed") std::swap(days[n / 2], days[(n / 2 + 3) % n]);
    // The fixed seed gives the same shuffle on each run, so a failure can be repeated.
    if (order.ends_with("shuffled")) std::shuffle(days.begin(), days.end(), std::mt19937(9));
    if (order == "some undated")
        for (std::size_t i = 0; i < n; i += 5) days[i] = 0;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < n; ++i) {
        // 7919 shares no factor with 10000, so no number comes twice within 10000 rows. Row 1 gets
        // 7919, and its draws are 919, 80, 7919 and 2080.
        const int draw = static_cast<int>(i * 7919 % 10000);
        // Three columns have gaps at different strides, so a row can lack one draw and keep the
        // others. The last column has no gaps, so no row is without a draw.
        rows.push_back({days[i],
                        {i % 11 == 3 ? DailyRows::kNoDraw : draw % 1000,
                         i % 13 == 5 ? DailyRows::kNoDraw : 999 - draw % 1000,
                         i % 7 == 2 ? DailyRows::kNoDraw : draw, 9999 - draw}});
    }
    return rows;
}

// The draws as the rows give them: a stable sort of the rows by day; a day's middays before its
// evenings, but a row without a real date keeps its two draws together.
void spellInOrder(std::vector<Row> rows, std::size_t column, int digits, std::string& records,
                  std::string& dates) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.day < b.day; });
    // A missing draw adds to neither text and an undated one still adds nine blanks, which keeps
    // the records and dates in step.
    const auto put = [&](const Row& row, std::size_t c, char time) {
        if (row.draws[c] == DailyRows::kNoDraw) return;
        records += spelled(row.draws[c], digits);
        dates += row.day ? dateRecord(dateOfDay(row.day, time)) : "         ";
    };
    // Each pass takes the rows from first up to end, which share one day. Undated rows have day 0
    // and so form the first group.
    for (std::size_t first = 0, end; first < rows.size(); first = end) {
        for (end = first; end < rows.size() && rows[end].day == rows[first].day;) ++end;
        for (std::size_t i = first; i < end; ++i) {
            put(rows[i], column, 'M');
            if (rows[i].day == 0) put(rows[i], column + 1, 'E');
        }
        if (rows[first].day != 0)
            for (std::size_t i = first; i < end; ++i) put(rows[i], column + 1, 'E');
    }
}

// Joins the pieces as they come, so where the writer cuts them makes no difference to the
// comparison.
std::string written(const DailyRows& rows, HistoryGame game, bool dates) {
    std::string text;
    const auto put = [&](std::string_view piece) {
        text += piece;
        return true;
    };
    EXPECT_TRUE(dates ? rows.writeDates(game, put) : rows.writeRecords(game, put));
    return text;
}

}  // namespace

TEST(DailyRows, PutsTheDrawsInOrderOfDayThenMiddayBeforeEveningWhateverOrderTheRowsCameIn) {
    // Across a stretch of rows told from one day, and a piece of the keys' memory.
    for (const std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{300000}}) {
        for (const int dates : {1, 2, 5000}) {
            for (const char* order :
                 {"sorted", "reversed", "almost sorted", "shuffled", "almost reversed",
                  "some undated", "two eras", "two eras reversed", "two eras shuffled"}) {
                const std::vector<Row> rows = rowsIn(order, n, dates);
                DailyRows draws;
                for (const Row& row : rows) {
                    // The day goes in as the packed date without its two lowest bits, or as 0 for
                    // a row without a real date.
                    const auto day = row.day ? PackedDates::pack(dateOfDay(row.day, ' ')) >> 2 : 0;
                    draws.add(day, row.draws[0], row.draws[1], row.draws[2], row.draws[3]);
                }
                draws.sort();
                const std::string where =
                    std::to_string(n) + " rows of " + std::to_string(dates) + " dates, " + order;
                for (const HistoryGame game : {HistoryGame::daily3, HistoryGame::daily4}) {
                    const bool daily3 = game == HistoryGame::daily3;
                    std::string records, dateRecords;
                    spellInOrder(rows, daily3 ? 0 : 2, daily3 ? 3 : 4, records, dateRecords);
                    ASSERT_EQ(written(draws, game, false), records) << where;
                    ASSERT_EQ(written(draws, game, true), dateRecords) << where;
                    ASSERT_EQ(draws.draws(game), records.size() / (daily3 ? 3 : 4)) << where;
                    // The first and last date known, as the player is told them.
                    const std::size_t known = dateRecords.find_first_not_of(' ');
                    // A single row in the order "some undated" has no date, so there is no first
                    // or last date to compare.
                    if (known == std::string::npos) {
                        EXPECT_FALSE(draws.firstDate(game)) << where;
                        continue;
                    }
                    // Undated draws come first, so once any date is known the last nine characters
                    // are a date and not blanks.
                    const std::size_t last = dateRecords.size() - 9;
                    ASSERT_TRUE(draws.firstDate(game) && draws.lastDate(game)) << where;
                    EXPECT_EQ(dateRecord(*draws.firstDate(game)), dateRecords.substr(known, 9))
                        << where;
                    EXPECT_EQ(dateRecord(*draws.lastDate(game)), dateRecords.substr(last)) << where;
                }
            }
        }
    }
}

// A field of nothing but blanks gives kNoDraw, while std::nullopt marks text that is no draw at
// all. Fewer digits than the game has are accepted, as in " 7 ", but 1000 is too much for three
// digits and 10000 for four.
TEST(DailyRows, ReadsAFieldAsADrawABlankOrNone) {
    const auto daily3 = [](std::string_view field) { return DailyRows::drawIn(field, 3); };
    const auto daily4 = [](std::string_view field) { return DailyRows::drawIn(field, 4); };
    EXPECT_EQ(daily3(""), DailyRows::kNoDraw);
    EXPECT_EQ(daily3("  "), DailyRows::kNoDraw);
    EXPECT_EQ(daily3(" 7 "), 7);
    EXPECT_EQ(daily3("047"), 47);
    EXPECT_EQ(daily3("999"), 999);
    EXPECT_EQ(daily3("1000"), std::nullopt);
    EXPECT_EQ(daily3("12a"), std::nullopt);
    EXPECT_EQ(daily3("-1"), std::nullopt);
    EXPECT_EQ(daily3("1 2"), std::nullopt);
    EXPECT_EQ(daily4("9999"), 9999);
    EXPECT_EQ(daily4("0000"), 0);
    EXPECT_EQ(daily4("10000"), std::nullopt);
}
