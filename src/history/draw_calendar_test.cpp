/*
 * Pins down the four calendar functions with tables of dates chosen at their edges: month ends,
 * leap days, century years and the first and last year allowed. Validity and stepping are compared
 * date by date, while the order is tried on all pairs of a rising list. The draw_date_printer
 * header is there so that a failure can show the dates themselves.
 */
#include "history/draw_calendar.h"

#include <gtest/gtest.h>

#include "history/testing/draw_date_printer.h"

TEST(RealDrawDate, TakesTheDaysOfTheCalendarAndTheThreeTimes) {
    // The century years tell the whole leap rule apart: 2000 divides by 400 and has a 29 February,
    // 1900 and 2100 do not. Month 257 would turn into 1 if cut to 8 bits, so it passes for January
    // unless the range is tested first.
    const struct {
        DrawDate date;
        bool real;
    } cases[] = {
        {{2024, 6, 13, 'E'}, true},
        {{2024, 6, 13, 'M'}, true},
        {{2024, 6, 13, ' '}, true},
        {{2024, 2, 29, ' '}, true},
        {{2000, 2, 29, ' '}, true},
        {{1, 1, 1, ' '}, true},
        {{9999, 12, 31, 'E'}, true},
        {{2024, 1, 31, ' '}, true},
        {{2023, 2, 29, ' '}, false},
        {{2100, 2, 29, ' '}, false},
        {{1900, 2, 29, ' '}, false},
        {{2024, 2, 30, ' '}, false},
        {{2024, 4, 31, ' '}, false},
        {{2024, 13, 1, ' '}, false},
        {{2024, 0, 1, ' '}, false},
        {{2024, 1, 0, ' '}, false},
        {{2024, 1, 32, ' '}, false},
        {{0, 1, 1, ' '}, false},
        {{10000, 1, 1, ' '}, false},
        {{-2024, 1, 1, ' '}, false},
        {{2024, 257, 1, ' '}, false},  // the calendar's own month keeps only 8 bits
        {{2024, 1, 257, ' '}, false},
        {{2024, 6, 13, 'm'}, false},
        {{2024, 6, 13, 'X'}, false},
        {{2024, 6, 13, '\0'}, false},
        {{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(realDrawDate(c.date), c.real) << c.date;
}

TEST(DrawOrder, ByDayThenBlankMiddayEveningWithUnknownFirst) {
    // Each date is later than every one before it.
    const DrawDate ordered[] = {
        {},
        {2023, 12, 31, 'E'},
        {2024, 1, 1, ' '},
        {2024, 1, 1, 'M'},
        {2024, 1, 1, 'E'},
        {2024, 1, 2, 'M'},
        {2024, 2, 1, ' '},
        {2024, 10, 1, ' '},
        {2025, 1, 1, 'M'},
    };
    for (const DrawDate& a : ordered) {
        for (const DrawDate& b : ordered) {
            // The dates stand in one array, where a later element has the higher address, so
            // comparing addresses gives the expected order, equality of a date with itself
            // included.
            const auto expected = (&a <=> &b);
            EXPECT_EQ(drawOrder(a, b), expected) << a << " against " << b;
        }
    }
    // Year 0 alone makes a date unknown; the month, day and time left in the second one must not
    // count.
    EXPECT_EQ(drawOrder(DrawDate{}, DrawDate{0, 5, 5, 'E'}), std::strong_ordering::equal);
}

TEST(DaysBetween, CountsWholeDaysAcrossMonthsYearsAndLeapDays) {
    // From 13 June to 25 December 2024 is 17 days left in June, 153 from July to November and 25
    // in December: 195. Swapping the two dates only turns the sign, and two draws on one day are 0
    // apart.
    const struct {
        DrawDate from, to;
        std::int64_t days;
    } cases[] = {
        {{2024, 6, 13, 'E'}, {2024, 12, 25, ' '}, 195},
        {{2024, 12, 25, ' '}, {2024, 6, 13, 'E'}, -195},
        {{2024, 6, 13, 'E'}, {2024, 6, 13, 'M'}, 0},
        {{2024, 1, 1, ' '}, {2025, 1, 1, ' '}, 366},
        {{2023, 1, 1, ' '}, {2024, 1, 1, ' '}, 365},
        {{2100, 2, 28, ' '}, {2100, 3, 1, ' '}, 1},
        {{2000, 2, 28, ' '}, {2000, 3, 1, ' '}, 2},
        {{2024, 12, 31, 'E'}, {2025, 1, 1, 'M'}, 1},
        {{1, 1, 1, ' '}, {9999, 12, 31, ' '}, 3652058},
    };
    for (const auto& c : cases)
        EXPECT_EQ(daysBetween(c.from, c.to), c.days) << c.from << " to " << c.to;
}

TEST(NextDay, StepsOverMonthEndsYearEndsAndLeapDays) {
    // The equality of dates includes the time, so the entries starting from 'E' and 'M' also check
    // that the result has a blank one.
    const struct {
        DrawDate date, next;
    } cases[] = {
        {{2024, 6, 13, 'E'}, {2024, 6, 14, ' '}}, {{2024, 4, 30, ' '}, {2024, 5, 1, ' '}},
        {{2024, 1, 31, 'M'}, {2024, 2, 1, ' '}},  {{2024, 12, 31, ' '}, {2025, 1, 1, ' '}},
        {{2024, 2, 28, ' '}, {2024, 2, 29, ' '}}, {{2024, 2, 29, ' '}, {2024, 3, 1, ' '}},
        {{2023, 2, 28, ' '}, {2023, 3, 1, ' '}},  {{2100, 2, 28, ' '}, {2100, 3, 1, ' '}},
        {{2000, 2, 28, ' '}, {2000, 2, 29, ' '}},
    };
    for (const auto& c : cases) EXPECT_EQ(nextDay(c.date), c.next) << c.date;
}
