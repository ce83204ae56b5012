/*
 * These tests check games against draws built by hand. Draws go into a DatedHistories, mostly
 * through history(), and pick() reads a line of the pick book into a Pick, so the cases read like
 * the book itself. checkPick() sends one game through checkPicks() and the tests compare its
 * status, the draw it was played for and its best later draw. Later tests hold a whole page
 * against its games checked alone, and a trimmed history against the full one. The last writes a
 * book to disk and checks the summary made from it.
 */
#include "picks/pick_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "picks/pick_book_reader.h"

namespace {

struct Draw {
    DrawDate date;
    std::string record;
};

// Only the given game gets draws; the others stay empty. The draws are added just as listed, so a
// test can hand them over out of date order, and finish() follows once after the last.
DatedHistories history(HistoryGame game, const std::vector<Draw>& draws) {
    DatedHistories dated;
    for (const Draw& d : draws) dated.of(game).add(d.date, d.record);
    dated.of(game).finish();
    return dated;
}

// A page of one game: the span points at the caller's pick for the length of the call, and front()
// relies on checkPicks giving one result for each game.
PickResult checkPick(const DatedHistories& histories, const Pick& pick) {
    return checkPicks(histories, {&pick, 1}).front();
}

// A line that does not read is reported but does not stop the test, as ASSERT cannot be used in a
// function that returns a value. The caller then goes on with a default Pick, a Daily 3 game with
// a date of zeros.
Pick pick(const std::string& line) {
    CsvFields csv;
    const auto read = readPickLine(line, csv);
    EXPECT_TRUE(read) << line;
    return read.value_or(Pick{});
}

// Two draws a day. The first two are each other's box, the third repeats a digit, and the last
// matches only the game of three nines, so a later match cannot come from it by accident.
const std::vector<Draw> kDaily3 = {
    {{2024, 5, 1, 'M'}, "123"},
    {{2024, 5, 1, 'E'}, "321"},
    {{2024, 5, 2, 'M'}, "112"},
    {{2024, 5, 2, 'E'}, "999"},
};

// The two draws are compared only when the status is checked, so a waiting case leaves them empty.
struct DailyCase {
    const char* what;
    const char* line;
    PickStatus status;
    DrawMatch playedFor;
    std::optional<DrawMatch> bestLater;
};

// The cases pin when a draw counts as held. A game of 14:29:59 is played for that day's midday
// draw, one of 14:30:00 for the evening draw, so a draw at the very second of the pick is already
// past. One of 22:30:00 goes to the next day's midday draw.
TEST(PickCheck, DailyGamesAgainstTheFirstDrawHeldAfterThePickAndTheBestLaterOne) {
    const DatedHistories draws = history(HistoryGame::daily3, kDaily3);
    // A best later draw is given even when nothing matched: for 1 2 3 picked at 14:30:00 on 1 May,
    // 112 and 999 both score kNoMatch and the later, 999, is kept. It is empty only where no later
    // draw exists.
    const DrawMatch none{{2024, 5, 2, 'E'}, kNoMatch};  // the latest of the draws matching nothing
    const std::vector<DailyCase> cases = {
        {"straight, then a box later",
         "2024-05-01 10:00:00,Daily 3,1 2 3",
         PickStatus::checked,
         {{2024, 5, 1, 'M'}, kStraightMatch},
         DrawMatch{{2024, 5, 1, 'E'}, kBoxMatch}},
        {"a second before midday",
         "2024-05-01 14:29:59,Daily 3,1 2 3",
         PickStatus::checked,
         {{2024, 5, 1, 'M'}, kStraightMatch},
         DrawMatch{{2024, 5, 1, 'E'}, kBoxMatch}},
        {"at midday: played for the evening",
         "2024-05-01 14:30:00,Daily 3,1 2 3",
         PickStatus::checked,
         {{2024, 5, 1, 'E'}, kBoxMatch},
         none},
        {"box with a repeated digit",
         "2024-05-01 22:30:00,Daily 3,1 2 1",
         PickStatus::checked,
         {{2024, 5, 2, 'M'}, kBoxMatch},
         none},
        {"the other repeat is no box",
         "2024-05-01 22:30:00,Daily 3,1 2 2",
         PickStatus::checked,
         {{2024, 5, 2, 'M'}, kNoMatch},
         none},
        {"the last draw, none later",
         "2024-05-02 15:00:00,Daily 3,9 9 9",
         PickStatus::checked,
         {{2024, 5, 2, 'E'}, kStraightMatch},
         std::nullopt},
        {"after every draw", "2024-05-02 22:30:00,Daily 3,1 2 3", PickStatus::waiting, {}, {}},
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PickResult result = checkPick(draws, pick(c.line));
        EXPECT_EQ(result.status, c.status);
        // A waiting game has no draw to compare.
        if (c.status != PickStatus::checked) continue;
        EXPECT_EQ(result.playedFor.date, c.playedFor.date);
        EXPECT_EQ(result.playedFor.score, c.playedFor.score);
        // This must stop the test on a mismatch, since the lines below read through the optional.
        ASSERT_EQ(result.bestLater.has_value(), c.bestLater.has_value());
        if (!c.bestLater) continue;
        EXPECT_EQ(result.bestLater->date, c.bestLater->date);
        EXPECT_EQ(result.bestLater->score, c.bestLater->score);
    }
}

// The draw 1121 holds three 1s and one 2. So 2 1 1 1 is a box, while 1 1 2 2 has one 2 too many
// and 1 1 1 1 one 1 too many, though each of their digits occurs in the draw.
TEST(PickCheck, DailyFourBoxesCountEachDigitAsOftenAsItStands) {
    const DatedHistories draws = history(HistoryGame::daily4, {{{2024, 1, 1, 'E'}, "1121"}});
    const std::vector<std::pair<const char*, int>> cases = {
        {"1 1 2 1", kStraightMatch}, {"2 1 1 1", kBoxMatch}, {"1 1 2 2", kNoMatch},
        {"1 1 1 1", kNoMatch},       {"1 2 3 4", kNoMatch},
    };
    for (const auto& [numbers, score] : cases) {
        SCOPED_TRACE(numbers);
        // Picked in the morning of the only draw's day, so each game is played for that draw.
        const auto result =
            checkPick(draws, pick(std::string("2024-01-01 08:00:00,Daily 4,") + numbers));
        EXPECT_EQ(result.playedFor.score, score);
    }
}

// An empty history may still get a draw, so the game waits. A history whose draws all lack a date
// cannot say which came after the pick, and that is noDates.
TEST(PickCheck, WaitingWithoutDrawsAndNoDatesWhereTheDrawsCarryNone) {
    const Pick game = pick("2024-05-01 10:00:00,Daily 3,1 2 3");
    EXPECT_EQ(checkPick(history(HistoryGame::daily3, {}), game).status, PickStatus::waiting);
    EXPECT_EQ(checkPick(history(HistoryGame::daily3, {{{}, "123"}, {{}, "456"}}), game).status,
              PickStatus::noDates);
    // Draws without dates among dated ones are left out.
    const auto some = history(HistoryGame::daily3, {{{}, "123"}, {{2024, 5, 3, ' '}, "456"}});
    // The undated 123 would have been a straight match for this game, so a score of kNoMatch from
    // 456 shows that it was not used.
    EXPECT_EQ(checkPick(some, game).playedFor.date, (DrawDate{2024, 5, 3, ' '}));
    EXPECT_EQ(checkPick(some, game).playedFor.score, kNoMatch);
}

// A blank in place of M or E marks a draw without a time of day. At 23:58:59 the draw of that day
// is still to come and all six numbers match; at 23:59:00 it counts as held, and with no other
// draw the game waits.
TEST(PickCheck, AnUntimedDrawIsHeldAtOneMinuteToMidnight) {
    const auto draws = history(HistoryGame::cash40, {{{2024, 5, 1, ' '}, "010203040506"}});
    EXPECT_EQ(checkPick(draws, pick("2024-05-01 23:58:59,CASH 40,1 2 3 4 5 6")).playedFor.score, 6);
    EXPECT_EQ(checkPick(draws, pick("2024-05-01 23:59:00,CASH 40,1 2 3 4 5 6")).status,
              PickStatus::waiting);
}

// A record is six numbers of two characters, and one below ten may have a zero or a blank in
// front: " 1 242434445" is 1, 2, 42, 43, 44, 45 and scores 2.
TEST(PickCheck, LottoCountsTheNumbersMatchedInTheDrawPlayedForAndTheBestLater) {
    // Day k's draw holds k of the numbers 1 to 6, the rest from 40 up, the spellings mixed.
    const std::vector<std::string> records = {
        "404142434445", "014142434445", " 1 242434445", "01 2 3434445",
        "0102 3044445", " 1 2 3 4 545", "010203040506",
    };
    std::vector<Draw> draws;
    for (int k = 0; k <= 6; ++k) draws.push_back({{2024, 3, 10 + k, ' '}, records[k]});
    const DatedHistories dated = history(HistoryGame::lotto54, draws);
    for (int k = 0; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Picked the evening before day k's draw.
        static constexpr const char* kDayBefore[] = {"09", "10", "11", "12", "13", "14", "15"};
        // 23:59:00 is the very moment the untimed draw of the day before counts as held, so that
        // draw is passed over and day k's is next. The game lists its numbers backwards because
        // their order does not count.
        const auto result = checkPick(dated, pick(std::string("2024-03-") + kDayBefore[k] +
                                                  " 23:59:00,LOTTO 54,6 5 4 3 2 1"));
        ASSERT_EQ(result.status, PickStatus::checked);
        EXPECT_EQ(result.playedFor.score, k);
        EXPECT_EQ(result.playedFor.date, (DrawDate{2024, 3, 10 + k, ' '}));
        // The last draw holds all six numbers, so it is the best later one for every game picked
        // before its eve; the game played for it has none after.
        if (k < 6) {
            ASSERT_TRUE(result.bestLater);
            EXPECT_EQ(result.bestLater->score, 6);
            EXPECT_EQ(result.bestLater->date, (DrawDate{2024, 3, 16, ' '}));
        } else {
            EXPECT_FALSE(result.bestLater);
        }
    }
}

// The draws score 0, 4, 3, 4 and 0. The first is the one played for, and of the two later fours
// the one of 4 January must win, neither the first four found nor the last draw held.
TEST(PickCheck, TheBestLaterDrawIsTheLatestOfEqualMatches) {
    const DatedHistories dated =
        history(HistoryGame::lotto54, {
                                          {{2024, 1, 1, ' '}, "404142434445"},
                                          {{2024, 1, 2, ' '}, "010203044445"},
                                          {{2024, 1, 3, ' '}, "010203444546"},
                                          {{2024, 1, 4, ' '}, "030405064445"},
                                          {{2024, 1, 5, ' '}, "404142434445"},
                                      });
    const auto result = checkPick(dated, pick("2023-12-31 12:00:00,LOTTO 54,1 2 3 4 5 6"));
    ASSERT_TRUE(result.bestLater);
    EXPECT_EQ(result.bestLater->score, 4);
    EXPECT_EQ(result.bestLater->date, (DrawDate{2024, 1, 4, ' '}));
}

// The draw of 3 May is added first, yet it must come out as the latest. For a game picked at 15:00
// on 1 May, 000 is past, 111 is played for, and 222 and 333 both score nothing, so the later date
// is taken.
TEST(PickCheck, DatesOutOfOrderAreCheckedInTheOrderTheDrawsWereHeld) {
    const DatedHistories dated = history(HistoryGame::daily3, {
                                                                  {{2024, 5, 3, 'M'}, "333"},
                                                                  {{2024, 5, 1, 'E'}, "111"},
                                                                  {{2024, 5, 2, 'M'}, "222"},
                                                                  {{2024, 5, 1, 'M'}, "000"},
                                                              });
    const auto result = checkPick(dated, pick("2024-05-01 15:00:00,Daily 3,1 1 1"));
    EXPECT_EQ(result.playedFor.date, (DrawDate{2024, 5, 1, 'E'}));
    EXPECT_EQ(result.playedFor.score, kStraightMatch);
    ASSERT_TRUE(result.bestLater);
    EXPECT_EQ(result.bestLater->date, (DrawDate{2024, 5, 3, 'M'}));
}

// The page mixes two games and lists its picks out of time order, so a draw must count only for
// those games of its own kind that were picked before it.
TEST(PickCheck, APageOfGamesIsCheckedAsEachGameAlone) {
    DatedHistories histories = history(HistoryGame::daily3, kDaily3);
    const std::vector<std::string> lotto = {"404142434445", "010203044445", "010203444546",
                                            "030405064445", "010203040506"};
    for (int d = 0; d < 5; ++d)
        histories.of(HistoryGame::lotto54).add({2024, 5, 1 + d, ' '}, lotto[d]);
    histories.of(HistoryGame::lotto54).finish();
    const std::vector<Pick> page = {
        pick("2024-05-02 10:00:00,LOTTO 54,1 2 3 4 5 6"),
        pick("2024-05-01 10:00:00,Daily 3,1 2 3"),
        pick("2024-04-30 10:00:00,LOTTO 54,1 2 3 4 5 6"),
        pick("2024-05-01 22:30:00,Daily 3,1 2 1"),
        pick("2024-05-04 10:00:00,LOTTO 54,1 2 3 4 5 7"),
        pick("2024-05-03 10:00:00,LOTTO 54,1 2 3 44 45 46"),
        pick("2024-05-06 10:00:00,LOTTO 54,1 2 3 4 5 6"),
    };
    const std::vector<PickResult> results = checkPicks(histories, page);
    ASSERT_EQ(results.size(), page.size());
    // Each game checked alone gives the expected answer, which the page must repeat in the same
    // place.
    for (std::size_t p = 0; p < page.size(); ++p) {
        SCOPED_TRACE(p);
        const PickResult alone = checkPick(histories, page[p]);
        EXPECT_EQ(results[p].status, alone.status);
        EXPECT_EQ(results[p].playedFor.date, alone.playedFor.date);
        EXPECT_EQ(results[p].playedFor.score, alone.playedFor.score);
        ASSERT_EQ(results[p].bestLater.has_value(), alone.bestLater.has_value());
        if (!alone.bestLater) continue;
        EXPECT_EQ(results[p].bestLater->date, alone.bestLater->date);
        EXPECT_EQ(results[p].bestLater->score, alone.bestLater->score);
    }
    // Worked out by hand, so that the page and the single checks cannot agree on the same wrong
    // answer. Game 0 meets all six numbers on 5 May. Game 5 scores 3 with 3, 44, 45 on 4 May and 3
    // again with 1, 2, 3 on 5 May, so the later is kept.
    EXPECT_EQ(results[0].bestLater->score, 6);
    EXPECT_EQ(results[2].playedFor.score, 0);
    EXPECT_EQ(results[5].bestLater->score, 3);
    EXPECT_EQ(results[5].bestLater->date, (DrawDate{2024, 5, 5, ' '}));
    EXPECT_EQ(results[6].status, PickStatus::waiting);
}

// A history cut at the earliest pick of a page must give that page the same answers as the full
// one. The draws are out of order and one has no time, so the cut cannot lean on their sequence.
TEST(PickCheck, DrawsKeptFromTheEarliestDayOfAPageCheckItAsTheWholeHistoryDoes) {
    const std::vector<Draw> draws = {
        {{2024, 5, 3, 'M'}, "333"}, {{2024, 4, 30, 'E'}, "123"}, {{2024, 5, 1, 'E'}, "111"},
        {{2024, 5, 2, 'M'}, "222"}, {{2024, 5, 1, 'M'}, "121"},  {{2024, 5, 4, ' '}, "123"},
    };
    const DatedHistories whole = history(HistoryGame::daily3, draws);
    const std::vector<Pick> page = {
        pick("2024-05-03 15:00:00,Daily 3,3 3 3"),
        pick("2024-05-01 10:00:00,Daily 3,1 2 1"),
        pick("2024-05-01 15:00:00,Daily 3,1 2 3"),
    };
    DatedHistories kept;
    DatedDraws& trimmed = kept.of(HistoryGame::daily3);
    // The limit is set before the first draw is added. It is the time of the second game, the
    // earliest on the page; only the draw of 30 April falls before it, which leaves five of six.
    trimmed.keepFrom(page[1].picked);
    for (const Draw& d : draws) trimmed.add(d.date, d.record);
    trimmed.finish();
    EXPECT_EQ(trimmed.size(), 5u);
    EXPECT_TRUE(trimmed.keepsAfter(page[1].picked));
    // The history was cut for a pick of 1 May, so it does not vouch for one made the day before.
    EXPECT_FALSE(trimmed.keepsAfter(pick("2024-04-30 23:00:00,Daily 3,1 2 3").picked));
    const std::vector<PickResult> fromKept = checkPicks(kept, page);
    const std::vector<PickResult> fromWhole = checkPicks(whole, page);
    for (std::size_t p = 0; p < page.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(fromKept[p].status, fromWhole[p].status);
        EXPECT_EQ(fromKept[p].playedFor.date, fromWhole[p].playedFor.date);
        EXPECT_EQ(fromKept[p].playedFor.score, fromWhole[p].playedFor.score);
        ASSERT_EQ(fromKept[p].bestLater.has_value(), fromWhole[p].bestLater.has_value());
        if (fromWhole[p].bestLater) {
            EXPECT_EQ(fromKept[p].bestLater->date, fromWhole[p].bestLater->date);
        }
    }
    // Dated draws that were only counted still make a later game wait rather than lack dates.
    DatedHistories none;
    // All the draws are from before June, so none of them is kept, yet the result must not be
    // noDates.
    none.of(HistoryGame::daily3).keepFrom(pick("2024-06-01 10:00:00,Daily 3,1 2 3").picked);
    for (const Draw& d : draws) none.of(HistoryGame::daily3).add(d.date, d.record);
    EXPECT_EQ(checkPick(none, pick("2024-06-01 10:00:00,Daily 3,1 2 3")).status,
              PickStatus::waiting);
}

// The summary is read from a book on disk, so these tests need the fixture's directory and its
// files.
class PickSummaryTest : public FilesTest {};

// Six lines are games, the waiting one included; the header counts neither as a game nor as
// damage. Three matches are worth telling: the box, the straight and the lotto game with three
// numbers.
TEST_F(PickSummaryTest, CountsTheGamesTheMatchesOfTheirOwnDrawsAndTheBestOfEachGame) {
    DatedHistories histories;
    for (const Draw& d : kDaily3) histories.of(HistoryGame::daily3).add(d.date, d.record);
    histories.of(HistoryGame::lotto54).add({2024, 5, 1, ' '}, "010203040506");
    histories.of(HistoryGame::lotto54).add({2024, 5, 2, ' '}, "010203444546");
    // Every game's draws are finished, also those that got none.
    for (DatedDraws& draws : histories.games) draws.finish();
    writeFile(kPickBookName,
              "Picked,Game,Numbers\r\n"
              "2024-05-01 10:00:00,Daily 3,3 2 1\r\n"           // box
              "2024-05-01 20:00:00,Daily 3,3 2 1\r\n"           // straight
              "2024-05-02 10:00:00,Daily 3,5 5 5\r\n"           // nothing
              "damage\r\n"                                      // damaged
              "2024-05-01 10:00:00,LOTTO 54,1 2 7 8 9 10\r\n"   // two: no match to tell
              "2024-05-01 23:59:00,LOTTO 54,1 2 3 8 9 10\r\n"   // three
              "2024-05-03 10:00:00,LOTTO 54,1 2 3 4 5 6\r\n");  // waiting
    PickBookReader book(files);
    ASSERT_EQ(book.open(), 0);
    const PickSummary summary = summarisePickBook(book, histories);
    EXPECT_EQ(summary.kept, 6);
    EXPECT_EQ(summary.damaged, 1);
    EXPECT_EQ(summary.matched, 3);
    // The array is indexed by the game's enum value. The straight of the evening replaces the box
    // of midday.
    const auto& daily = summary.best[static_cast<int>(HistoryGame::daily3)];
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->score, kStraightMatch);
    EXPECT_EQ(daily->date, (DrawDate{2024, 5, 1, 'E'}));
    const auto& lotto = summary.best[static_cast<int>(HistoryGame::lotto54)];
    ASSERT_TRUE(lotto);
    EXPECT_EQ(lotto->score, 3);
    // No CASH 40 game stands in the book, so its place stays empty.
    EXPECT_FALSE(summary.best[static_cast<int>(HistoryGame::cash40)]);
}

}  // namespace
