#include "number_selection/lotto_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "number_selection/testing/drawing_fixture.h"

namespace {

// A number as the numbers row shows it, a blank either side.
std::string rowEntry(int n) {
    std::string entry(1, ' ');
    entry += std::to_string(n);
    entry += ' ';
    return entry;
}

class LottoDrawTest : public DrawingTest {
protected:
    // One pick as the pick cycle hands it over, with no history to analyse against.
    void drawPick(int pickIndex) {
        program.pick.pickIndex = pickIndex;
        drawLottoNumber(program);
    }
    void drawGame() {
        program.pick.currentPicks.fill(0);
        for (int k = 1; k <= 6; ++k) drawPick(k);
    }
};

TEST_F(LottoDrawTest, SixDifferentNumbersInRangeShownOnTheNumbersRow) {
    for (int range : {40, 54}) {
        choose(6, range);
        for (int game = 0; game < 200; ++game) {
            drawGame();
            const auto& picks = program.pick.currentPicks;
            const std::set<float> different(picks.begin(), picks.end());
            ASSERT_EQ(different.size(), 6u) << range;
            for (float n : picks) {
                ASSERT_GE(n, 1) << range;
                ASSERT_LE(n, range) << range;
                ASSERT_EQ(n, static_cast<int>(n));
            }
        }
        EXPECT_EQ(program.lottoNumber, program.pick.currentPicks[5]);
        EXPECT_EQ(program.pick.verdict, "A");
        EXPECT_EQ(text(23, 3, 17), "Your Numbers Are:");
        for (int k = 1; k <= 6; ++k) {
            const int n = static_cast<int>(program.pick.currentPicks[k - 1]);
            const std::string shown = rowEntry(n);
            EXPECT_EQ(text(23, 15 + 5 * k, static_cast<int>(shown.size())), shown) << k;
            EXPECT_EQ(cell(23, 16 + 5 * k).foreground, program.colours.normalColour);
        }
        EXPECT_EQ(cell(23, 3).foreground, program.colours.highlightColour);
        EXPECT_EQ(text(20, 3, 11), "Messages : ");
    }
}

TEST_F(LottoDrawTest, DrawsAgainWhileTheNumberIsInAnySlot) {
    choose(6, 54);
    program.pick.currentPicks = {12, 0, 33, 0, 0, 54};
    console.setColours(program.colours.highlightColour);
    // 12 sits below the pick, 33 in its own slot (rejected last), 54 above it.
    random.queue({drawGiving(11, 54), drawGiving(32, 54), drawGiving(53, 54), drawGiving(0, 54)});
    drawPick(3);
    EXPECT_EQ(random.queued(), 0u);
    EXPECT_EQ(program.lottoNumber, 1);
    EXPECT_EQ(program.pick.currentPicks[2], 1);
    EXPECT_EQ(text(2, 30, 20), "Your Number Is:  1  ");
    EXPECT_EQ(cell(2, 47).foreground, program.colours.highlightColour);
    EXPECT_EQ(text(23, 30, 5), " 1   ");
}

TEST_F(LottoDrawTest, BothEndsOfTheRangeCanComeUp) {
    for (int range : {40, 54}) {
        choose(6, range);
        program.pick.currentPicks.fill(0);
        random.queue({0.0f, std::nextafter(1.0f, 0.0f)});
        drawPick(1);
        EXPECT_EQ(program.lottoNumber, 1);
        drawPick(2);
        EXPECT_EQ(program.lottoNumber, range);
        EXPECT_EQ(text(23, 25, 4), rowEntry(range));
    }
}

// With a fixed seed the outcome is fixed, so the bound only has to be one a fair draw passes
// with room to spare: about the 0.9999 quantile of chi-square.
TEST_F(LottoDrawTest, EveryNumberComesUpAndNoneIsFavoured) {
    const struct {
        int range;
        double bound;  // degrees of freedom range - 1
    } cases[] = {{40, 82}, {54, 101}};
    for (const auto& c : cases) {
        choose(6, c.range);
        std::vector<int> seen(c.range + 1, 0);
        const int games = 300 * c.range / 6;
        for (int game = 0; game < games; ++game) {
            drawGame();
            for (float n : program.pick.currentPicks) ++seen[static_cast<int>(n)];
        }
        const double expected = games * 6.0 / c.range;
        double chiSquare = 0;
        for (int n = 1; n <= c.range; ++n) {
            EXPECT_GT(seen[n], 0) << n;
            chiSquare += (seen[n] - expected) * (seen[n] - expected) / expected;
        }
        EXPECT_EQ(seen[0], 0);
        EXPECT_LT(chiSquare, c.bound) << c.range;
    }
}

}  // namespace
