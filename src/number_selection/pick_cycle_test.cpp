/*
 * Plays whole games through runPickCycle with scripted keys and, in all tests but one, scripted
 * balls, then compares the screen, the stored picks, the pick book and the list of unkept games.
 * Random values and keys are queued first, and play() then sets the game up and runs it. Keys and
 * waits go in step: a pick takes one key to start the machine and one more for A or R where the
 * game has history, and a last key ends the game.
 */
#include "number_selection/pick_cycle.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include "number_selection/machine_screen.h"
#include "number_selection/testing/drawing_fixture.h"
#include "picks/keep_pick.h"

namespace {

const char* const kStart = "Press a key to start machine";
const char* const kContinue = "Press a key to continue";

class PickCycleTest : public DrawingTest {
protected:
    // The fixed clock makes the time in a kept line predictable. The hook adds one entry to each
    // list at each wait, so the same index means the same moment in all of them, as long as none
    // is cleared alone.
    PickCycleTest() {
        device.clock = {2024, 6, 13, 21, 5, 9};
        device.onWait = [this](int) {
            row20AtWaits.push_back(console.screen().text(20, 14, 65));
            resultBoxAtWaits.push_back(console.screen().text(4, 36, 6));
            pickIndexAtWaits.push_back(program.pick.pickIndex);
            row2AtWaits.push_back(console.screen().text(2, 30, 22));
            row23AtWaits.push_back(console.screen().text(23, 3, 50));
        };
    }
    // A game on its machine screen, as the game menu starts it.
    Outcome play(int pickCount, int numberRange) {
        choose(pickCount, numberRange);
        // Slots are emptied before each game, because the lotto draw passes over a number still
        // standing in one.
        program.pick.currentPicks.fill(0);
        drawMachineScreen(program);
        return run([this] { runPickCycle(program); });
    }
    // The balls that leave the machine, one run each, with the lotto draw after each run.
    void scriptBalls(std::initializer_list<int> balls) {
        for (int k : balls) random.queue(runWhereBallLeaves(k));
    }
    // choose() has to come before this, since the range is read from the program while scripting.
    // The draw adds 1, so n - 1 is queued: for 17 of 54 the value is 16.5 / 54, which rounds down
    // to 16 and comes out as 17.
    void scriptLotto(std::initializer_list<std::pair<int, std::vector<int>>> runs) {
        for (const auto& [ball, numbers] : runs) {
            random.queue(runWhereBallLeaves(ball));
            for (int n : numbers) random.queue({drawGiving(n - 1, program.game.numberRange)});
        }
    }

    // The pick book's lines after its header; none when there is no book.
    std::vector<std::string> keptGames() const {
        std::vector<std::string> lines;
        const std::string book = readFile(kPickBookName);
        for (std::size_t at = 0; at < book.size();) {
            const std::size_t end = book.find("\r\n", at);
            lines.push_back(book.substr(at, end - at));
            at = end + 2;
        }
        // front() may not be called on an empty list, so a missing book leaves here.
        if (lines.empty()) return lines;
        EXPECT_EQ(lines.front(), kPickBookHeader);
        lines.erase(lines.begin());
        return lines;
    }

    std::vector<std::string> resultBoxAtWaits, row2AtWaits, row23AtWaits;
    std::vector<int> pickIndexAtWaits;
};

TEST_F(PickCycleTest, DailyThreeAcceptedDigitsFillTheResultBox) {
    writeCounts(3, 0, 0, 0);
    // Three draws of three digits: 771, 072 and 345. The 7 occurs three times and the 0 once,
    // which the hit counts below rely on.
    writeFile("DRAW1.DAT", "771072345");
    program.store.cashGame = 2;
    scriptBalls({7, 10, 2});
    // Start and answer alternate, which puts the three answers at waits 1, 3 and 5 and the closing
    // prompt at 6. A lower-case a accepts as well.
    device.pressKeys({" ", "A", " ", "a", " ", "A", "x"});
    ASSERT_EQ(play(3, 0), Outcome::returned);
    EXPECT_EQ(random.queued(), 0u);
    EXPECT_EQ(waitsShowing(kStart), 3);
    EXPECT_EQ(waitsShowing(kContinue), 1);
    EXPECT_EQ(row20AtWaits.back().substr(0, 23), kContinue);
    EXPECT_EQ(text(4, 36, 3), "702");
    EXPECT_EQ(cell(4, 36).foreground, program.colours.highlightColour);
    EXPECT_EQ(program.store.daily3Digits, (std::array<float, 3>{7, 0, 2}));
    EXPECT_EQ(keptGames(), std::vector<std::string>{"2024-06-13 21:05:09,Daily 3,7 0 2"});
    // Ball 10 is searched for as the digit 0: one of the nine digits of the history.
    EXPECT_NE(row20AtWaits[3].find("Hits  =    1"), std::string::npos) << row20AtWaits[3];
    EXPECT_NE(row20AtWaits[1].find("Hits  =    3"), std::string::npos) << row20AtWaits[1];
    EXPECT_EQ(program.pick.verdict, "A");
    // Set to 2 before the game: a daily game must leave both lotto counters as they were.
    EXPECT_EQ(program.store.cashGame, 2);
    EXPECT_EQ(program.store.lottoGame, 1);
    EXPECT_EQ(text(20, 14, 65), std::string(65, ' '));
    // Column 38 is the middle of the chute, and no ball may be left in it or below.
    for (int row = 5; row <= 18; ++row) EXPECT_EQ(text(row, 38, 1), " ") << row;
}

// The cycle finds a ball as balls[chosenBall - 1], so 10 is needed until the ball is shown, and
// after that the pick counts as 0. No history is written here, so no answer is asked for and each
// run takes just its start key.
TEST_F(PickCycleTest, BallTenIsTheDigitZeroWithoutAnyHistory) {
    scriptBalls({10, 10, 10, 3});
    device.pressKeys({" ", " ", " ", " ", "x"});
    ASSERT_EQ(play(4, 0), Outcome::returned);
    EXPECT_EQ(text(4, 36, 4), "0003");
    EXPECT_EQ(program.store.daily4Digits, (std::array<float, 4>{0, 0, 0, 3}));
    EXPECT_EQ(program.pick.chosenBall, 3);
    EXPECT_EQ(waitsShowing(kStart), 4);
}

TEST_F(PickCycleTest, DailyFourDigitRejectedAtPickTwoIsDrawnAgain) {
    writeCounts(0, 2, 0, 0);
    writeFile("DRAW2.DAT", "00129990");
    program.store.daily3Digits = {4, 5, 6};
    // Five runs for four digits: the 7 is rejected, so 2 takes its place at pick 2 and covers it
    // in the result box. The preset Daily 3 digits show that nothing spills into the other game's
    // store.
    scriptBalls({5, 7, 2, 9, 1});
    device.pressKeys({" ", "A", " ", "R", " ", "A", " ", "A", " ", "A", "x"});
    ASSERT_EQ(play(4, 0), Outcome::returned);
    EXPECT_EQ(waitsShowing(kStart), 5);
    EXPECT_EQ(waitsShowing(kContinue), 1);
    EXPECT_EQ(resultBoxAtWaits[3].substr(0, 2), "57");  // the answer R is read with 7 shown
    EXPECT_EQ(pickIndexAtWaits[4], 2);                  // the machine starts again for pick 2
    EXPECT_EQ(resultBoxAtWaits[4].substr(0, 2), "57");
    EXPECT_EQ(text(4, 36, 4), "5291");
    EXPECT_EQ(program.store.daily4Digits, (std::array<float, 4>{5, 2, 9, 1}));
    EXPECT_EQ(program.store.daily3Digits, (std::array<float, 3>{4, 5, 6}));
    EXPECT_EQ(keptGames(), std::vector<std::string>{"2024-06-13 21:05:09,Daily 4,5 2 9 1"});
}

TEST_F(PickCycleTest, LottoNumberRejectedAtPickOneIsDrawnAgainAfterAnotherRun) {
    writeCounts(0, 0, 0, 1);
    writeFile("DRAW4.DAT", "010203040506");
    choose(6, 54);
    // The rejected 17 still sits in its slot, so the redraw passes over it once.
    scriptLotto({{1, {17}}, {2, {17, 23}}, {3, {30}}, {4, {41}}, {5, {8}}, {6, {54}}, {7, {12}}});
    device.pressKeys({" ", "R", " ", "A", " ", "A", " ", "A", " ", "A", " ", "A", " ", "A", "x"});
    ASSERT_EQ(play(6, 54), Outcome::returned);
    EXPECT_EQ(random.queued(), 0u);
    EXPECT_EQ(waitsShowing(kStart), 7);
    // The rejection lowers pickIndex from 1 to 0 and the cycle's increment brings it back to 1, so
    // pick 1 starts the machine twice.
    const std::vector<int> startPicks{1, 1, 2, 3, 4, 5, 6};
    std::vector<int> picksAtStart;
    for (std::size_t i = 0; i < row20AtWaits.size(); ++i)
        if (row20AtWaits[i].rfind(kStart, 0) == 0) picksAtStart.push_back(pickIndexAtWaits[i]);
    EXPECT_EQ(picksAtStart, startPicks);
    // Back at the machine after the rejection: the rejected number is still shown, the row of
    // accepted numbers is still empty.
    EXPECT_EQ(row2AtWaits[2], "Your Number Is:  17   ");
    EXPECT_EQ(row23AtWaits[2], std::string(50, ' '));
    EXPECT_EQ(program.pick.currentPicks, (std::array<float, 6>{23, 30, 41, 8, 54, 12}));
    EXPECT_EQ(program.store.lotto54Numbers[0], (std::array<float, 6>{23, 30, 41, 8, 54, 12}));
    EXPECT_EQ(text(23, 3, 47), "Your Numbers Are: 23   30   41   8    54   12  ");
    EXPECT_EQ(text(4, 36, 6), "☺☺☺☺☺☺");
    EXPECT_EQ(program.store.lottoGame, 2);
    EXPECT_EQ(program.store.cashGame, 1);
    EXPECT_EQ(keptGames(),
              std::vector<std::string>{"2024-06-13 21:05:09,LOTTO 54,23 30 41 8 54 12"});
}

TEST_F(PickCycleTest, KeysTypedDuringADrawAnswerNoPromptThatFollows) {
    writeCounts(3, 0, 0, 0);  // the lotto numbers go unasked, the next run comes at once
    writeFile("DRAW1.DAT", "771072345");
    // The recorder set by the constructor is kept and called first, since assigning onWait
    // replaces it.
    const auto record = device.onWait;
    // At every start of the machine, a stray R and x follow the start key while the balls run.
    device.onWait = [this, record](int wait) {
        record(wait);
        if (console.screen().text(20, 14, 28) != kStart) return;
        device.pressKeyAfter(6, "R");
        device.pressKeyAfter(40, "x");
    };
    scriptBalls({7, 10, 2});
    device.pressKeys({" ", "A", " ", "A", " ", "A", "x"});
    ASSERT_EQ(play(3, 0), Outcome::returned);
    // An R taken as an answer would have cost a fourth start, and an x at the answer prompt the
    // entry error.
    EXPECT_EQ(waitsShowing(kStart), 3);
    EXPECT_EQ(waitsShowing("Invalid Entry - Enter A or R only"), 0);
    EXPECT_EQ(text(4, 36, 3), "702");

    row20AtWaits.clear();
    choose(6, 54);
    scriptLotto({{1, {17}}, {2, {23}}, {3, {30}}, {4, {41}}, {5, {8}}, {6, {54}}});
    device.pressKeys({" ", " ", " ", " ", " ", " ", "x"});
    ASSERT_EQ(play(6, 54), Outcome::returned);
    EXPECT_EQ(waitsShowing(kStart), 6);
    EXPECT_EQ(program.pick.currentPicks, (std::array<float, 6>{17, 23, 30, 41, 8, 54}));
}

TEST_F(PickCycleTest, CashFortyGamesLeaveLottoFiftyFourAlone) {
    program.store.lotto54Numbers[0] = {1, 2, 3, 4, 5, 6};
    std::array<std::array<float, 6>, 2> games{};
    // No balls are scripted, so the results are read back from the program. The first game goes to
    // store row 0 and moves cashGame to 2; the second goes to row 1 and leaves it at 2.
    for (int game = 0; game < 2; ++game) {
        device.pressKeys({" ", " ", " ", " ", " ", " ", "x"});
        ASSERT_EQ(play(6, 40), Outcome::returned);
        games[game] = program.pick.currentPicks;
        EXPECT_EQ(std::set<float>(games[game].begin(), games[game].end()).size(), 6u);
        EXPECT_EQ(program.store.cashGame, 2);
    }
    EXPECT_EQ(program.store.cash40Numbers[0], games[0]);
    EXPECT_EQ(program.store.cash40Numbers[1], games[1]);
    EXPECT_EQ(program.store.lotto54Numbers[0], (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(program.store.lotto54Numbers[1], (std::array<float, 6>{}));
    EXPECT_EQ(program.store.lottoGame, 1);
    const std::vector<std::string> kept = keptGames();
    ASSERT_EQ(kept.size(), 2u);
    for (int game = 0; game < 2; ++game) {
        std::string numbers;
        for (float n : games[game]) {
            if (!numbers.empty()) numbers += ' ';
            numbers += std::to_string(static_cast<int>(n));
        }
        EXPECT_EQ(kept[game], "2024-06-13 21:05:09,CASH 40," + numbers);
    }
}

TEST_F(PickCycleTest, AGameCutOffByF10IsNotKept) {
    console.trapExitKey([this] { console.endProgram(); });
    scriptBalls({7, 10, 2});
    // Two runs are started and F10 answers the third start. The book is written after the last
    // pick, so a game stopped at two digits leaves nothing behind.
    device.pressKeys({" ", " ", kKeyF10});
    EXPECT_EQ(play(3, 0), Outcome::ended);
    EXPECT_FALSE(fileExists(kPickBookName));
}

TEST_F(PickCycleTest, TheFlagNKeepsNoGame) {
    program.settings.keepPickBook = false;
    scriptBalls({7, 10, 2});
    device.pressKeys({" ", " ", " ", "x"});
    ASSERT_EQ(play(3, 0), Outcome::returned);
    EXPECT_FALSE(fileExists(kPickBookName));
    // A game that is not wanted in the book is no failure, so it may not appear as unkept either.
    EXPECT_EQ(program.unkept.total, 0);
}

// A book that cannot take the game costs the player nothing now: the game goes on as ever,
// with no message, and the pick book screen is told why later.
TEST_F(PickCycleTest, AGameTheBookCannotKeepIsListedWithoutAWord) {
    const auto book = directory / kPickBookName;
    int otherCopy = -1;
    const struct {
        const char* name;
        std::function<void()> make;
        int error;
    } cases[] = {
        {"read-only",
         [&] {
             writeFile(kPickBookName, "Picked,Game,Numbers\r\n");
             std::filesystem::permissions(book, std::filesystem::perms::owner_read);
         },
         EACCES},
        {"a link", [&] { std::filesystem::create_symlink("elsewhere.csv", book); }, ELOOP},
        {"a full disk", [&] { files.failEvery("write", kPickBookName, ENOSPC); }, ENOSPC},
        // Last, since the disk stays full: another copy in the middle of a change.
        {"another copy changing the data base",
         [&] {
             // The lock lasts as long as this descriptor is open, so it is closed after the loop
             // and not here. It belongs to the open file and not to the process, so the program
             // meets it as if from another copy. Its error comes out although writes still fail,
             // because the lock is tried first.
             otherCopy = ::open((directory / "NUMBERDROME.LCK").c_str(),
                                O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
             ASSERT_EQ(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
         },
         EWOULDBLOCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(book);
        c.make();
        const std::string before = fileExists(kPickBookName) ? readFile(kPickBookName) : "";
        // The list grows with each failed game, so it starts empty for every case.
        program.unkept = {};
        row20AtWaits.clear();
        scriptBalls({7, 10, 2});
        device.pressKeys({" ", " ", " ", "x"});
        ASSERT_EQ(play(3, 0), Outcome::returned);
        EXPECT_EQ(waitsShowing(kContinue), 1);
        EXPECT_EQ(text(21, 14, 65), std::string(65, ' '));
        ASSERT_EQ(program.unkept.total, 1);
        EXPECT_EQ(program.unkept.listed[0].error, c.error);
        EXPECT_EQ(program.unkept.listed[0].pick.numbers, (std::array<int, 6>{7, 0, 2}));
        // A book that is a link is refused, not followed, so its target must not come into being.
        EXPECT_FALSE(std::filesystem::exists(directory / "elsewhere.csv"));
        EXPECT_EQ(fileExists(kPickBookName) ? readFile(kPickBookName) : "", before);
    }
    ::close(otherCopy);
}

}  // namespace
