/*
 * Supplies the drawing and asking helpers for the data base screens. printAt and printHighlightAt
 * each set the colour they need and leave normalColour behind, so they can be mixed freely, and
 * the menu is built from the two. Questions go through the notice helper and a key wait.
 */
#include "screen_kit/data_base_frame.h"

#include <string>

#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/shared_texts.h"
#include "screen_kit/title_frame.h"

void drawDataBaseScreen(Program& program, std::string_view title) {
    const ColourScheme& c = program.colours;
    drawTitleFrame(program);
    program.console.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    // The blanks must go down first, or they would cover the title.
    printHighlightAt(program, 5, 4, blanks65);
    // A title of 20 characters starts at 41 - 10 = 31 and ends at 50. One of 21 starts at 31 too,
    // since the division drops the half.
    printHighlightAt(program, 5, 41 - static_cast<int>(title.size()) / 2, title);
    program.console.setColours(c.normalColour);
}

void printAt(Program& program, int row, int column, std::string_view text) {
    program.console.setColours(program.colours.normalColour);
    program.console.setCursor(row, column);
    program.console.printLine(text);
}

void printHighlightAt(Program& program, int row, int column, std::string_view text) {
    program.console.setColours(program.colours.highlightColour);
    program.console.setCursor(row, column);
    program.console.printLine(text);
    program.console.setColours(program.colours.normalColour);
}

void drawMenuItems(Program& program, const std::vector<std::string_view>& items) {
    // Every other row while they fit above the message line.
    const int step = items.size() <= 5 ? 2 : 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = 10 + step * static_cast<int>(i);
        printHighlightAt(program, row, 25, std::to_string(i + 1) + ". ");
        printAt(program, row, 30, items[i]);
    }
}

void showNotice(Program& program, std::string_view text) { showMessage(program, text, Beep::no); }

void showFailure(Program& program, std::string_view text) { showMessage(program, text, Beep::yes); }

bool askYesNo(Program& program, std::string_view question) {
    for (;;) {
        // Put up afresh in each round, after the error that a wrong key brings.
        showNotice(program, question);
        const std::string key = waitForKey(program, Banner::none);
        if (key == "Y" || key == "y") return true;
        if (key == "N" || key == "n") return false;
        showEntryError(program, EntryError::yesNo);
        strikeAnyKey(program);
    }
}
