#include "main_menu/start_up.h"

#include "history/draw_counts.h"
#include "main_menu/main_menu.h"
#include "picks/selection_store.h"
#include "screen_kit/exit_sequence.h"
#include "screen_kit/program.h"
#include "screen_kit/settings.h"
#include "upkeep/change_record.h"

[[noreturn]] void startUp(Program& program) {
    Console& con = program.console;
    // The main menu returns only when data base management asks for a fresh start.
    for (;;) {
        con.clearScreen();
        con.hideKeyLine();
        for (int key = 1; key <= 10; ++key) con.setKeyText(key, "");
        // The exit sequence from any key wait: Console::runExitSequence calls this handler.
        con.trapExitKey([&program] { exitProgram(program); });
        // A change to the histories cut off by a crash is settled before anything reads them;
        // one that cannot be finished here shows on the data base status screen.
        recoverChange(program.files);
        readSettings(program);
        resetSelections(program.store);
        loadDrawCounts(program.counts, program.countsFile);
        runMainMenu(program);
    }
}
