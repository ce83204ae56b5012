/*
 * Lets the user choose a game and plays it, again and again until the user quits or wants no
 * further number. The two menus write the choice into program.game, while their return value only
 * tells the loop in runGameMenu whether to play, start over or leave. The fields are therefore
 * complete before the machine screen is drawn and the pick cycle runs.
 */
#include "number_selection/game_menu.h"

#include <string>

#include "console/print_line_at.h"
#include "number_selection/machine_screen.h"
#include "number_selection/next_game_prompt.h"
#include "number_selection/pick_cycle.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/shared_texts.h"
#include "screen_kit/title_frame.h"

namespace {

// What a menu leaves to the loop in runGameMenu: both re-entries start the game menu afresh
// from there, so no number of games nests any deeper.
enum class MenuChoice { play, restart, quit };

MenuChoice runLottoSubMenu(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.clearScreen();
    drawTitleFrame(program);
    // This flag stays set through the lotto game; it is runChoiceOfGame that clears it, also after
    // a restart from here.
    program.game.lottoMode = 1;
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    printLineAt(con, 5, 30, "LOTTO Drawing Sub-Menu");
    con.setColours(c.normalColour);
    printLineAt(con, 8, 25, "Which draw would you like to run?");
    printLineAt(con, 11, 30, "   LOTTO 54");
    printLineAt(con, 13, 30, "   CASH 40");
    printLineAt(con, 15, 30, "   Back to Main Menu");
    con.setColours(c.highlightColour);
    printLineAt(con, 11, 30, "1.");
    printLineAt(con, 13, 30, "2.");
    printLineAt(con, 15, 30, "3.");
    printMessageCaption(con);
    con.setColours(c.normalColour);
    for (;;) {
        printMessage(con, "Enter 1,2 or 3");
        const std::string key = waitForKey(program, Banner::shown);
        if (key == "1" || key == "2") {
            // Both lotto games take 6 picks and differ only in the range, 54 or 40; for the digit
            // games the range stays 0.
            program.game.numberRange = key == "1" ? 54 : 40;
            program.game.pickCount = 6;
            return MenuChoice::play;
        }
        // "Back to Main Menu" has only ever led back to the game menu.
        if (key == "3") return MenuChoice::restart;
        // The entry error leaves the prompt's colour set again.
        showEntryError(program, EntryError::menuChoice1to3);
        // The key that answers the error is dropped and not taken as a choice; the loop then
        // prints the prompt again and waits for a new one.
        strikeAnyKey(program);
    }
}

MenuChoice runChoiceOfGame(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    program.game.lottoMode = 0;
    con.reseed(con.secondsSinceMidnight());
    con.clearScreen();
    drawTitleFrame(program);
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    // The picks and both game sizes are cleared before a choice is made, so nothing of the game
    // before reaches the next one, and quitting leaves them at zero.
    program.pick.currentPicks.fill(0);
    program.game.pickCount = 0;
    program.game.numberRange = 0;
    printLineAt(con, 5, 30, selectionMenuTitle);
    con.setColours(c.normalColour);
    printLineAt(con, 8, 25, "Which draw would you like to run?");
    printLineAt(con, 11, 28, "   Daily Three Digit Number");
    printLineAt(con, 13, 28, "   Daily Four Digit Number");
    printLineAt(con, 15, 28, "   Lotto Drawings");
    printLineAt(con, 17, 28, "   Quit");
    con.setColours(c.highlightColour);
    printLineAt(con, 11, 28, "1.");
    printLineAt(con, 13, 28, "2.");
    printLineAt(con, 15, 28, "3.");
    printLineAt(con, 17, 28, "4.");
    printMessageCaption(con);
    for (;;) {
        con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
        printMessage(con, "Enter 1, 2, 3 or 4");
        const std::string key = waitForKey(program, Banner::shown);
        if (key == "1" || key == "2") {
            program.game.pickCount = key == "1" ? 3 : 4;
            return MenuChoice::play;
        }
        // The sub-menu's answer is passed on as it is, so its restart reaches the loop in
        // runGameMenu and shows this menu again.
        if (key == "3") return runLottoSubMenu(program);
        if (key == "4") return MenuChoice::quit;
        showEntryError(program, EntryError::menuChoice1to4);
        strikeAnyKey(program);
    }
}

}  // namespace

void runGameMenu(Program& program) {
    for (;;) {
        const MenuChoice choice = runChoiceOfGame(program);
        if (choice == MenuChoice::quit) return;
        // Going round again is what brings the game menu back: runChoiceOfGame clears the screen
        // and the fields itself.
        if (choice == MenuChoice::restart) continue;
        drawMachineScreen(program);
        runPickCycle(program);
        // With any answer but done the loop returns to the choice of game, so the next number may
        // be for another game.
        if (promptAnotherNumber(program) == NextGame::done) return;
    }
}
