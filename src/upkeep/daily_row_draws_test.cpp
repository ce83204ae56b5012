/*
 * Checks the packed draws against a plain model of the same rows. Rows are generated in several
 * orders, given to DailyRowDraws, and also stably sorted and spelled out here as text; the records
 * and dates taken must match that text exactly. The generated data is the same on each run, and a
 * mismatch names the digits, rows, dates and order that gave it. Reading single fields is tested
 * apart.
 */
#include "upkeep/daily_row_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "history/date_record.h"

namespace {

struct Row {
    int day;  // 0 for a date that is not real
    int midday;
    int evening;
};

// Twelve months of 28 days make a year of 336, so every day number gives a real date and a higher
// number a later one: day 5000 is year 2014, month 11, day 17.
DrawDate dateOfDay(int day, char time) {
    return {2000 + day / 336, day / 28 % 12 + 1, day % 28 + 1, time};
}

// Adding 100000 keeps the leading zeros: 7 becomes "100007", whose last three characters are
// "007".
std::string spelled(int draw, int digits) {
    return std::to_string(100000 + draw).substr(static_cast<std::size_t>(6 - digits));
}

// Rows of `dates` days in the given order kind, some draws missing.
std::vector<Row> rowsIn(const std::string& order, std::size_t n, int dates, int digits) {
    std::vector<int> days(n);
    // Spreads the days evenly in rising order: 7 rows of 2 dates get 1, 1, 1, 1, 2, 2, 2. With
    // more dates than rows, some days are passed over.
    for (std::size_t i = 0; i < n; ++i)
        days[i] = 1 + static_cast<int>(i * static_cast<std::size_t>(dates) / n);
    if (order == "reversed" || order == "almost reversed") std::reverse(days.begin(), days.end());
    if (order == "almost sorted") std::swap(days.front(), days.back());
    // Two rows near the middle change places, which spoils an exact reversal when their days
    // differ; the remainder keeps the second index in range for a single row.
    if (order == "almost reversed") std::swap(days[n / 2], days[(n / 2 + 3) % n]);
    if (order == "shuffled") std::shuffle(days.begin(), days.end(), std::mt19937(9));
    if (order == "some undated")
        for (std::size_t i = 0; i < n; i += 5) days[i] = 0;
    const int top = digits == 3 ? 1000 : 10000;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < n; ++i) {
        // Morning and evening draws add up to top - 1, so swapped columns would show: row 1 of
        // Daily 3 has 919 and 080. Row 3 lacks its midday draw and row 5 its evening one, and row
        // 135 is the first to lack both, which must leave nothing in the result.
        const int draw = static_cast<int>(i * 7919 % static_cast<std::size_t>(top));
        rows.push_back({days[i], i % 11 == 3 ? DailyRowDraws::kNoDraw : draw,
                        i % 13 == 5 ? DailyRowDraws::kNoDraw : top - 1 - draw});
    }
    return rows;
}

}  // namespace

TEST(DailyRowDraws, PutsTheDrawsInOrderOfDayThenMiddayBeforeEveningWhateverOrderTheRowsCameIn) {
    for (const int digits : {3, 4}) {
        // Across a piece of the keys' memory, whose edge the reversal must cross.
        for (const std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{300000}}) {
            for (const int dates : {1, 2, 5000}) {
                for (const char* order : {"sorted", "reversed", "almost sorted", "shuffled",
                                          "almost reversed", "some undated"}) {
                    const std::vector<Row> rows = rowsIn(order, n, dates, digits);
                    DailyRowDraws draws(digits);
                    // The date is packed as a midday one for the whole row, as add expects; take
                    // gives each draw its own time.
                    for (const Row& row : rows)
                        draws.add(row.day ? PackedDates::pack(dateOfDay(row.day, 'M')) : 0,
                                  row.midday, row.evening);
                    // A stable sort of the rows by day; a day's middays come before its
                    // evenings, but the rows without a real date keep each row's draws together.
                    std::vector<Row> sorted = rows;
                    std::stable_sort(sorted.begin(), sorted.end(),
                                     [](const Row& a, const Row& b) { return a.day < b.day; });
                    std::string records, dates3;
                    const auto put = [&](const Row& row, int draw, char time) {
                        if (draw == DailyRowDraws::kNoDraw) return;
                        records += spelled(draw, digits);
                        dates3 += row.day ? dateRecord(dateOfDay(row.day, time)) : "         ";
                    };
                    // Each turn covers the rows of one day, first up to end. Undated rows have day
                    // 0, so the sort has put them in front as one group.
                    for (std::size_t first = 0, end; first < sorted.size(); first = end) {
                        for (end = first;
                             end < sorted.size() && sorted[end].day == sorted[first].day;)
                            ++end;
                        for (std::size_t i = first; i < end; ++i) {
                            put(sorted[i], sorted[i].midday, 'M');
                            // An undated evening draw goes out right after its row's midday draw;
                            // dated ones wait for the second loop.
                            if (sorted[i].day == 0) put(sorted[i], sorted[i].evening, 'E');
                        }
                        if (sorted[first].day != 0)
                            for (std::size_t i = first; i < end; ++i)
                                put(sorted[i], sorted[i].evening, 'E');
                    }
                    std::string taken;
                    PackedDates takenDates;
                    draws.take(taken, takenDates);
                    // With no date known the dates are all blank.
                    std::string takenDateRecords(takenDates.size() * 9, ' ');
                    // A single row in the "some undated" order is row 0, which has lost its date,
                    // so the blanks made above are already the expected result.
                    if (takenDates.anyKnown())
                        takenDates.records(0, takenDates.size(), takenDateRecords);
                    const std::string where = std::to_string(digits) + " digits, " +
                                              std::to_string(n) + " rows of " +
                                              std::to_string(dates) + " dates, " + order;
                    // A fatal check, so the first mismatch ends the test instead of repeating for
                    // the remaining combinations.
                    ASSERT_EQ(taken, records) << where;
                    ASSERT_EQ(takenDateRecords, dates3) << where;
                }
            }
        }
    }
}

TEST(DailyRowDraws, ReadsAFieldAsADrawABlankOrNone) {
    // Blanks are trimmed before the length is checked, so " 7 " fits three digits, but a blank
    // inside is refused. "-1" must give nullopt and not be taken for kNoDraw, which has that
    // value.
    const DailyRowDraws daily3(3), daily4(4);
    EXPECT_EQ(daily3.drawIn(""), DailyRowDraws::kNoDraw);
    EXPECT_EQ(daily3.drawIn("  "), DailyRowDraws::kNoDraw);
    EXPECT_EQ(daily3.drawIn(" 7 "), 7);
    EXPECT_EQ(daily3.drawIn("047"), 47);
    EXPECT_EQ(daily3.drawIn("999"), 999);
    EXPECT_EQ(daily3.drawIn("1000"), std::nullopt);
    EXPECT_EQ(daily3.drawIn("12a"), std::nullopt);
    EXPECT_EQ(daily3.drawIn("-1"), std::nullopt);
    EXPECT_EQ(daily3.drawIn("1 2"), std::nullopt);
    EXPECT_EQ(daily4.drawIn("9999"), 9999);
    EXPECT_EQ(daily4.drawIn("0000"), 0);
    EXPECT_EQ(daily4.drawIn("10000"), std::nullopt);
}
