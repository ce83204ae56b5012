/*
 * Checks the path from PC colours to what the terminal is told to draw. One test covers the choice
 * of mode from the terminal's abilities, another the colour renumbering. The rest run cellLook
 * and, where there are colours, turn its pair back into colours with pairColours, so the two
 * numbering schemes must stay inverses of each other. The last test goes through all 128
 * combinations in both colour modes.
 */
#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "terminal/blink.h"

namespace {

// Pairs are numbered from 1, so a mode needs more pairs than it uses: over 128 for sixteen
// colours, over 63 for eight. Sixteen colours with 64 pairs therefore fall back to Eight, and 63
// pairs give None.
TEST(TerminalColours, ModeFollowsWhatTheTerminalOffers) {
    struct Case {
        bool hasColours;
        int colours, pairs;
        ColourMode expected;
    } const cases[] = {
        {true, 256, 65536, ColourMode::Sixteen}, {true, 16, 256, ColourMode::Sixteen},
        {true, 16, 64, ColourMode::Eight},       {true, 8, 64, ColourMode::Eight},
        {true, 8, 63, ColourMode::None},         {false, 256, 65536, ColourMode::None},
        {true, 2, 2, ColourMode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourModeFor(c.hasColours, c.colours, c.pairs), c.expected)
            << c.colours << " colours, " << c.pairs << " pairs";
    }
}

// Blue and red swap their bits while the bright bit 8 stays: bright blue 9 becomes 4 + 8 = 12.
TEST(TerminalColours, PcColoursMapToTerminalColours) {
    // black, blue, green, cyan, red, magenta, brown, white, then the bright ones
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColour(pc), expected[pc]) << pc;
}

// Yellow on blue, 14 on 1, is pair 1 + 16 + 14 = 31 in Sixteen, which decodes to 11 on 4. In Eight
// it is pair 8 + 6 = 14 in bold, which decodes to 3 on 4.
TEST(TerminalColours, CellsLookTheirColoursInEveryMode) {
    struct Case {
        int foreground, background;
        ColourMode mode;
        PairColours colours;  // of the pair chosen, as terminal colours
        bool bold, dim, blank;
    } const cases[] = {
        // yellow title on blue
        {14, 1, ColourMode::Sixteen, {11, 4}, false, false, false},
        {14, 1, ColourMode::Eight, {3, 4}, true, false, false},
        {11, 1, ColourMode::Eight, {6, 4}, true, false, false},
        {4, 7, ColourMode::Eight, {1, 7}, false, false, false},
        {7, 0, ColourMode::Eight, {7, 0}, false, false, false},
        {1, 1, ColourMode::Eight, {4, 4}, false, false, false},  // invisible, glyph kept
        {0, 0, ColourMode::Eight, {7, 0}, false, false, true},
        {8, 0, ColourMode::Eight, {7, 0}, false, true, false},  // dark grey on black
        {8, 0, ColourMode::Sixteen, {8, 0}, false, false, false},
        {0, 0, ColourMode::Sixteen, {0, 0}, false, false, false},
        {15, 7, ColourMode::Sixteen, {15, 7}, false, false, false},
    };
    for (const Case& c : cases) {
        const CellLook look = cellLook(c.foreground, c.background, c.mode);
        const std::string name =
            std::to_string(c.foreground) + " on " + std::to_string(c.background);
        // Pair 0 belongs to the mode without colours, and pairColours is defined only from 1 to
        // the count, so the range is checked before decoding.
        ASSERT_GE(look.pair, 1) << name;
        ASSERT_LE(look.pair, colourPairCount(c.mode)) << name;
        EXPECT_EQ(pairColours(look.pair, c.mode), c.colours) << name;
        EXPECT_EQ(look.bold, c.bold) << name;
        EXPECT_EQ(look.dim, c.dim) << name;
        EXPECT_EQ(look.blank, c.blank) << name;
    }
}

// Without colours, equal foreground and background can no longer hide the text, so such a cell
// must be drawn blank. Only 14 and 15 turn bold; 12 and 8 are bright too but stay plain.
TEST(TerminalColours, WithoutColoursOnlyTheHighlightColoursAreBold) {
    struct Case {
        const char* name;
        int foreground, background;
        bool bold, blank;
    } const cases[] = {
        {"colour scheme: normal text", 11, 1, false, false},
        {"colour scheme: highlight", 14, 1, true, false},
        {"monochrome: normal text", 7, 0, false, false},
        {"monochrome: highlight", 15, 0, true, false},
        {"other bright colour", 12, 1, false, false},
        {"dark grey", 8, 0, false, false},
        {"invisible text", 1, 1, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellLook(c.foreground, c.background, ColourMode::None),
                  (CellLook{0, c.bold, false, c.blank}))
            << c.name;
    }
    // The blinking subtitle (14 + 16) is bold while on and gone while off.
    const int on = shownForeground(30, 1, false), off = shownForeground(30, 1, true);
    EXPECT_EQ(cellLook(on, 1, ColourMode::None), (CellLook{0, true, false, false}));
    // Blank without colours requires the foreground to equal the background, so the off phase must
    // come back as 1 here.
    EXPECT_EQ(cellLook(off, 1, ColourMode::None), (CellLook{0, false, false, true}));
}

TEST(TerminalColours, NoTwoCombinationsLookAlike) {
    for (ColourMode mode : {ColourMode::Eight, ColourMode::Sixteen}) {
        // Blank is left out of the key because blank cells are skipped below.
        std::set<std::tuple<int, bool, bool>> looks;
        int drawn = 0;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < 16; ++foreground) {
                const CellLook look = cellLook(foreground, background, mode);
                // Only black on black in Eight is blank; it borrows the pair of white on black and
                // would otherwise count as a duplicate.
                if (look.blank) continue;
                ++drawn;
                looks.insert({look.pair, look.bold, look.dim});
                // Holds for dark grey on black too, since the white it borrows also sits on black.
                EXPECT_EQ(pairColours(look.pair, mode).background, terminalColour(background));
            }
        }
        // Two combinations with the same look would collapse into one entry and leave the set
        // smaller than the count.
        EXPECT_EQ(static_cast<int>(looks.size()), drawn);
        // Eight draws 127 of the 128 combinations, Sixteen all of them. Without this bound,
        // blanking more cells would hide collisions from the check above.
        EXPECT_GE(drawn, 127);
    }
}

}  // namespace
