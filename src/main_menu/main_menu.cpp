/*
 * Draws the main menu and sends the user's choice to the other screens. runMainMenu loops: it
 * draws, reads a choice, runs that menu and draws everything again. Only the data base menu makes
 * it return to its caller, and option 4 leaves by way of exitProgram.
 */
#include "main_menu/main_menu.h"

#include "console/print_line_at.h"
#include "data_base/data_base_menu.h"
#include "number_selection/game_menu.h"
#include "print_selections/print_selections_screen.h"
#include "screen_kit/exit_sequence.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/shared_texts.h"
#include "screen_kit/title_frame.h"

namespace {

void drawMainMenu(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    drawTitleFrame(program);
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    // Blanks the title row inside the frame first, so that nothing drawn there before shows beside
    // the title.
    printLineAt(con, 5, 4, blanks65);
    printLineAt(con, 5, 36, mainMenuTitle);
    printLineAt(con, 10, 25, "1. ");
    printLineAt(con, 12, 25, "2. ");
    printLineAt(con, 14, 25, "3. ");
    printLineAt(con, 18, 25, "4. ");
    con.setColours(c.normalColour);
    printLineAt(con, 10, 30, "Number Selection Menu");
    printLineAt(con, 12, 30, "Data Base Menu");
    printLineAt(con, 14, 30, "Print Selections Menu - For use only after");
    printLineAt(con, 15, 30, "                        you have selected");
    printLineAt(con, 16, 30, "                        the numbers you");
    printLineAt(con, 17, 30, "                        want to play");
    printLineAt(con, 18, 30, "Exit to DOS");
    con.setColours(c.highlightColour);
    printMessageCaption(con);
    // Sets all three colours again, so that what is printed after the menu starts from the normal
    // ones.
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
}

}  // namespace

void runMainMenu(Program& program) {
    for (;;) {
        drawMainMenu(program);
        const int choice = readChoice(program, "Enter 1, 2, 3 or 4", 4, EntryError::mainMenuChoice);
        // Does not come back, as it ends in the EndProgram exception that main catches. If it
        // returned, a 4 would pass the tests below and open the print screen.
        if (choice == 4) exitProgram(program);
        if (choice == 2) {
            runDataBaseMenu(program);
            return;
        }
        if (choice == 1) {
            runGameMenu(program);
        } else {
            showPrintSelections(program);
        }
        // The menu or screen left its own text behind, and drawMainMenu does not write to every
        // cell.
        program.console.clearScreen();
    }
}
