/*
 * Drives the pick book screen with scripted keys against history and pick files written in the
 * test's directory, then reads back the screen, the files or the printed pages. A test sets up its
 * games first, queues the keys and then runs the screen, because the run takes its keys from that
 * queue. What the screen showed last stays readable after the run returns, while a hook called at
 * the waits for a key sees the moments in between. The last test goes through the Data Base menu
 * instead, to see the notice there.
 */
#include "data_base/pick_book_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "history/date_record.h"
#include "history/testing/counts_bytes.h"
#include "picks/keep_pick.h"

namespace {

// The length is given because these strings begin with a zero byte; built from the literal alone
// they would be empty.
const std::string kHome("\0G", 2);
const std::string kUp("\0H", 2);
const std::string kPageUp("\0I", 2);
const std::string kEnd("\0O", 2);
const std::string kDown("\0P", 2);
const std::string kPageDown("\0Q", 2);

// Thirteen games fill a page, rows 6 to 18 of the screen; row 19 just below holds the line about
// games not kept.
constexpr int kFirstRow = 6;
constexpr int kRows = 13;

class PickBookScreenTest : public DataBaseMenuTest {
protected:
    Outcome show() {
        return run([&] { showPickBook(program); });
    }

    // Games picked on the days of June 2024 from the first on, one a day at noon, each with its
    // day in its numbers so that a row tells which it is.
    void keepDays(int days) {
        // A failed ASSERT leaves this helper and not the test that called it. June limits days to
        // 30.
        for (int d = 1; d <= days; ++d)
            ASSERT_EQ(keepPick(files, Pick{{2024, 6, d, 12, 0, 0},
                                           HistoryGame::lotto54,
                                           {d, 40, 41, 42, 43, 44}}),
                      0);
    }
    // dayOn counts its offset 24 in this text: 15 characters of date and time, then 9 for the
    // game's column. A one-digit day gives "4 ", where stoi stops at the blank; on an empty row
    // substr throws.
    std::string row(int r) const { return trimmed(text(kFirstRow + r, 1, 79)); }
    bool highlighted(int r) const {
        return cell(kFirstRow + r, 1).foreground == program.colours.highlightColour;
    }
    // Which of the page's rows the cursor is on; -1 for none.
    int cursorRow() const {
        for (int r = 0; r < kRows; ++r)
            if (highlighted(r)) return r;
        return -1;
    }
    // The game's day, from its first number.
    int dayOn(int r) const { return std::stoi(row(r).substr(24, 2)); }
};

TEST_F(PickBookScreenTest, EachGameShowsTheDrawItWasPlayedForAndTheBestLaterOne) {
    // Daily 3 draws: 06/01 midday 123, 06/01 evening 321, 06/02 evening 123; LOTTO 54 undated.
    writeFile("BATCH.DAT", countsBytes(3, 0, 0, 1));
    writeFile("DRAW1.DAT", "123321123");
    writeFile("DATE1.DAT", dateRecord({2024, 6, 1, 'M'}) + dateRecord({2024, 6, 1, 'E'}) +
                               dateRecord({2024, 6, 2, 'E'}));
    writeFile("DRAW4.DAT", "010203040506");
    // A game is played for the first dated draw after its time. Picked at 09:00 on 06/01 it gets
    // that midday's 123, a straight; at 15:00 it gets the evening's 321, a box. For the 09:00 game
    // the later column prefers the straight of 06/02 to the box that came before it.
    const Pick games[] = {
        {{2024, 6, 1, 9, 0, 0}, HistoryGame::daily3, {1, 2, 3}},   // straight, later straight
        {{2024, 6, 1, 15, 0, 0}, HistoryGame::daily3, {1, 2, 3}},  // box, later straight
        {{2024, 6, 2, 23, 0, 0}, HistoryGame::daily3, {1, 2, 3}},  // waiting
        {{2024, 6, 1, 9, 0, 0}, HistoryGame::lotto54, {1, 2, 3, 4, 5, 6}},  // no dates
        {{2024, 6, 1, 9, 0, 0}, HistoryGame::daily4, {1, 2, 3, 4}},         // no history: waiting
    };
    for (const Pick& game : games) ASSERT_EQ(keepPick(files, game), 0);
    writeFile(kPickBookName, readFile(kPickBookName) + "a damaged line\r\n");
    keys({"x"});
    ASSERT_EQ(show(), Outcome::returned);
    EXPECT_EQ(trimmed(text(5, 1, 79)),
              "Picked         Game     Numbers           Played for          Best later");
    // Rows run from the end of the book to its start, not by the time picked: the Daily 4 game of
    // 06/01 was kept last and stands above the Daily 3 game of 06/02, and the damaged line, added
    // after both, is on top.
    const std::vector<std::string> expected = {
        "damaged: a damaged line",
        "06/01/24 09:00 Daily 4  1 2 3 4           waiting",
        "06/01/24 09:00 LOTTO 54 1 2 3 4 5 6       no dates",
        "06/02/24 23:00 Daily 3  1 2 3             waiting",
        "06/01/24 15:00 Daily 3  1 2 3             box 06/01/24 E      straight 06/02/24",
        "06/01/24 09:00 Daily 3  1 2 3             straight 06/01/24 M straight 06/02/24",
    };
    for (int r = 0; r < static_cast<int>(expected.size()); ++r) EXPECT_EQ(row(r), expected[r]);
    EXPECT_EQ(row(static_cast<int>(expected.size())), "");
    EXPECT_EQ(cursorRow(), 0);
    EXPECT_EQ(trimmed(text(3, 1, 79)),
              "5 games kept, 2 matched, 1 damaged; best: Daily 3 straight 06/01/24");
}

TEST_F(PickBookScreenTest, TheKeysMoveTheCursorAndThePages) {
    keepDays(30);
    // From day 30 a page down moves the top by 13, to 17 and then 4, where days 4 to 1 leave four
    // rows. One more moves the cursor to the last of them, row 3, and not the page. End shows a
    // full page, days 13 to 1, so paging up from there gives 26 and then stops at 30; a page up
    // with nowhere left to go sends the cursor to row 0.
    const struct {
        std::string key;
        int cursor;
        int dayOnTop;
    } steps[] = {
        {kDown, 1, 30},     {kDown, 2, 30},    {kUp, 1, 30},      {kUp, 0, 30},  {kUp, 0, 30},
        {kPageDown, 0, 17}, {kPageDown, 0, 4}, {kPageDown, 3, 4}, {kDown, 3, 4}, {kPageUp, 3, 17},
        {kHome, 0, 30},     {kEnd, 12, 13},    {kDown, 12, 13},   {kUp, 11, 13}, {kPageUp, 11, 26},
        {kPageUp, 11, 30},  {kPageUp, 0, 30},
    };
    int wait = 0;
    std::vector<std::string> problems;
    // Wait 0 comes before a key is taken, so the wait numbered n shows what steps[n - 1] did.
    device.onWait = [&](int) {
        if (wait > 0 && wait <= static_cast<int>(std::size(steps))) {
            const auto& s = steps[wait - 1];
            if (cursorRow() != s.cursor || dayOn(0) != s.dayOnTop)
                problems.push_back("after key " + std::to_string(wait) + ": cursor " +
                                   std::to_string(cursorRow()) + ", top " +
                                   std::to_string(dayOn(0)));
        }
        ++wait;
    };
    for (const auto& s : steps) device.pressKey(s.key);
    keys({"x"});
    ASSERT_EQ(show(), Outcome::returned);
    // One wait for each step and one for the x that leaves; a smaller count would mean the screen
    // returned early.
    EXPECT_EQ(wait, static_cast<int>(std::size(steps)) + 1);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(PickBookScreenTest, DRemovesTheGameUnderTheCursorAfterY) {
    keepDays(3);
    // Down puts the cursor on day 2. It must still be there after the N, or the second D would
    // remove another game.
    keys({kDown, "D", "N", "D", "Y", "x"});
    ASSERT_EQ(show(), Outcome::returned);
    const std::string book = readFile(kPickBookName);
    EXPECT_EQ(book.find("LOTTO 54,2 40"), std::string::npos) << book;
    EXPECT_NE(book.find("LOTTO 54,1 40"), std::string::npos) << book;
    EXPECT_NE(book.find("LOTTO 54,3 40"), std::string::npos) << book;
    // Day 1 moves up into the gap and the cursor keeps its row.
    EXPECT_EQ(dayOn(0), 3);
    EXPECT_EQ(dayOn(1), 1);
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(trimmed(text(3, 1, 79)), "2 games kept, 0 matched");
}

TEST_F(PickBookScreenTest, WWritesTheListAndAsksBeforeReplacingAFile) {
    keepDays(2);
    const std::string path = (directory / "list.txt").string();
    // Written, then the same path again (Up) answered N, then Y.
    keys({"W"});
    // The blanks typed around the path are dropped: the list lands in list.txt.
    type("  " + path + " " + kEnter + "x");
    keys({"W", kUp, kEnter, "N", "W", kUp, kEnter, "Y", "x", "q"});
    std::vector<std::string> atWaits;
    // Messages replace one another as the run goes on, so they are collected at the waits and
    // counted afterwards.
    device.onWait = [&](int) { atWaits.push_back(trimmed(messageLine())); };
    ASSERT_EQ(show(), Outcome::returned);
    const std::string written = readFile("list.txt");
    EXPECT_EQ(written.substr(0, written.find('\n')), "2 games kept, 0 matched");
    EXPECT_NE(written.find("06/02/24 12:00 LOTTO 54 2 40 41 42 43 44  waiting\n06/01/24"),
              std::string::npos)
        << written;
    EXPECT_EQ(std::count(atWaits.begin(), atWaits.end(), "The file is there. Replace it? (Y or N)"),
              2);
    EXPECT_EQ(std::count(atWaits.begin(), atWaits.end(), "The list was written"), 2);
    EXPECT_FALSE(fileExists("list.txt.new"));
}

TEST_F(PickBookScreenTest, AListIsNeverWrittenThroughALinkNorLeftHalfWritten) {
    keepDays(2);
    // The link's target does not exist, so a write that followed the link would create
    // elsewhere.txt.
    std::filesystem::create_symlink("elsewhere.txt", directory / "linked.txt");
    keys({"W"});
    type((directory / "linked.txt").string() + kEnter);
    std::string shown;
    device.onWait = [&](int) {
        // The first such message is kept, so the second writing's result cannot take the place of
        // the link's.
        if (shown.empty() && messageLine().starts_with("Not")) shown = trimmed(messageLine());
    };
    keys({"x", "W"});
    type((directory / "full.txt").string() + kEnter);
    keys({"x", "q"});
    // The list goes to full.txt.new first; failing the writes there imitates a full disk, and
    // neither name may remain.
    files.failEvery("write", (directory / "full.txt.new").string(), ENOSPC);
    ASSERT_EQ(show(), Outcome::returned);
    EXPECT_EQ(shown, "Not written (it is a link)");
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "linked.txt"));
    EXPECT_FALSE(fileExists("elsewhere.txt"));
    EXPECT_FALSE(fileExists("full.txt"));
    EXPECT_FALSE(fileExists("full.txt.new"));
}

TEST_F(PickBookScreenTest, PPrintsTheListInPagesEachWithItsHeading) {
    keepDays(30);
    writeFile("BATCH.DAT", countsBytes(0, 0, 0, 0));
    // A long book: the summary and 30 rows fit one page; more go to the next.
    for (int d = 1; d <= 30; ++d)
        ASSERT_EQ(keepPick(files, Pick{{2024, 7, d, 12, 0, 0}, HistoryGame::daily3, {1, 2, 3}}), 0);
    keys({"P", "x", "q"});
    ASSERT_EQ(show(), Outcome::returned);
    const std::vector<std::string> pages = device.jobs();
    ASSERT_EQ(pages.size(), 2u);
    // The line end after a form feed begins the next page; a blank page is never printed.
    for (std::string page : pages) {
        if (page.starts_with("\r\n")) page.erase(0, 2);
        EXPECT_TRUE(page.starts_with("Picked ")) << page;
        EXPECT_TRUE(page.ends_with("\f")) << page;
        EXPECT_LE(std::count(page.begin(), page.end(), '\n'), 60) << page;
    }
    // The newest games come first, so the oldest, of 06/01, falls on the second page.
    EXPECT_NE(pages[0].find("60 games kept"), std::string::npos);
    EXPECT_NE(pages[1].find("06/01/24 12:00 LOTTO 54"), std::string::npos);
    EXPECT_EQ(device.openPage(), "\r\n");
}

TEST_F(PickBookScreenTest, GamesThatCouldNotBeKeptAreTold) {
    // These games are remembered by the program and are not in the book, so the list is empty
    // while the line under it counts two. That line names the last one added, with the text of its
    // own error.
    program.unkept.add(Pick{{2024, 6, 1, 9, 0, 0}, HistoryGame::daily3, {1, 2, 3}}, EACCES);
    program.unkept.add(Pick{{2024, 6, 1, 9, 5, 0}, HistoryGame::daily4, {1, 2, 3, 4}}, ENOSPC);
    keys({"x"});
    ASSERT_EQ(show(), Outcome::returned);
    EXPECT_EQ(row(0), "No games kept yet");
    EXPECT_EQ(trimmed(text(19, 1, 79)),
              "2 not kept, last: 06/01/24 09:05 Daily 4 1 2 3 4 (No space left on device)");
}

}  // namespace

namespace {

TEST_F(PickBookScreenTest, TheMenuTellsOnceWhenNewDrawsMakeKeptGamesWinners) {
    // Two Daily 3 games for the 06/13 midday draw, one a box of the draw to come, one not; the
    // dates file has the date of the draw that the hand entry adds.
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    writeFile("DRAW1.DAT", "999");
    writeFile("DATE1.DAT", dateRecord({2024, 6, 12, 'E'}) + dateRecord({2024, 6, 13, 'M'}));
    loadDrawCounts(program.counts, program.countsFile);
    // The dates file gives 06/13 midday to the second draw, so entering 123 makes 3 2 1 a box and
    // leaves 4 5 6 without a match.
    for (const Pick& game : {Pick{{2024, 6, 13, 9, 0, 0}, HistoryGame::daily3, {3, 2, 1}},
                             Pick{{2024, 6, 13, 9, 1, 0}, HistoryGame::daily3, {4, 5, 6}},
                             Pick{{2024, 6, 12, 9, 0, 0}, HistoryGame::daily3, {9, 9, 9}}})
        ASSERT_EQ(keepPick(files, game), 0);
    std::vector<std::string> notices;
    // Other screens wait for keys too; the message line tells the menu's own waits apart.
    device.onWait = [&](int) {
        if (trimmed(messageLine()) == "Enter 1, 2, 3, 4, 5, 6, 7, 8 or 9")
            notices.push_back(trimmed(text(21, 14, 65)));
    };
    keys({"2", "1"});
    type("123" + kEnter);
    keys({kEscape, "1", "x", kReturnToMainMenu});
    ASSERT_EQ(runMenu(), Outcome::returned);
    ASSERT_EQ(readFile("DRAW1.DAT"), "999123");
    // The game played for the draw already held is no news.
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "", "1 of your picks matches new draws - see My Picks", ""}));
}

}  // namespace
