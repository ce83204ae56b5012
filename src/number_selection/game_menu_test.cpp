/*
 * Drives runGameMenu with scripted keys and checks the text, colours and program state it leaves.
 * The keys are queued first, then menu() runs until the menu returns or wants a key the script
 * does not have, which gives Outcome::scriptEnded with the screen still standing. A hook set in
 * the constructor copies parts of the screen and the chosen game at each wait, so a test can also
 * look at screens overwritten later. The banner tests skip the menu and call showBanner under a
 * clock set by hand.
 */
#include "number_selection/game_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "number_selection/testing/drawing_fixture.h"
#include "screen_kit/prompts.h"

namespace {

const char* const kBanner = "   Numberdrome       Version 2.1";

class GameMenuTest : public DrawingTest {
protected:
    GameMenuTest() {
        // The vectors grow together, one entry per wait, so the same index in each describes the
        // same moment.
        device.onWait = [this](int) {
            row20AtWaits.push_back(console.screen().text(20, 14, 65));
            row21AtWaits.push_back(console.screen().text(21, 14, 26));
            // Columns 68 to 77 of rows 3 and 4 are joined into one 20-character label, such as "
            // CASH 40 " followed by "  GAME  1 ".
            labelAtWaits.push_back(console.screen().text(3, 68, 10) +
                                   console.screen().text(4, 68, 10));
            gamesAtWaits.push_back(program.game);
        };
    }
    Outcome menu() {
        return run([this] { runGameMenu(program); });
    }
    // One game with no history: a key for every machine run and one to continue.
    void pressGame(int picks, const std::string& answer) {
        // Three picks make five keys: three blanks to start the machine, x to continue, then the
        // answer to the question about another number.
        for (int k = 0; k < picks; ++k) device.pressKey(" ");
        device.pressKeys({"x", answer});
    }
    void expectShown(int row, int column, const std::string& shown, int colour) {
        EXPECT_EQ(text(row, column, static_cast<int>(shown.size())), shown) << row;
        // Only the first cell's colour is compared, so a line in two colours needs a second call
        // starting where the colour changes.
        EXPECT_EQ(cell(row, column).foreground, colour) << row << "," << column;
    }

    // The banner's colours over polls 10 ms apart, from the clock reading `from` on.
    std::vector<int> bannerColours(double from, int polls) {
        std::vector<int> colours;
        for (int i = 0; i < polls; ++i) {
            device.clock.secondsSinceMidnight = from + i * 0.01;
            showBanner(program);
            EXPECT_EQ(text(1, 1, 32), kBanner);
            EXPECT_EQ(cell(1, 4).background, program.colours.backgroundColour);
            colours.push_back(cell(1, 4).foreground);
        }
        return colours;
    }

    std::vector<std::string> row21AtWaits, labelAtWaits;
    std::vector<GameSelection> gamesAtWaits;
};

TEST_F(GameMenuTest, MenuWithItsBannerAndTheChoiceError) {
    program.settings.soundFlag = 'Y';
    device.pressKeys({"7", " "});
    ASSERT_EQ(menu(), Outcome::scriptEnded);
    const ColourScheme& c = program.colours;
    expectShown(5, 30, "Number Selection Menu", c.highlightColour);
    expectShown(8, 25, "Which draw would you like to run?", c.normalColour);
    expectShown(11, 28, "1.", c.highlightColour);
    expectShown(11, 31, "Daily Three Digit Number", c.normalColour);
    expectShown(13, 28, "2. Daily Four Digit Number", c.highlightColour);
    expectShown(15, 28, "3. Lotto Drawings", c.highlightColour);
    expectShown(17, 28, "4. Quit", c.highlightColour);
    expectShown(17, 31, "Quit", c.normalColour);
    expectShown(20, 3, "Messages : ", c.highlightColour);
    expectShown(20, 14, "Enter 1, 2, 3 or 4", c.normalColour);
    EXPECT_EQ(text(1, 1, 32), kBanner);
    EXPECT_EQ(text(2, 2, 1), "░");
    // Three waits: the first choice, the any-key pause after the wrong 7, and the choice asked
    // again once the blank is taken.
    ASSERT_EQ(row20AtWaits.size(), 3u);
    EXPECT_EQ(row20AtWaits[1].substr(0, 40), "Invalid Entry - Enter 1, 2, 3, or 4 only");
    EXPECT_EQ(row21AtWaits[1], "Strike any key to continue");
    EXPECT_EQ(row21AtWaits[2], std::string(26, ' '));
    EXPECT_EQ(device.beeps, 1);
    // The wrong key does not reseed; coming back from the sub-menu does, as a later test counts
    // two.
    EXPECT_EQ(random.reseeds, 1);
}

TEST_F(GameMenuTest, LottoSubMenuWithTheChoiceError) {
    device.pressKeys({"3", "q", " "});
    ASSERT_EQ(menu(), Outcome::scriptEnded);
    const ColourScheme& c = program.colours;
    expectShown(5, 30, "LOTTO Drawing Sub-Menu", c.highlightColour);
    expectShown(8, 25, "Which draw would you like to run?", c.normalColour);
    expectShown(11, 30, "1. LOTTO 54", c.highlightColour);
    expectShown(11, 33, "LOTTO 54", c.normalColour);
    expectShown(13, 30, "2. CASH 40", c.highlightColour);
    expectShown(15, 30, "3. Back to Main Menu", c.highlightColour);
    expectShown(20, 3, "Messages : ", c.highlightColour);
    expectShown(20, 14, "Enter 1,2 or 3", c.normalColour);
    EXPECT_EQ(text(17, 28, 7), "       ");
    EXPECT_EQ(text(1, 1, 32), kBanner);
    // The waits are the main menu, the sub-menu, the pause after q and the sub-menu again, so
    // index 1 is the sub-menu's first wait and index 2 the error.
    ASSERT_EQ(row20AtWaits.size(), 4u);
    EXPECT_EQ(gamesAtWaits[1].lottoMode, 1);
    EXPECT_EQ(row20AtWaits[2].substr(0, 38), "Invalid Entry - Enter 1, 2 or 3 only  ");
    EXPECT_EQ(row21AtWaits[2], "Strike any key to continue");
}

TEST_F(GameMenuTest, BackFromTheLottoSubMenuIsAFreshGameMenu) {
    program.pick.currentPicks = {4, 8, 15, 16, 23, 42};
    program.game = {6, 54, 1};
    device.pressKeys({"3", "3"});
    ASSERT_EQ(menu(), Outcome::scriptEnded);
    const GameSelection& game = program.game;
    EXPECT_EQ(game.lottoMode, 0);
    EXPECT_EQ(game.pickCount, 0);
    EXPECT_EQ(game.numberRange, 0);
    EXPECT_EQ(program.pick.currentPicks, (std::array<float, 6>{}));
    EXPECT_EQ(text(5, 30, 21), "Number Selection Menu");
    EXPECT_EQ(text(20, 14, 18), "Enter 1, 2, 3 or 4");
    EXPECT_EQ(random.reseeds, 2);
}

TEST_F(GameMenuTest, EachChoiceSetsUpItsGame) {
    const struct {
        std::vector<std::string> keys;
        GameSelection game;
        const char* label;
    } cases[] = {
        {{"1"}, {3, 0, 0}, "DAILY  3"},
        {{"2"}, {4, 0, 0}, "DAILY  4"},
        {{"3", "1"}, {6, 54, 1}, "LOTTO 54"},
        {{"3", "2"}, {6, 40, 1}, " CASH 40 "},
    };
    // Each pass starts with the game the pass before left in program, so a choice must overwrite
    // old values: the last pass has to turn a range of 54 into 40.
    for (const auto& c : cases) {
        for (const auto& key : c.keys) device.pressKey(key);
        ASSERT_EQ(menu(), Outcome::scriptEnded);
        EXPECT_EQ(program.game.pickCount, c.game.pickCount) << c.label;
        EXPECT_EQ(program.game.numberRange, c.game.numberRange) << c.label;
        EXPECT_EQ(program.game.lottoMode, c.game.lottoMode) << c.label;
        EXPECT_EQ(text(3, 69, static_cast<int>(std::string(c.label).size())), c.label);
        EXPECT_EQ(text(20, 14, 28), "Press a key to start machine");
    }
}

TEST_F(GameMenuTest, LottoGamesCountAsGameOneThenTwo) {
    // Cash 40 and Lotto 54 alternate to show that each keeps its own count: the third game played
    // is only the second Cash 40.
    device.pressKeys({"3", "2"});
    pressGame(6, "y");
    device.pressKeys({"3", "1"});
    pressGame(6, "Y");
    device.pressKeys({"3", "2"});
    pressGame(6, "y");
    device.pressKeys({"3", "1"});
    ASSERT_EQ(menu(), Outcome::scriptEnded);
    std::vector<std::string> labels;
    // Six picks wait under one label, so a repeat of the last label is dropped; rfind at position
    // 0 tests how the row begins.
    for (std::size_t i = 0; i < row20AtWaits.size(); ++i)
        if (row20AtWaits[i].rfind("Press a key to start machine", 0) == 0 &&
            (labels.empty() || labels.back() != labelAtWaits[i]))
            labels.push_back(labelAtWaits[i]);
    const std::vector<std::string> expected{"  CASH 40   GAME  1 ", " LOTTO 54   GAME  1 ",
                                            "  CASH 40   GAME  2 ", " LOTTO 54   GAME  2 "};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(text(23, 3, 17), std::string(17, ' '));  // the last game's numbers are gone
}

TEST_F(GameMenuTest, QuitAfterSeveralGamesReturnsAtOnce) {
    device.pressKey("1");
    pressGame(3, "Y");
    device.pressKey("2");
    pressGame(4, "y");
    device.pressKeys({"3", "3", "3", "1"});
    pressGame(6, "Y");
    device.pressKey("4");
    ASSERT_EQ(menu(), Outcome::returned);
    EXPECT_EQ(text(5, 30, 21), "Number Selection Menu");
    // 1 + 5 keys for Daily 3, 1 + 6 for Daily 4, 4 to go into the sub-menu, back and in again to
    // Lotto 54, 8 for its game and 1 for Quit make 26.
    EXPECT_EQ(device.idles, 26);  // every key taken, and no wait after Quit
}

TEST_F(GameMenuTest, TheAnswerNoReturnsAtOnce) {
    device.pressKey("2");
    pressGame(4, "Y");
    device.pressKey("1");
    pressGame(3, "n");
    ASSERT_EQ(menu(), Outcome::returned);
    // The question is still on row 20, so the menu was not drawn again after n.
    EXPECT_EQ(text(20, 14, 39), "Would you like another number? (Y or N)");
}

TEST_F(GameMenuTest, TheBannerChangesAtEveryPollTheBackgroundColourIncluded) {
    const std::vector<int> colours = bannerColours(1000, 300);
    int changes = 0;
    for (std::size_t i = 1; i < colours.size(); ++i) changes += colours[i] != colours[i - 1];
    // 300 polls allow 299 changes; the lower limit leaves room for the same colour coming up twice
    // running.
    EXPECT_GT(changes, 250);
    EXPECT_NE(std::count(colours.begin(), colours.end(), program.colours.backgroundColour), 0);
}

TEST_F(GameMenuTest, WithoutColoursTheBannerNeverTakesTheBackgroundWhichWouldBlankIt) {
    program.environment.noColour = true;
    for (const ColourScheme& scheme : {kColourScheme, kMonochromeScheme}) {
        program.colours = scheme;
        const std::vector<int> colours = bannerColours(1000, 300);
        EXPECT_EQ(std::count(colours.begin(), colours.end(), scheme.backgroundColour), 0);
        EXPECT_NE(std::count(colours.begin(), colours.end(), 14), 0);  // shown bold
        EXPECT_GT(std::set<int>(colours.begin(), colours.end()).size(), 10u);
    }
}

TEST_F(GameMenuTest, ACalmBannerTakesANewColourAtMostTwiceASecondNeverTheBackground) {
    program.settings.calmBanner = true;
    for (const ColourScheme& scheme : {kColourScheme, kMonochromeScheme}) {
        program.colours = scheme;
        // The first pass ended at 1004.99 and the clock goes back to 1000, so the banner state
        // from that pass is dropped to start the second one afresh.
        program.banner = {};
        const std::vector<int> colours = bannerColours(1000, 500);  // five seconds
        std::vector<int> changedAt{0};
        for (int i = 1; i < static_cast<int>(colours.size()); ++i)
            if (colours[i] != colours[i - 1]) changedAt.push_back(i);
        for (std::size_t k = 1; k < changedAt.size(); ++k)
            EXPECT_GE(changedAt[k] - changedAt[k - 1], 50) << k;  // half a second, or more
        // With 50 polls between changes, 500 polls hold ten entries at most, at 0, 50 and so on to
        // 450; nine allows a little delay.
        EXPECT_GE(changedAt.size(), 9u);                          // and it does go on changing
        EXPECT_EQ(std::count(colours.begin(), colours.end(), scheme.backgroundColour), 0);
    }
    // Past midnight the clock starts again, and the banner goes on changing.
    bannerColours(86399.9, 1);
    // From 86399.9 the clock drops to 0; a banner that waited for the clock to pass its last
    // change would stand still for these 100 polls.
    const std::vector<int> colours = bannerColours(0, 100);
    EXPECT_GT(std::set<int>(colours.begin(), colours.end()).size(), 1u);
}

}  // namespace
