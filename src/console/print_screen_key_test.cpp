/*
 * Drives a Console on a fake device to show that the print-screen key is kept from the reader and
 * that each press appends a copy of the visible page to the printed bytes. The tests fill cells,
 * script the keys and then read a key, because the copies are made only while the console takes
 * input.
 */
#include "console/print_screen_key.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/glyphs.h"
#include "console/testing/fake_device.h"

namespace {

const std::string kCtrlP(1, kPrintScreenKey);

class PrintScreenKey : public ::testing::Test {
protected:
    // Repeats while readKey returns an empty string, so a Ctrl+P alone does not end the wait. Once
    // the script is used up, the device's ScriptEnded exception breaks out of the loop.
    std::string nextKey() {
        std::string key;
        while ((key = console.readKey()).empty()) {
        }
        return key;
    }
    void print(int row, int column, std::string_view text) {
        console.setCursor(row, column);
        console.printText(text);
    }

    FakeDevice device;
    Random random{7};
    Console console{device, random};
};

TEST_F(PrintScreenKey, CopiesTheVisiblePageAsTrimmedUtf8Lines) {
    console.selectScreen({}, 1, 1);
    print(1, 1, "Top line   ");
    print(3, 10, std::string(kLightShade) + "\u2550> <\u2550");
    // A control code in a cell prints as a blank, so a form feed cannot split the page.
    print(5, 1,
          "A\fB\x1b"
          "C");
    // Fills columns 79 and 80 of the last row: the 78 blanks before them must stay, since only
    // trailing ones are dropped.
    print(25, 79, "YZ");
    console.selectScreen({}, 2, 1);
    print(7, 1, "on the hidden page");
    device.pressKeys({kCtrlP, "x"});

    EXPECT_EQ(nextKey(), "x");

    std::string expected = "Top line\r\n\r\n";
    expected += std::string(9, ' ') + std::string(kLightShade) + "\u2550> <\u2550\r\n";
    expected += "\r\nA B C\r\n";
    // Empty rows still give a line each, which keeps the copy at 25 lines.
    for (int row = 6; row <= 24; ++row) expected += "\r\n";
    expected += std::string(78, ' ') + "YZ\r\n";
    EXPECT_EQ(device.printed, expected);
    // jobs() cuts at form feeds, so an empty list shows that none was sent.
    EXPECT_TRUE(device.jobs().empty());
}

TEST_F(PrintScreenKey, IsNeverAKeyAndEachPressAddsOneCopy) {
    print(2, 2, "menu");
    device.pressKeys({kCtrlP, kCtrlP, "Q", kCtrlP});
    EXPECT_EQ(nextKey(), "Q");
    std::string page = "\r\n menu\r\n";
    for (int row = 3; row <= 25; ++row) page += "\r\n";
    EXPECT_EQ(device.printed, page + page);
    // The third press comes during the next wait, which it does not end.
    EXPECT_THROW(nextKey(), ScriptEnded);
    EXPECT_EQ(device.printed, page + page + page);
}

TEST_F(PrintScreenKey, PrinterNotReadyLosesOnlyTheCopy) {
    device.printerReady = false;
    device.pressKeys({kCtrlP, "E"});
    EXPECT_EQ(nextKey(), "E");
    EXPECT_EQ(device.printed, "");
}

}  // namespace
