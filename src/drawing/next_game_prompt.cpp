/*
 * Asks on row 20 whether the player wants another number, and loops until the key is Y or N in
 * either case. After any other key the entry error is shown and strikeAnyKey runs before the
 * question is printed again.
 */
#include "drawing/next_game_prompt.h"

#include <string>

#include "console/print_line_at.h"
#include "shell/message_line.h"
#include "shell/program.h"
#include "shell/shared_texts.h"

NextGame promptAnotherNumber(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.setColours(c.highlightColour);
    printLineAt(con, 20, 3, messageCaption);
    con.setColours(c.normalColour);
    for (;;) {
        printLineAt(con, 20, 14, "Would you like another number? (Y or N)");
        const std::string key = waitForKey(program, Banner::shown);
        if (key == "Y" || key == "y") return NextGame::anotherNumber;
        if (key == "N" || key == "n") return NextGame::done;
        // The entry error leaves the prompt's colour set again.
        showEntryError(program, EntryError::yesNo);
        strikeAnyKey(program);
    }
}
