/*
 * Checks both directions between typed draws and records. A table of typed texts goes through
 * drawRecord, with the record or the refusal expected for each, and a few records, one of them
 * damaged, go through drawText.
 */
#include "upkeep/draw_record.h"

#include <gtest/gtest.h>

namespace {

// One typed text and its expected record, where std::nullopt means that the text must be refused.
struct EntryCase {
    HistoryGame game;
    const char* typed;
    std::optional<std::string> record;
};

// The near misses matter most: 003 passes as the number 3 but 0001 has a digit too many, and 40 is
// the last number cash40 takes while lotto54 goes on to 54. Lotto records keep the typed order, so
// 54 stays in front of 01.
TEST(DrawRecord, TurnsTypedDrawsIntoRecordsOrRefusesThem) {
    const std::vector<EntryCase> cases = {
        {HistoryGame::daily3, "047", "047"},
        {HistoryGame::daily3, "0 4 7", "047"},
        {HistoryGame::daily3, " 0,4,7 ", "047"},
        {HistoryGame::daily3, "47", std::nullopt},
        {HistoryGame::daily3, "0471", std::nullopt},
        {HistoryGame::daily3, "04a", std::nullopt},
        {HistoryGame::daily3, "-47", std::nullopt},
        {HistoryGame::daily3, "", std::nullopt},
        {HistoryGame::daily4, "0000", "0000"},
        {HistoryGame::daily4, "9 9 9 9", "9999"},
        {HistoryGame::daily4, "999", std::nullopt},
        {HistoryGame::cash40, "3 11 17 25 32 40", "031117253240"},
        {HistoryGame::cash40, "03,11,17,25,32,40", "031117253240"},
        {HistoryGame::cash40, "  1\t2 , 3  4 5 6 ", "010203040506"},
        {HistoryGame::cash40, "003 11 17 25 32 40", "031117253240"},
        {HistoryGame::cash40, "1 2 3 4 5 41", std::nullopt},   // out of range
        {HistoryGame::cash40, "0 2 3 4 5 6", std::nullopt},    // below range
        {HistoryGame::cash40, "1 2 3 4 5 5", std::nullopt},    // repeated
        {HistoryGame::cash40, "1 2 3 4 5", std::nullopt},      // too few
        {HistoryGame::cash40, "1 2 3 4 5 6 7", std::nullopt},  // too many
        {HistoryGame::cash40, "1 2 3 4 5 6.0", std::nullopt},
        {HistoryGame::cash40, "0001 2 3 4 5 6", std::nullopt},
        {HistoryGame::lotto54, "54 1 9 10 33 47", "540109103347"},
        {HistoryGame::lotto54, "55 1 9 10 33 47", std::nullopt},
        {HistoryGame::lotto54, "1 01 9 10 33 47", std::nullopt},  // 1 and 01 are one number
    };
    // Each failure names the game and the typed text, and the remaining cases still run.
    for (const EntryCase& c : cases) {
        EXPECT_EQ(drawRecord(c.game, c.typed), c.record)
            << gameRecords(c.game).name << " \"" << c.typed << "\"";
    }
}

// The damaged record is built with its length of 12, because a string made from the literal alone
// would end at the zero byte. The zero byte and the line feed each become a question mark, so the
// pairs after them stay in place.
TEST(DrawRecord, ShowsRecordsAsThePlayerTypesThem) {
    EXPECT_EQ(drawText(HistoryGame::daily4, "0471"), "0471");
    EXPECT_EQ(drawText(HistoryGame::lotto54, "540109103347"), "54 01 09 10 33 47");
    // A damaged record keeps its place on the screen without control bytes.
    EXPECT_EQ(drawText(HistoryGame::cash40, std::string(" 7\0\n1a2b3c4d", 12)),
              " 7 ?? 1a 2b 3c 4d");
}

}  // namespace
