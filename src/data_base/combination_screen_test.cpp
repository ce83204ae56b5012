/*
 * Drives the screen with scripted keys over small history files and compares the rows it prints.
 * Each test writes a file of draw counts and one game's draws, queues the keys and then runs the
 * screen through check(). A run that ends as scriptEnded was still waiting for a key, so its last
 * screen can be read; returned means that checkCombinations came back by itself. The first key of
 * a run picks the game.
 */
#include "data_base/combination_screen.h"

#include <gtest/gtest.h>

#include "history/testing/counts_bytes.h"
#include "screen_kit/testing/program_fixture.h"

namespace {

const std::string kEnter = "\r";
const std::string kEscape = "\x1b";

class CombinationScreenTest : public ProgramTest {
protected:
    Outcome check() {
        return run([this] { checkCombinations(program); });
    }
    void type(std::string_view text) {
        // The device takes one key at a time, so a text is queued character by character, Enter
        // included.
        for (char c : text) device.pressKey(std::string(1, c));
    }
    std::string at(int row) const {
        std::string s = text(row, 6, 72);
        // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the whole string
        // is erased and the row compares equal to "".
        return s.erase(s.find_last_not_of(' ') + 1);
    }
};

TEST_F(CombinationScreenTest, DailyDrawsStraightAndBoxedOneAfterAnotherInBothSchemes) {
    writeFile("BATCH.DAT", countsBytes({6, 0, 0, 0}));
    // Six records of three digits: 112 is records 1 and 5, and records 2 and 3 hold the same
    // digits in another order. Record 5 of 6 is one draw ago for both rows.
    writeFile("DRAW1.DAT", "112121211122112345");
    for (const ColourScheme& scheme : {kColourScheme, kMonochromeScheme}) {
        program.colours = scheme;
        device.pressKeys({"1"});
        type("112" + kEnter);
        ASSERT_EQ(check(), Outcome::scriptEnded);
        EXPECT_EQ(text(5, 27, 29), "Check a Combination - Daily 3");
        EXPECT_EQ(at(9), "A draw is 3 digits, such as 0 4 7.");
        EXPECT_EQ(at(13), "112 in 6 draws:");
        EXPECT_EQ(at(14), "                              Draws   Last time");
        EXPECT_EQ(at(15), "Straight (in this order)          2   1 draw ago");
        EXPECT_EQ(at(16), "Boxed (in any order)              4   1 draw ago");
        EXPECT_EQ(cell(14, 40).foreground, scheme.highlightColour);
        EXPECT_EQ(cell(15, 6).foreground, scheme.normalColour);
        EXPECT_EQ(cell(15, 6).background, scheme.backgroundColour);
        // The field is empty again for the next draw, which replaces the figures.
        EXPECT_EQ(text(11, 12, 2), "_ ");
    }
    device.pressKeys({"1"});
    // Blanks and commas between the digits are accepted, and each draw replaces the figures of the
    // one before, so only 999 is left on the screen. The last Enter, on an empty field, returns.
    type("1 2 2" + kEnter + "3,4,5" + kEnter + "999" + kEnter + kEnter);
    ASSERT_EQ(check(), Outcome::returned);
    EXPECT_EQ(at(13), "999 in 6 draws:");
    EXPECT_EQ(at(15), "Straight (in this order)          0   never");
    EXPECT_EQ(at(16), "Boxed (in any order)              0   never");
}

TEST_F(CombinationScreenTest, AWrongDrawWipesTheLastFiguresAndUpBringsItBackToBeMended) {
    writeFile("BATCH.DAT", countsBytes({0, 1, 0, 0}));
    writeFile("DRAW2.DAT", "0047");
    device.pressKeys({"2"});
    // The good draw comes first so that there are figures on the screen for the wrong one to wipe.
    type("0047" + kEnter + "47" + kEnter);
    ASSERT_EQ(check(), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 14, 42), "Invalid Entry - Enter 4 digits from 0 to 9");
    for (int row = 13; row <= 19; ++row) EXPECT_EQ(at(row), "") << row;
    // The next draw starts in an empty field, not after the wrong one.
    device.pressKeys({"2"});
    // The "x" only dismisses the message; it does not reach the field, which then shows just 1234
    // and the cursor.
    type("47" + kEnter + "x" + "1234");
    ASSERT_EQ(check(), Outcome::scriptEnded);
    EXPECT_EQ(text(11, 12, 6), "1234_ ");
    device.pressKeys({"2"});
    type("47" + kEnter + "x");
    // The length is given because the key's string begins with a zero character, which would
    // otherwise end it. Up brings back "47" and the two backspaces empty the field before 0047 is
    // typed.
    device.pressKeys({std::string("\0H", 2), "\b", "\b"});
    type("0047" + kEnter);
    ASSERT_EQ(check(), Outcome::scriptEnded);
    EXPECT_EQ(at(13), "0047 in 1 draw:");
    EXPECT_EQ(at(15), "Straight (in this order)          1   in the latest draw");
    device.pressKeys({"2", kEscape});
    EXPECT_EQ(check(), Outcome::returned);
}

TEST_F(CombinationScreenTest, LottoMatchesOfThreeToSixAndTheBestMatch) {
    writeFile("BATCH.DAT", countsBytes({0, 0, 0, 6}));
    writeFile("DRAW4.DAT",
              "541132172503"    // all six, in another order
              " 3111725 1 2"    // four, a leading blank
              "010203040506"    // none
              "031117 1 2 4"    // three
              "031117252 4 "    // four: a damaged field "2 " reads 2
              "070809101213");  // none
    device.pressKeys({"4"});
    // Single digits may be typed without a leading zero; the heading shows them as 03.
    type("3 11 17 25 32 54" + kEnter);
    ASSERT_EQ(check(), Outcome::scriptEnded);
    EXPECT_EQ(at(13), "03 11 17 25 32 54 in 6 draws:");
    EXPECT_EQ(at(15), "6 of the 6 numbers                1   5 draws ago");
    EXPECT_EQ(at(16), "5 of the 6 numbers                0   never");
    // Records 2 and 5 match four numbers, and 6 - 5 is one draw ago.
    EXPECT_EQ(at(17), "4 of the 6 numbers                2   1 draw ago");
    EXPECT_EQ(at(18), "3 of the 6 numbers                1   2 draws ago");
    EXPECT_EQ(at(19), "Best match: 6 of the 6 numbers, 5 draws ago");

    device.pressKeys({"4"});
    type("40 41 42 43 44 45" + kEnter);
    ASSERT_EQ(check(), Outcome::scriptEnded);
    EXPECT_EQ(at(19), "No past draw held any of these numbers");
    device.pressKeys({"4"});
    type("1 2 3 40 41 42" + kEnter);
    ASSERT_EQ(check(), Outcome::scriptEnded);
    // Records 2, 3 and 4 each hold 1, 2 and 3, while record 1 has only the 3 and record 5 only 2
    // and 3. The last of the three is record 4, two draws back.
    EXPECT_EQ(at(18), "3 of the 6 numbers                3   2 draws ago");
}

TEST_F(CombinationScreenTest, AGameWithoutDrawsGetsAMessageAndTheMenuBack) {
    writeFile("BATCH.DAT", countsBytes({0, 0, 7, 0}));
    // The count file says 7 but this file has just ten characters, and the screen is expected to
    // report no draws all the same.
    writeFile("DRAW3.DAT", "0102030405");
    // The "x" answers the message, after which the screen returns. The second run leaves that key
    // out, so it stops with the message still there to be read.
    device.pressKeys({"3", "x"});
    EXPECT_EQ(check(), Outcome::returned);
    device.pressKeys({"3"});
    EXPECT_EQ(check(), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 14, 36), "The CASH 40 history holds no draws  ");
}

}  // namespace
