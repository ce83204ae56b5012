/*
 * Runs the screen with queued keys and reads back the page, the printer's output and the store.
 * Between them the tests check the layout, which keys eject the paper, the moment the clock is
 * read, and that the store is emptied however the player leaves.
 */
#include "print_selections/print_selections_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "print_selections/testing/print_selections_fixture.h"

namespace {

TEST_F(PrintSelectionsTest, NumbersStandInTheirTemplates) {
    fillStore(program.store);
    // No key is queued, so the run ends in the key wait with the page as it was drawn.
    ASSERT_EQ(show(), Outcome::scriptEnded);
    const std::vector<Placed> numbers = {
        {8, 30, "   4   0   7"},
        {10, 30, "   9   0   0   1"},
        {12, 30, "   5  38   1  40  12   9"},
        {13, 30, "  10   2  33   7  20  39"},
        {15, 30, "  54   3  27  11   6  49"},
        {16, 30, "   1   2   3   4   5  53"},
    };
    expectPage(expectedPage("03-14-1995", "09:26:53", numbers), kColourScheme);
}

TEST_F(PrintSelectionsTest, OnlyQuitSkipsTheFormFeedAndEveryKeyEmptiesTheStore) {
    const struct {
        // The cursor and function keys arrive as two characters, the first a zero. They need the
        // explicit length, since a plain literal would end at the zero and give an empty string.
        std::string key;
        std::string printed;
    } cases[] = {
        {"Q", ""},
        {"q", ""},
        {"E", kFormFeedLine},
        {"e", kFormFeedLine},
        {"\r", kFormFeedLine},
        {" ", kFormFeedLine},
        {std::string("\0H", 2), kFormFeedLine},  // cursor up
        {std::string("\0;", 2), kFormFeedLine},  // F1, its text emptied
        {"3", kFormFeedLine},
    };
    for (const auto& c : cases) {
        // The pass before emptied the store, and its printer output must not count for this key.
        fillStore(program.store);
        device.printed.clear();
        device.pressKey(c.key);
        EXPECT_EQ(show(), Outcome::returned) << c.key;
        EXPECT_EQ(device.printed, c.printed) << c.key;
        expectEmptied(program.store, c.key);
        // The next CASH 40 game fills game 1 again.
        program.game = {6, 40, 1};
        program.pick.pickIndex = 1;
        program.lottoNumber = 17;
        storePick(program.store, program.game, program.pick, program.lottoNumber);
        // fillStore set the counter to 2, so 17 in the first row shows that the reset brought it
        // back to 1.
        EXPECT_EQ(program.store.cash40Numbers[0][0], 17) << c.key;
        EXPECT_EQ(program.store.cash40Numbers[1][0], 0) << c.key;
    }
}

TEST_F(PrintSelectionsTest, APrinterNotOnLineStillEmptiesTheStoreAndReturns) {
    // The form feed cannot be printed, yet the screen must still go on to the reset.
    device.printerReady = false;
    fillStore(program.store);
    device.pressKeys({"E"});
    EXPECT_EQ(show(), Outcome::returned);
    EXPECT_EQ(device.printed, "");
    expectEmptied(program.store, "E");
}

TEST_F(PrintSelectionsTest, DateAndTimeAreReadOnceDateFirstWhenDrawn) {
    // The clock passes midnight between the two readings, and moves on while the screen waits.
    device.clockReadings = {
        {1999, 12, 31, 23, 59, 59, 86399}, {2000, 1, 1, 0, 0, 0, 0}, {2000, 1, 1, 0, 0, 42, 42}};
    // The two print-screen keys keep the screen waiting without leaving it.
    device.pressKeys({kCtrlP, kCtrlP, "E"});
    ASSERT_EQ(show(), Outcome::returned);
    EXPECT_EQ(text(5, 36, 10), "12-31-1999");
    EXPECT_EQ(text(6, 37, 8), "00:00:00");
    // Date and time took two readings and the third is left. Had the time been read first, the
    // page would show 01-01-2000 and 23:59:59.
    EXPECT_EQ(device.clockReadings.size(), 1u);
}

TEST_F(PrintSelectionsTest, PrintScreenKeyCopiesThePageAndIsNoKeyOfTheScreen) {
    const std::string copy = printerCopy(expectedPage("03-14-1995", "09:26:53", kEmptyNumbers));

    device.pressKeys({kCtrlP, "E"});
    ASSERT_EQ(show(), Outcome::returned);
    // The form feed closes the job that holds the copy, and the line end sent after it already
    // belongs to the next page.
    EXPECT_EQ(device.jobs(), std::vector<std::string>{copy + "\f"});
    EXPECT_EQ(device.openPage(), "\r\n");

    device.printed.clear();
    device.pressKeys({kCtrlP, "Q"});
    ASSERT_EQ(show(), Outcome::returned);
    // With no form feed the copy stays on the open page, and no job is complete.
    EXPECT_TRUE(device.jobs().empty());
    EXPECT_EQ(device.openPage(), copy);
}

}  // namespace
