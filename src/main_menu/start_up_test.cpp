/*
 * Runs the program from its start-up entry point with scripted keys and checks what is left on the
 * screen, on the printer and in the data files. Files and the selection store are filled before
 * the run, because startUp reads or resets them before it shows the main menu. As startUp does not
 * return, a run finishes either as ended, through the exit sequence, or as scriptEnded, when a key
 * wait finds the script empty. The aliases give tests that need another area's fixture a suite
 * name of their own.
 */
#include "main_menu/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "console/testing/fake_device.h"
#include "data_base/testing/data_base_menu_fixture.h"
#include "history/history_file.h"
#include "history/testing/counts_bytes.h"
#include "number_selection/hit_analysis.h"
#include "number_selection/testing/drawing_fixture.h"
#include "print_selections/testing/print_selections_fixture.h"
#include "screen_kit/testing/program_fixture.h"

namespace {

using StartUpTest = ProgramTest;
using PrintSelectionsFromStartUp = PrintSelectionsTest;
using GameMenuFromStartUp = DrawingTest;
using DataBaseFromStartUp = DataBaseMenuTest;

TEST_F(StartUpTest, StartUpAndTheAnalysisCreateNothingThroughADanglingLink) {
    // The folder has to exist: without it a file could not be created through a link anyway, and
    // the emptiness check at the end would prove nothing.
    std::filesystem::create_directory(directory / "elsewhere");
    const std::vector<std::string> names = {"NDSETUP.DAT", "BATCH.DAT", "DRAW1.DAT",
                                            "DRAW2.DAT",   "DRAW3.DAT", "DRAW4.DAT"};
    // A relative link target is resolved from the link's own directory, so each name leads to a
    // file in elsewhere that does not exist.
    for (const std::string& name : names)
        ASSERT_EQ(::symlink(("elsewhere/" + name).c_str(), (directory / name).c_str()), 0);
    device.pressKeys({"4"});
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::ended);
    // Unreadable files read as the defaults: the colour scheme and no draws.
    EXPECT_EQ(program.colours.normalColour, kColourScheme.normalColour);
    EXPECT_EQ(program.counts.daily3Draws, 0);
    for (HistoryGame game :
         {HistoryGame::daily3, HistoryGame::daily4, HistoryGame::cash40, HistoryGame::lotto54}) {
        // Opening with a count of 5 claims five draws, and the unreadable file must still give 0.
        HistoryFile history(files, game);
        history.open(5);
        EXPECT_EQ(history.draws(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory / "elsewhere"));
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::is_symlink(directory / name)) << name;
    // A missing file without a link is still left behind empty.
    std::filesystem::remove(directory / "BATCH.DAT");
    const int fd = files.openDataFile("BATCH.DAT");
    EXPECT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(readFile("BATCH.DAT"), "");
}

TEST_F(PrintSelectionsFromStartUp, AfterStartUpShowsEveryTextAndAZeroInEveryPositionCellByCell) {
    const struct {
        const char* settings;
        ColourScheme scheme;
    } cases[] = {{"", kColourScheme}, {"N", kMonochromeScheme}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        writeFile("NDSETUP.DAT", c.settings);
        // The store is filled again before each run, so the empty numbers expected below can only
        // come from the reset in startUp.
        fillStore(program.store);
        device.pressKeys({"3"});
        ASSERT_EQ(run([this] { startUp(program); }), Outcome::scriptEnded);
        expectPage(expectedPage("03-14-1995", "09:26:53", kEmptyNumbers), c.scheme);
    }
}

TEST_F(PrintSelectionsFromStartUp, PrintScreenKeyIsNoKeyOfTheMainMenu) {
    // The first Ctrl-P is pressed at the main menu and the second on the selections screen, which
    // gives two copies of kRows lines each, in that order.
    device.pressKeys({kCtrlP, "3", kCtrlP, "q"});
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 14, 18), "Enter 1, 2, 3 or 4");
    EXPECT_EQ(text(21, 14, 26), std::string(26, ' '));  // no entry error was answered
    const std::string& printed = device.printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2 * kRows);
    const auto menuCopy = printed.find("Print Selections Menu");
    const auto screenCopy = printed.find("Numbers  Selected for:");
    EXPECT_NE(menuCopy, std::string::npos);
    EXPECT_NE(screenCopy, std::string::npos);
    EXPECT_LT(menuCopy, screenCopy);
    EXPECT_TRUE(device.jobs().empty());
}

TEST_F(GameMenuFromStartUp, FromTheMainMenuAndBackAndTheExitKeyThroughout) {
    device.pressKeys({"1", "2", " ", " ", " ", " ", "x", "n"});
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 36, 10), "Main  Menu");
    EXPECT_EQ(text(20, 14, 18), "Enter 1, 2, 3 or 4");

    // Waits 2 and 3 are the game menu and the lotto sub-menu, and wait 4 is the first start
    // prompt. F10 comes late only at wait 4, so that it strikes while the balls bounce, which the
    // check on ballSteps confirms.
    for (int wait : {2, 3, 4, 5}) {
        FakeDevice fresh;
        Random r(3);
        Console c(fresh, r);
        Program p(c, files);
        fresh.pressKeys({"1", "3", "1", " ", " "});
        fresh.onWait = [&](int n) {
            if (n == wait) fresh.pressKeyAfter(n == 4 ? 30 : 0, kKeyF10);
        };
        EXPECT_EQ(run([&] { startUp(p); }), Outcome::ended) << wait;
        EXPECT_EQ(c.screen().visiblePage, 0) << wait;
        if (wait == 4) {
            EXPECT_GT(fresh.ballSteps, 0);
        }
    }
}

TEST_F(DataBaseFromStartUp, F10EndsTheProgramWhileADrawIsTyped) {
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    // Two digits of a three digit draw are typed before F10, and the unfinished draw must reach
    // neither the history nor the counts.
    keys({"2", "2", "1", "0", "4", kKeyF10});
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::ended);
    EXPECT_EQ(readFile("DRAW1.DAT"), "111");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 0, 0));
}

TEST_F(DataBaseFromStartUp, TheAnalysisCountsTheDrawsEnteredAndRemovedAfterTheRestart) {
    keys({"2", "2", "1"});
    type("047" + kEnter + "900" + kEnter + "407" + kEnter + kEnter);
    keys({"4", "1", "y", "x", "2", "4"});
    type("3 11 17 25 32 54" + kEnter + kEscape + kReturnToMainMenu);
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 36, 10), "Main  Menu");

    struct Case {
        HistoryGame game;
        float value, draws, hits;
    };
    // Of the draws 047, 900 and 407 the last is removed, which leaves 2 draws with one 7 and three
    // 0s; had 407 stayed, the figures would be 3, 2 and 4. In the lotto draw 54 is a hit for 54
    // but not for 4, since whole fields are compared.
    for (const Case& c :
         {Case{HistoryGame::daily3, 7, 2, 1}, Case{HistoryGame::daily3, 0, 2, 3},
          Case{HistoryGame::lotto54, 54, 1, 1}, Case{HistoryGame::lotto54, 4, 1, 0}}) {
        keys({"A"});
        ASSERT_EQ(run([&] { analyseDraw(program, c.game, c.value); }), Outcome::returned);
        EXPECT_EQ(program.hit.draws, c.draws) << c.value;
        EXPECT_EQ(program.hit.hits, c.hits) << c.value;
    }
}

}  // namespace
