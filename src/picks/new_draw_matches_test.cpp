/*
 * Checks both the number of new winners and which files were opened to find it. The fixture writes
 * two draws for each daily game and two sets of counts, so that the second draw is the new one.
 * Tests keep picks in the book, clear the list of file steps, run the count and then look through
 * the steps it took.
 */
#include "picks/new_draw_matches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "history/date_record.h"
#include "picks/keep_pick.h"

namespace {

class NewDrawMatchesTest : public FilesTest {
protected:
    void SetUp() override {
        // One draw held in each daily game, then one added to each.
        writeFile("DRAW1.DAT", "999123");
        // A pick made at 9:00 on the 13th comes before that day's midday draw and so is played for
        // the new one, 123. At 9:00 on the 12th the next draw is the old evening one, 999.
        writeFile("DATE1.DAT", dateRecord({2024, 6, 12, 'E'}) + dateRecord({2024, 6, 13, 'M'}));
        writeFile("DRAW2.DAT", "99991234");
        writeFile("DATE2.DAT", dateRecord({2024, 6, 12, 'E'}) + dateRecord({2024, 6, 13, 'M'}));
        before.daily3Draws = before.daily4Draws = 1;
        after.daily3Draws = after.daily4Draws = 2;
    }

    bool touched(const std::string& name) const {
        // The space before the name makes the whole file name match, not just the end of a longer
        // one.
        return std::any_of(files.taken.begin(), files.taken.end(),
                           [&](const std::string& step) { return step.ends_with(" " + name); });
    }

    DrawCounts before, after;
};

TEST_F(NewDrawMatchesTest, CountsThePicksTheNewDrawsMadeWinnersReadingOnlyTheGamesPicked) {
    struct Case {
        const char* what;
        std::vector<Pick> picks;
        std::int64_t matched;
        std::vector<std::string> unread;  // files the count never needs
    };
    // The digits of 123 in another order, which must still count as a win.
    const Pick boxOfTheNewDraw{{2024, 6, 13, 9, 0, 0}, HistoryGame::daily3, {3, 2, 1}};
    const std::vector<Case> cases = {
        {"no book", {}, 0, {"DRAW1.DAT", "DATE1.DAT", "DRAW2.DAT", "DATE2.DAT"}},
        {"a Daily 3 winner", {boxOfTheNewDraw}, 1, {"DRAW2.DAT", "DATE2.DAT"}},
        {"played for the draw held before",
         {Pick{{2024, 6, 12, 9, 0, 0}, HistoryGame::daily3, {9, 9, 9}}},
         0,
         {"DRAW2.DAT", "DATE2.DAT"}},
        {"a game of neither",
         {Pick{{2024, 6, 13, 9, 0, 0}, HistoryGame::cash40, {1, 2, 3, 4, 5}}},
         0,
         {"DRAW1.DAT", "DATE1.DAT", "DRAW2.DAT", "DATE2.DAT", "DRAW3.DAT"}},
        {"both games picked",
         {boxOfTheNewDraw, Pick{{2024, 6, 13, 9, 0, 0}, HistoryGame::daily4, {1, 2, 3, 4}}},
         2,
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one directory, so the book of the last case has to go first.
        std::filesystem::remove(directory / "PICKS.CSV");
        for (const Pick& pick : c.picks) ASSERT_EQ(keepPick(files, pick), 0) << c.what;
        // Forgets the steps that keeping the picks took, so that only those of the count are
        // judged.
        files.taken.clear();
        EXPECT_EQ(picksMatchingNewDraws(files, before, after), c.matched) << c.what;
        for (const std::string& name : c.unread) EXPECT_FALSE(touched(name)) << c.what << name;
    }
}

TEST_F(NewDrawMatchesTest, NoNewDrawsReadNothing) {
    ASSERT_EQ(keepPick(files, Pick{{2024, 6, 13, 9, 0, 0}, HistoryGame::daily3, {3, 2, 1}}), 0);
    files.taken.clear();
    // The same counts on both sides mean no gain. The pick would win if it were checked, so 0 and
    // an empty step list show that not even the book was opened.
    EXPECT_EQ(picksMatchingNewDraws(files, after, after), 0);
    EXPECT_TRUE(files.taken.empty());
}

}  // namespace
