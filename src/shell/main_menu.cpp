/*
 * Shows the main menu and hands control to the routine for the key pressed. The outer loop draws
 * the whole screen, and the inner one only asks again after a wrong key. Keys 1 and 3 come back to
 * a fresh menu, while 2 ends the routine once its own menu is done.
 */
#include "shell/main_menu.h"

#include <string>

#include "database/data_base_menu.h"
#include "drawing/game_menu.h"
#include "selections/print_screen.h"
#include "shell/message_line.h"
#include "shell/program.h"
#include "shell/shared_texts.h"
#include "shell/start_up.h"
#include "shell/title_frame.h"

namespace {

void drawMainMenu(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    drawTitleFrame(program);
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    auto line = [&con](int row, int column, std::string_view text) {
        con.setCursor(row, column);
        con.printLine(text);
    };
    // Wipes columns 4 to 68 of the row before the title goes on it.
    line(5, 4, blanks65);
    line(5, 36, mainMenuTitle);
    line(10, 25, "1. ");
    line(12, 25, "2. ");
    line(14, 25, "3. ");
    line(18, 25, "4. ");
    con.setColours(c.normalColour);
    line(10, 30, "Number Selection Menu");
    line(12, 30, "Data Base Menu");
    line(14, 30, "Print Selections Menu - For use only after");
    line(15, 30, "                        you have selected");
    line(16, 30, "                        the numbers you");
    line(17, 30, "                        want to play");
    line(18, 30, "Exit to DOS");
    con.setColours(c.highlightColour);
    con.setCursor(20, 3);
    con.printText(messageCaption);
    // The prompt is printed without setting colours, so the normal ones have to be left on here.
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
}

}  // namespace

void runMainMenu(Program& program) {
    Console& con = program.console;
    for (;;) {
        drawMainMenu(program);
        for (;;) {
            con.setCursor(20, 14);
            con.printLine("Enter 1, 2, 3 or 4");
            const std::string key = waitForKey(program, Banner::none);
            // Relies on exitProgram not coming back: "4" would otherwise run on to the entry
            // error.
            if (key == "4") exitProgram(program);
            if (key == "1") {
                runGameMenu(program);
            } else if (key == "2") {
                runDataBaseMenu(program);
                // Goes back to the caller without clearing or redrawing the screen.
                return;
            } else if (key == "3") {
                showPrintScreen(program);
            } else {
                showEntryError(program, EntryError::mainMenuChoice);
                strikeAnyKey(program);
                // Asks again without a redraw.
                continue;
            }
            con.clearScreen();
            break;
        }
    }
}
