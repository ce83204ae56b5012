/*
 * Plays Data Base menu choice 4 and checks the removal on the screen and in the draw and count
 * files. The runs share one directory, so a later run starts from the files an earlier one left:
 * two Daily 4 draws become one, then none.
 */
#include "data_base/remove_draw.h"

#include <gtest/gtest.h>

#include "data_base/testing/data_base_menu_fixture.h"
#include "history/testing/counts_bytes.h"

namespace {

using RemoveDrawTest = DataBaseMenuTest;

TEST_F(RemoveDrawTest, RemovesTheLastDrawOnlyWhenThePlayerSaysYes) {
    writeFile("DRAW2.DAT", "12345678");
    writeFile("BATCH.DAT", countsBytes(0, 2, 0, 0));
    // The keys run out at the question, so the run ends with the complaint about x still showing.
    keys({"4", "2", "x"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(12, 6, 40)), "Last draw: 5678");
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter Y or N only");

    keys({"4", "2", "n", "x", "4", "2", "N"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Nothing was changed");
    EXPECT_EQ(readFile("DRAW2.DAT"), "12345678");

    keys({"4", "2", "y"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Draw 2 removed; 1 draw is left");
    // The screen shows the history as the removal left it.
    EXPECT_EQ(trimmed(text(10, 6, 40)), "Draws in the history: 1");
    EXPECT_EQ(trimmed(text(12, 6, 40)), "Last draw: 1234");
    EXPECT_EQ(readFile("DRAW2.DAT"), "1234");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(0, 1, 0, 0));

    keys({"4", "2", "y"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Draw 1 removed; 0 draws are left");
    EXPECT_EQ(trimmed(text(10, 6, 40)), "Draws in the history: 0");
    EXPECT_EQ(trimmed(text(12, 6, 40)), "Last draw: none");

    // Daily 3 has no draws file here, and being told so must not create one.
    keys({"4", "1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "The Daily 3 history holds no draws");
    EXPECT_FALSE(fileExists("DRAW1.DAT"));
}

}  // namespace
