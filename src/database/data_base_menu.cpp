/*
 * Runs the data base menu as a loop: it draws the menu with the draws held, reads a choice and
 * hands over to that choice's screen until the last item returns. The screens that change files
 * get the caller's file steps, so a caller can supply its own to watch or fail them. The counts
 * are loaded afresh on each pass, so a change made on one screen shows when the menu comes back.
 */
#include "database/data_base_menu.h"

#include "database/data_base_screen.h"
#include "database/data_base_screens.h"
#include "shell/program.h"
#include "statistics/statistics_screens.h"

namespace {

void drawCountsLine(Program& program) {
    loadDrawCounts(program.counts, program.countsFile);
    std::string line = "Draws held: ";
    for (HistoryGame game : kHistoryGames)
        line += "  " + std::string(gameRecords(game).name) + " " +
                countText(drawCount(program.counts, game));
    // From column 5, 73 characters end at column 77; a longer line is cut there.
    printAt(program, 8, 5, line.substr(0, 73));
}

}  // namespace

void runDataBaseMenu(Program& program) {
    FileSteps steps;
    runDataBaseMenu(program, steps);
}

void runDataBaseMenu(Program& program, FileSteps& steps) {
    for (;;) {
        drawDataBaseScreen(program, "Data Base Menu");
        drawCountsLine(program);
        drawMenuItems(program,
                      {"Status of the Draw History", "Enter Draws by Hand", "Import a History File",
                       "Remove the Last Draw", "Number Frequency Report", "Check a Combination",
                       "Return to Main Menu"});
        switch (readChoice(program, "Enter 1, 2, 3, 4, 5, 6 or 7", 7, EntryError::menuChoice1to7)) {
            case 1:
                showHistoryStatus(program);
                break;
            case 2:
                enterDraws(program, steps);
                break;
            case 3:
                importHistory(program, steps);
                break;
            case 4:
                removeLastDraw(program, steps);
                break;
            case 5:
                showFrequencyReport(program);
                break;
            case 6:
                checkCombinations(program);
                break;
            // Item 7, the one choice without a case of its own.
            default:
                return;
        }
    }
}
