/*
 * Runs the report against small history files and scripted keys, then reads the screen back cell
 * by cell. When the keys run out the run ends with the screen as it stood, which is how a report
 * still waiting for a key can be examined; a run that ends as returned has left the report or the
 * game choice. The histories are short enough to work out hits, bars and spread by hand, and the
 * expected columns follow from the widths of the figures.
 */
#include "data_base/frequency_report.h"

#include <gtest/gtest.h>

#include "console/glyphs.h"
#include "history/testing/counts_bytes.h"
#include "screen_kit/testing/program_fixture.h"

namespace {

class FrequencyReportTest : public ProgramTest {
protected:
    Outcome report() {
        return run([this] { showFrequencyReport(program); });
    }
    std::string trimmed(int row) const {
        std::string s = text(row, 1, 80);
        // On a blank row the search gives npos, and npos + 1 is 0, so everything is erased and the
        // result is empty.
        return s.erase(s.find_last_not_of(' ') + 1);
    }
    // The cells of a run of glyphs, each as its UTF-8.
    int countGlyph(int row, int column, int length, std::string_view glyph) const {
        int n = 0;
        // Each cell is read by itself, since a glyph takes several bytes and offsets into a longer
        // text would not be columns.
        for (int c = column; c < column + length; ++c) n += text(row, c, 1) == glyph;
        return n;
    }
};

TEST_F(FrequencyReportTest, DailyDigitsWithFiguresPositionsBarsAndMarksInBothSchemes) {
    writeFile("BATCH.DAT", countsBytes({4, 0, 0, 0}));
    // 0: four hits, the last in the latest draw; 7: three, last two draws ago; 9: never.
    writeFile("DRAW1.DAT", "771072345000");
    // The draws are 771, 072, 345 and 000. The 0 comes twice in first place and once in each of
    // the others; the 7 once in first place and twice in second.
    for (const ColourScheme& scheme : {kColourScheme, kMonochromeScheme}) {
        program.colours = scheme;
        // The one key picks the game; the script then ends at the report's own wait for a key.
        device.pressKeys({"1"});
        ASSERT_EQ(report(), Outcome::scriptEnded);
        EXPECT_EQ(text(1, 1, 34), " Number Frequency Report - Daily 3");
        EXPECT_EQ(text(1, 56, 25), "4 draws read, by number  ");
        EXPECT_EQ(countGlyph(2, 1, 78, kLightShade), 78);
        EXPECT_EQ(trimmed(3), " Digit  Hits   Per 100  Ago  1st  2nd  3rd");
        // The bar takes what is left of the row up to column 78, the longest for the most hits.
        const int bar = 2 + 41 + 2;
        EXPECT_EQ(text(4, 2, 43), "    0     4  100.0000    0    2    1    1  ");
        EXPECT_EQ(countGlyph(4, bar, 34, kFullBlock), 34);
        EXPECT_EQ(text(11, 2, 43), "    7     3   75.0000    2    1    2    0  ");
        // Three hits of at most four fill 3 * 68 / 4 = 51 halves: 25 solid blocks and the shaded
        // one checked next.
        EXPECT_EQ(countGlyph(11, bar, 25, kFullBlock), 25);
        EXPECT_EQ(text(11, bar + 25, 2), std::string(kLightShade) + " ");
        EXPECT_EQ(text(13, 2, 43), "    9     0    0.0000    -    0    0    0  ");
        EXPECT_EQ(text(13, bar, 34), std::string(34, ' '));
        EXPECT_EQ(text(4, 79, 2), "  ");
        // The most (0) stand out bright, the least (six digits without a hit) dim, and the
        // legend says which is which in the same colours.
        const int dim = scheme.normalColour == kMonochromeScheme.normalColour ? 8 : 3;
        for (int row = 4; row <= 13; ++row) {
            // Column 12 is the last cell of the hits, so a 0 there marks the digits that never
            // came up: 6, 8 and 9.
            const int expected = row == 4                  ? scheme.highlightColour
                                 : text(row, 12, 1) == "0" ? dim
                                                           : scheme.normalColour;
            EXPECT_EQ(cell(row, 6).foreground, expected) << row;
            EXPECT_EQ(cell(row, bar).background, scheme.backgroundColour);
        }
        EXPECT_EQ(trimmed(17), " Bright: the most frequent; dim: the least frequent.");
        EXPECT_EQ(cell(17, 2).foreground, scheme.highlightColour);
        EXPECT_EQ(cell(17, 7).foreground, scheme.highlightColour);
        EXPECT_EQ(cell(17, 8).foreground, scheme.normalColour);
        // The word dim covers columns 29 to 31; the cells on either side of the coloured words
        // must keep the normal colour.
        EXPECT_EQ(cell(17, 29).foreground, dim);
        EXPECT_EQ(cell(17, 31).foreground, dim);
        EXPECT_EQ(cell(17, 32).foreground, scheme.normalColour);
        EXPECT_EQ(cell(1, 2).foreground, scheme.highlightColour);
        EXPECT_EQ(cell(3, 3).foreground, scheme.highlightColour);
        EXPECT_EQ(trimmed(15), " Per 100: hits per hundred draws, as the analysis shows them.");
        EXPECT_EQ(trimmed(18),
                  " 1st to 3rd: hits in that place of the draw, what a straight bet depends on.");
        // Four draws of three digits are 12 hits over ten digits, or 1.2 each.
        EXPECT_EQ(trimmed(22),
                  " Spread: too few draws to judge (an even spread gives 1.2 hits a number)");
        EXPECT_EQ(trimmed(23), " Press S to order by hits, any other key to return");
        EXPECT_EQ(cell(23, 8).foreground, scheme.highlightColour);
        EXPECT_EQ(cell(23, 9).foreground, scheme.normalColour);
        EXPECT_EQ(trimmed(24) + trimmed(25), "");
    }
}

TEST_F(FrequencyReportTest, Daily4HasAFourthPlaceAndANarrowerBar) {
    writeFile("BATCH.DAT", countsBytes({0, 2, 0, 0}));
    // The draws are 0047 and 9990, so 0 and 9 have three hits each in two draws, which is 150 per
    // hundred: a digit can come up more than once in a draw.
    writeFile("DRAW2.DAT", "00479990");
    device.pressKeys({"2"});
    ASSERT_EQ(report(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(3), " Digit  Hits   Per 100  Ago  1st  2nd  3rd  4th");
    // The fourth place adds two blanks and three cells to the figures, making 46, and the bar
    // shrinks from 34 cells to 29.
    const int bar = 2 + 46 + 2;
    EXPECT_EQ(text(4, 2, 48), "    0     3  150.0000    0    1    1    0    1  ");
    EXPECT_EQ(countGlyph(4, bar, 29, kFullBlock), 29);
    EXPECT_EQ(text(4, 79, 2), "  ");
    EXPECT_EQ(text(11, 2, 48), "    7     1   50.0000    1    0    0    0    1  ");
    // One hit of at most three is 58 / 3 = 19.3 halves, rounded to 19: nine solid blocks and a
    // shaded one.
    EXPECT_EQ(countGlyph(11, bar, 9, kFullBlock), 9);
    EXPECT_EQ(text(11, bar + 9, 2), std::string(kLightShade) + " ");
    EXPECT_EQ(text(13, 2, 48), "    9     3  150.0000    0    1    1    1    0  ");
    EXPECT_EQ(trimmed(18),
              " 1st to 4th: hits in that place of the draw, what a straight bet depends on.");
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST_F(FrequencyReportTest, TheSpreadLineSaysWhetherChanceGivesIt) {
    // The even spread is the number of digits divided by ten: 60 digits give 6, 42 give 4.2 and 3
    // give 0.3. With 300 sevens it is 30, and chi-square is 270^2 / 30 + 9 * 30 = 2700, which is
    // shown without decimals.
    const struct {
        std::string history;
        std::string line;
    } cases[] = {
        {repeated("0123456789", 6),
         " Spread: chi-square 0.00, 9 d.f., p = 1.000 - within what chance gives"},
        // Nine digits five times, the 9 fifteen times: 9 * 1^2 / 6 + 9^2 / 6.
        {repeated("012345678999", 5),
         " Spread: chi-square 15.00, 9 d.f., p = 0.091 - within what chance gives"},
        // Fewer than five hits a number where the spread is even tell nothing yet.
        {repeated("0123456789", 4) + "01",
         " Spread: too few draws to judge (an even spread gives 4.2 hits a number)"},
        {"012", " Spread: too few draws to judge (an even spread gives 0.3 hits a number)"},
        {std::string(300, '7'),
         " Spread: chi-square 2700, 9 d.f., p < 0.001 - beyond what chance gives"},
    };
    for (const auto& c : cases) {
        // The stored count is far above the draws in the file; the single-draw case below shows
        // that the report goes by the draws it read.
        writeFile("BATCH.DAT", countsBytes({9999, 0, 0, 0}));
        writeFile("DRAW1.DAT", c.history);
        device.pressKeys({"1"});
        ASSERT_EQ(report(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(22), c.line);
        // A single draw is worded in the singular, and the shorter text starts one column further
        // right than it does for several draws.
        if (c.history.size() == 3) {
            EXPECT_EQ(text(1, 57, 24), "1 draw read, by number  ");
        }
    }
}

TEST_F(FrequencyReportTest, LottoNumbersFillThreeGroupsDownFirst) {
    writeFile("BATCH.DAT", countsBytes({0, 0, 0, 2}));
    writeFile("DRAW4.DAT",
              "010203040506"
              "545352515049");
    device.pressKeys({"4"});
    ASSERT_EQ(report(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(3),
              " No Hits Per 100 Ago       No Hits Per 100 Ago       No Hits Per 100 Ago");
    for (int n = 1; n <= 54; ++n) {
        // Eighteen rows to a group, with groups 26 columns apart: 18 is at row 21, column 2, and
        // 19 at row 4, column 28.
        const int row = 4 + (n - 1) % 18;
        const int column = 2 + 26 * ((n - 1) / 18);
        std::string number = std::to_string(n);
        if (n < 10) number.insert(0, 1, ' ');
        EXPECT_EQ(text(row, column, 2), number) << n;
    }
    // One hit is also the most here, so the bar fills all five cells. The 1 is from the first of
    // two draws, one draw ago; the 54 below is from the latest.
    EXPECT_EQ(text(4, 2, 25), " 1    1 50.0000   1 █████");
    EXPECT_EQ(text(10, 2, 25), " 7    0  0.0000   -      ");
    EXPECT_EQ(text(21, 54, 25), "54    1 50.0000   0 █████");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(text(row, 79, 2), "  ") << row;
    EXPECT_EQ(trimmed(24) + trimmed(25), "");
}

TEST_F(FrequencyReportTest, SOrdersByHitsEitherCaseAndAnyOtherKeyReturns) {
    writeFile("BATCH.DAT", countsBytes({0, 0, 3, 0}));
    writeFile("DRAW3.DAT",
              "403938373635"
              "403938373635"
              "401234567891");
    // The 40 is in all three draws and 35 to 39 are in two each, so they take rows 4 to 9. Equal
    // hits stay in number order: 35 leads its five, and 12 comes before 34.
    device.pressKeys({"3", "s"});
    ASSERT_EQ(report(), Outcome::scriptEnded);
    EXPECT_EQ(text(1, 50, 31), "3 draws read, most hits first  ");
    EXPECT_EQ(text(4, 2, 8), "40    3 ");
    EXPECT_EQ(text(5, 2, 8), "35    2 ");
    EXPECT_EQ(text(10, 2, 8), "12    1 ");
    EXPECT_EQ(trimmed(23), " Press S to order by number, any other key to return");
    // The second S goes back to the order by number, where 1 leads without a hit.
    device.pressKeys({"3", "S", "S"});
    ASSERT_EQ(report(), Outcome::scriptEnded);
    EXPECT_EQ(text(4, 2, 8), " 1    0 ");
    device.pressKeys({"3", "x"});
    EXPECT_EQ(report(), Outcome::returned);
    // A 5 at the game choice leaves without any report.
    device.pressKeys({"5"});
    EXPECT_EQ(report(), Outcome::returned);
}

TEST_F(FrequencyReportTest, AGameWithoutDrawsGetsAMessageAndTheMenuBack) {
    writeFile("BATCH.DAT", countsBytes({0, 0, 0, 0}));
    // The message waits for a key before the menu returns: with the x the run returns, while
    // without it the script ends there and leaves the message to be read.
    device.pressKeys({"3", "x"});
    EXPECT_EQ(report(), Outcome::returned);
    EXPECT_FALSE(fileExists("DRAW3.DAT"));
    device.pressKeys({"3"});
    EXPECT_EQ(report(), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 3, 47), "Messages : The CASH 40 history holds no draws  ");
}

}  // namespace
