/*
 * Checks the text form of dates in three steps: how a date is shown, how a date at the front of a
 * line is split from what follows, and which whole texts count as one date. The last test joins
 * both directions, reading back what drawDateText wrote.
 */
#include "history/date_text.h"

#include <gtest/gtest.h>

#include "history/testing/draw_date_printer.h"

TEST(DrawDateText, MonthDayYearWithTheTimeWhereKnown) {
    const struct {
        DrawDate date;
        const char* text;
    } cases[] = {
        {{2024, 6, 13, 'E'}, "06/13/2024 Evening"},
        {{2024, 6, 13, 'M'}, "06/13/2024 Midday"},
        {{2024, 12, 1, ' '}, "12/01/2024"},
        {{987, 1, 2, ' '}, "01/02/0987"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(drawDateText(c.date), c.text) << c.date;
}

TEST(LeadingDrawDate, ADateAndItsTimeBeforeTheNumbers) {
    // The rest starts after the separators that follow the date or its time, so tabs and commas
    // there vanish while commas within the numbers stay: "06/13/2024,e,1,2,3" leaves "1,2,3".
    const struct {
        const char* line;
        DrawDate date;
        const char* rest;
    } cases[] = {
        {"06/13/2024 1 2 3", {2024, 6, 13, ' '}, "1 2 3"},
        {"06/13/2024 E 123", {2024, 6, 13, 'E'}, "123"},
        {"06/13/2024 M 123", {2024, 6, 13, 'M'}, "123"},
        {"06/13/2024 Midday 1 2 3", {2024, 6, 13, 'M'}, "1 2 3"},
        {"06/13/2024 evening 1,2,3", {2024, 6, 13, 'E'}, "1,2,3"},
        {"06/13/2024 EVENING\t1 2 3", {2024, 6, 13, 'E'}, "1 2 3"},
        {"06/13/2024,e,1,2,3", {2024, 6, 13, 'E'}, "1,2,3"},
        {"6/3/2024 1 2 3", {2024, 6, 3, ' '}, "1 2 3"},
        {"  \t2024-06-13 M 05 12 23 31 40 54", {2024, 6, 13, 'M'}, "05 12 23 31 40 54"},
        {"2024-02-29", {2024, 2, 29, ' '}, ""},
        {"2024-02-29 Evening", {2024, 2, 29, 'E'}, ""},
        // Not a time word: left with the numbers, where it makes the draw no draw.
        {"06/13/2024 Eve 1 2 3", {2024, 6, 13, ' '}, "Eve 1 2 3"},
        {"06/13/2024 M123", {2024, 6, 13, ' '}, "M123"},
        {"06/13/2024 Mid-day 123", {2024, 6, 13, ' '}, "Mid-day 123"},
    };
    for (const auto& c : cases) {
        const auto leading = leadingDrawDate(c.line);
        // An ASSERT, since leading is dereferenced next and must not be empty by then.
        ASSERT_TRUE(leading) << c.line;
        EXPECT_EQ(leading->date, c.date) << c.line;
        EXPECT_EQ(leading->rest, c.rest) << c.line;
    }
}

TEST(LeadingDrawDate, NoneForLinesThatDoNotStartWithARealDate) {
    // The lines fail at different places: "02/29/2100" is well formed but no real day,
    // "006/13/2024" has a digit where the slash belongs after the two taken for the month,
    // "06/13/24" has too few digits for a year, and "06/13/2024E" runs on without a separator.
    const char* const lines[] = {
        "1 2 3",
        "",
        "   ",
        "123",
        "02/30/2024 1 2 3",
        "02/29/2023 1 2 3",
        "02/29/2100 1 2 3",
        "13/01/2024 1 2 3",
        "00/10/2024 1 2 3",
        "10/00/2024 1 2 3",
        "01/01/0000 1 2 3",
        "2024-13-01 1 2 3",
        "2024-6-13 1 2 3",
        "0000-01-01",
        "06/13/24 1 2 3",
        "06/13/20245 1 2 3",
        "006/13/2024 1 2 3",
        "06/13/2024E 1 2 3",
        "06/13/2024:1 2 3",
        "2024-06-130",
        "06-13-2024 1 2 3",
        "2024/06/13 1 2 3",
        "1 2 3 06/13/2024",
        "x06/13/2024 1 2 3",
        "06/13/",
        "2024-",
        "-2024-06-13",
    };
    for (const char* line : lines) EXPECT_FALSE(leadingDrawDate(line)) << line;
}

TEST(DrawDateFromText, OneDateAndItsTimeAndNothingElse) {
    EXPECT_EQ(drawDateFromText("06/13/2024 Evening"), (DrawDate{2024, 6, 13, 'E'}));
    EXPECT_EQ(drawDateFromText("  06/13/2024  "), (DrawDate{2024, 6, 13, ' '}));
    EXPECT_EQ(drawDateFromText("2024-06-13 m"), (DrawDate{2024, 6, 13, 'M'}));
    // "06/13/2024 M E" fails because only one time word is taken and "E" is left over; "Night" is
    // no time word and is left over in the same way.
    for (const char* text : {"", "06/13/2024 Evening 1", "06/13/2024 Night", "02/30/2024",
                             "06/13/2024 M E", "tomorrow"})
        EXPECT_FALSE(drawDateFromText(text)) << text;
}

TEST(DrawDateFromText, ReadsBackEveryDateAsShown) {
    // The dates reach from year 1 to year 9999, so the padding is read back too: year 1 is shown
    // as 0001.
    for (const DrawDate date : {DrawDate{2024, 6, 13, 'E'}, DrawDate{2024, 2, 29, 'M'},
                                DrawDate{1, 1, 1, ' '}, DrawDate{9999, 12, 31, 'E'}})
        EXPECT_EQ(drawDateFromText(drawDateText(date)), date) << date;
}
