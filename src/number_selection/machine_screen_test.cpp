/*
 * Checks the machine screen by position, and the label in its top right corner for each game. Both
 * tests draw over a screen that already holds text, then compare characters and colours by row and
 * column, counted from 1.
 */
#include "number_selection/machine_screen.h"

#include <gtest/gtest.h>

#include "number_selection/testing/drawing_fixture.h"

namespace {

class MachineScreenTest : public DrawingTest {
protected:
    // Stray text in row 22 comes first, so that a drawing routine that did not clear the screen
    // would fail the blank-row checks.
    void draw(int pickCount, int numberRange) {
        console.setColours(3, program.colours.backgroundColour);
        console.setCursor(22, 5);
        console.printText("left over");
        choose(pickCount, numberRange);
        drawMachineScreen(program);
    }
    std::string blanks(int n) const { return std::string(n, ' '); }
};

TEST_F(MachineScreenTest, BoxesChuteAndVersionLine) {
    draw(3, 0);
    EXPECT_EQ(text(1, 1, 80), "  Numberdrome       Version 2.1" + blanks(49));
    EXPECT_EQ(text(2, 1, 80), blanks(80));
    EXPECT_EQ(text(3, 1, 43), blanks(32) + "┌─────────┐");
    EXPECT_EQ(text(4, 1, 43), blanks(32) + "│         │");
    EXPECT_EQ(text(5, 1, 43), blanks(32) + "└──┤   ├──┘");
    std::string border;
    for (int i = 0; i < 19; ++i) border += "═";
    EXPECT_EQ(text(6, 16, 45), "╔" + border + "╡   ╞" + border + "╗");
    for (int row = 7; row <= 18; ++row) EXPECT_EQ(text(row, 16, 45), "║" + blanks(43) + "║") << row;
    // The bottom edge is closed where the top has its chute: 19 + 5 + 19 = 43, the interior width.
    EXPECT_EQ(text(19, 16, 45), "╚" + border + "═════" + border + "╝");
    for (int row = 20; row <= 24; ++row) EXPECT_EQ(text(row, 1, 80), blanks(80)) << row;
    EXPECT_EQ(cell(1, 3).foreground, program.colours.normalColour);
    EXPECT_EQ(cell(3, 33).foreground, program.colours.highlightColour);
    EXPECT_EQ(cell(19, 60).foreground, program.colours.highlightColour);
    EXPECT_EQ(cell(22, 5).background, program.colours.backgroundColour);
    EXPECT_EQ(console.screen().foreground, program.colours.highlightColour);
}

TEST_F(MachineScreenTest, GameLabelForEachGame) {
    const struct {
        int pickCount, numberRange;
        float cashGame, lottoGame;
        const char* row3;
        const char* row4;
    } cases[] = {
        {3, 0, 2, 2, " DAILY  3 ", "          "},  {4, 0, 1, 1, " DAILY  4 ", "          "},
        {6, 40, 1, 2, "  CASH 40 ", "  GAME  1 "}, {6, 40, 2, 1, "  CASH 40 ", "  GAME  2 "},
        {6, 54, 2, 1, " LOTTO 54 ", "  GAME  1 "}, {6, 54, 1, 2, " LOTTO 54 ", "  GAME  2 "},
    };
    for (const auto& c : cases) {
        // Each lotto case gives the two counters different values, so a label reading the wrong
        // counter shows the wrong game number.
        program.store.cashGame = c.cashGame;
        program.store.lottoGame = c.lottoGame;
        draw(c.pickCount, c.numberRange);
        EXPECT_EQ(text(3, 68, 10), c.row3) << c.row3 << c.row4;
        EXPECT_EQ(text(4, 68, 10), c.row4) << c.row3 << c.row4;
        // Holds for the daily games too: the blanks that fill row 4 there are printed in the
        // highlight colour.
        EXPECT_EQ(cell(4, 76).foreground, program.colours.highlightColour);
    }
}

}  // namespace
