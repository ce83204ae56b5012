/*
 * Puts the yes-or-no question in the message row and loops: a Y or N ends it, and after anything
 * else the error waits for a key before the question is printed again.
 */
#include "number_selection/next_game_prompt.h"

#include <string>

#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

NextGame promptAnotherNumber(Program& program) {
    showMessageCaption(program);
    for (;;) {
        printMessage(program.console, "Would you like another number? (Y or N)");
        const std::string key = waitForKey(program, Banner::shown);
        if (key == "Y" || key == "y") return NextGame::anotherNumber;
        if (key == "N" || key == "n") return NextGame::done;
        // The entry error leaves the prompt's colour set again.
        showEntryError(program, EntryError::yesNo);
        strikeAnyKey(program);
    }
}
