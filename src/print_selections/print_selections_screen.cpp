/*
 * Draws the stored numbers as one page, waits for a key, ejects the paper unless the key was Q,
 * and empties the store. The numbers are read only while the page is drawn, so the reset has to
 * stay last. Messages go down in the normal colour and their key words are then printed again on
 * top in the highlight colour, which makes the order of the drawing calls matter.
 */
#include "print_selections/print_selections_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/print_line_at.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

namespace {

constexpr char kFormFeed[] = "\f";

// The rows hold 3, 4 or 6 numbers in arrays of different types, while the printing lambda below
// takes one vector type for them all.
template <std::size_t N>
std::vector<float> valuesOf(const std::array<float, N>& slots) {
    return {slots.begin(), slots.end()};
}

void drawPrintSelections(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    const SelectionStore& store = program.store;
    // The pattern describes a single number and is used again for each value: "   #" is four cells
    // wide, so 4, 0, 7 prints as "   4   0   7".
    auto numbers = [&con](int row, std::string_view pattern, const std::vector<float>& values) {
        con.setCursor(row, 30);
        con.printFormatted(pattern, values);
        con.printLine();
    };

    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    con.clearScreen();
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    printLineAt(con, 2, 35, "NUMBERDROME");
    printLineAt(con, kMessageRow, kCaptionColumn, "Messages:");
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    printLineAt(con, 3, 37, "New York");

    // Read once, so the page shows the moment it was drawn however long it waits.
    const std::string date = con.dateText();
    const std::string time = con.timeText();
    // The trailing blanks carry the cursor to the value: 33 cells from column 3 put the date at
    // column 36, and the 34 blanks on the next row put the time at column 37.
    con.setCursor(5, 3);
    con.printText("Numbers  Selected for:           ");
    con.printLine(date);
    con.setCursor(6, 3);
    con.printText("                                  ");
    con.printLine(time);

    con.setColours(c.highlightColour);
    printLineAt(con, 18, 3, "MAKE SURE THAT YOUR PRINTER IS ONLINE - OR THIS SCREEN WILL NOT WORK");
    con.setColours(c.normalColour);

    printLineAt(con, 8, 3, "3 Digit Daily Numbers:");
    numbers(8, "   #", valuesOf(store.daily3Digits));
    printLineAt(con, 10, 3, "4 Digit Daily Numbers:");
    numbers(10, "   #", valuesOf(store.daily4Digits));
    printLineAt(con, 12, 3, "Cash    40    Numbers:");
    numbers(12, "  ##", valuesOf(store.cash40Numbers[0]));
    numbers(13, "  ##", valuesOf(store.cash40Numbers[1]));
    printLineAt(con, 15, 3, "Lotto   54    Numbers:");
    numbers(15, "  ##", valuesOf(store.lotto54Numbers[0]));
    numbers(16, "  ##", valuesOf(store.lotto54Numbers[1]));

    printMessage(con, "Hold down the 'SHIFT' key and strike the 'PRTSC' key");
    printSecondMessageLine(con, "for a printed copy of your numbers.");
    printLineAt(con, 22, 14, "[Q]uit to bypass the print command and return to Main Menu.");
    printLineAt(con, 23, 14, "[E]xit to leave the print selections menu after printing.");

    // These columns are counted from the texts already drawn. The line on row 22 starts at column
    // 14, so its Q is at 15 and its "Main Menu", after 49 characters, at 63. Rewording a message
    // means counting again.
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    printLineAt(con, kMessageRow, 29, "SHIFT");
    printLineAt(con, kMessageRow, 56, "PRTSC");
    printLineAt(con, 22, 15, "Q");
    printLineAt(con, 22, 63, "Main Menu");
    printLineAt(con, 23, 15, "E");
}

}  // namespace

void showPrintSelections(Program& program) {
    drawPrintSelections(program);
    const std::string key = waitForKey(program, Banner::none);
    // The player copies the page with the print-screen key; any key but Q ejects it.
    if (key != "Q" && key != "q") program.console.printerLine(kFormFeed);
    // Reached after Q as well, so leaving without a copy also gives up the numbers.
    resetSelections(program.store);
}
