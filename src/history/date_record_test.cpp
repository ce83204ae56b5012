/*
 * Checks the names of the dates files, the spelling of a date as a record and the reading of a
 * record as a date, each against a table. A last test sends the days of 2099, 2100 and 2024
 * through dateRecord and back through decodeDateRecord, so the two must agree with each other as
 * well as with the tables.
 */
#include "history/date_record.h"

#include <gtest/gtest.h>

#include "history/draw_calendar.h"
#include "history/testing/draw_date_printer.h"

using namespace std::string_literals;

TEST(DatesFileName, EachGameHasItsDatesFileBesideItsHistory) {
    const struct {
        HistoryGame game;
        const char* history;
        const char* dates;
    } cases[] = {
        {HistoryGame::daily3, "DRAW1.DAT", "DATE1.DAT"},
        {HistoryGame::daily4, "DRAW2.DAT", "DATE2.DAT"},
        {HistoryGame::cash40, "DRAW3.DAT", "DATE3.DAT"},
        {HistoryGame::lotto54, "DRAW4.DAT", "DATE4.DAT"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(gameRecords(c.game).fileName, c.history);
        EXPECT_STREQ(datesFileName(c.game), c.dates);
    }
}

TEST(DateRecord, SpellsARealDateAndBlanksForAnyOther) {
    const struct {
        DrawDate date;
        std::string record;
    } cases[] = {
        {{2024, 6, 13, 'E'}, "20240613E"},  {{2024, 6, 13, 'M'}, "20240613M"},
        {{1999, 12, 1, ' '}, "19991201 "},  {{1, 1, 1, ' '}, "00010101 "},
        {{9999, 12, 31, 'M'}, "99991231M"}, {{}, "         "},
        {{2023, 2, 29, 'E'}, "         "},  {{12345, 1, 1, ' '}, "         "},
        {{2024, 6, 13, 'x'}, "         "},
    };
    for (const auto& c : cases) EXPECT_EQ(dateRecord(c.date), c.record) << c.date;
}

TEST(DecodeDateRecord, ADamagedRecordReadsAsNoDate) {
    // Many of the refused rows are nine bytes long, so it is their content that fails them and not
    // the length check: "2024-6-13" has a dash where the fifth digit belongs, and the s suffix
    // keeps the NUL as a ninth byte, where it spells no time.
    const struct {
        std::string record;
        DrawDate date;
    } cases[] = {
        {"20240613E", {2024, 6, 13, 'E'}},
        {"20240613M", {2024, 6, 13, 'M'}},
        {"20240229 ", {2024, 2, 29, ' '}},
        {"00010101 ", {1, 1, 1, ' '}},
        {"         ", {}},
        {"20230229 ", {}},
        {"21000229M", {}},
        {"20241301E", {}},
        {"20240001E", {}},
        {"20240100E", {}},
        {"20240132E", {}},
        {"00000101 ", {}},
        {"20240613e", {}},
        {"20240613X", {}},
        {"20240613\0"s, {}},
        {"2024 613E", {}},
        {"+2024061E", {}},
        {"2024-6-13", {}},
        {"20240613", {}},
        {"20240613EE", {}},
        {"", {}},
        {"\xff\xff\xff\xff\xff\xff\xff\xff\xff", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeDateRecord(c.record), c.date) << c.record;
}

TEST(DateRecord, EveryDayOfLeapAndCommonYearsReadsBackAsWritten) {
    int days = 0;
    // 2100 divides by 100 but not by 400, so it is a common year like 2099 and the two give 730
    // days.
    for (DrawDate d{2099, 1, 1, ' '}; d.year < 2101; d = nextDay(d), ++days) {
        for (char time : {' ', 'M', 'E'}) {
            const DrawDate timed{d.year, d.month, d.day, time};
            ASSERT_EQ(decodeDateRecord(dateRecord(timed)), timed);
        }
    }
    EXPECT_EQ(days, 365 + 365);
    for (DrawDate d{2024, 1, 1, ' '}; d.year < 2025; d = nextDay(d), ++days)
        ASSERT_EQ(decodeDateRecord(dateRecord(d)), d);
    // The count runs on from the first loop: 730 + 366 = 1096, with February 29 in 2024.
    EXPECT_EQ(days, 365 + 365 + 366);
}
