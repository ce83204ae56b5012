#include "data_base/data_base_menu.h"

#include <new>

#include "data_base/combination_screen.h"
#include "data_base/data_base_texts.h"
#include "data_base/frequency_report.h"
#include "data_base/hand_entry.h"
#include "data_base/import_screen.h"
#include "data_base/pick_book_screen.h"
#include "data_base/remove_draw.h"
#include "data_base/status_screen.h"
#include "picks/new_draw_matches.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "upkeep/change_record.h"

namespace {

void drawCountsLine(Program& program) {
    loadDrawCounts(program.counts, program.countsFile);
    std::string line = "Draws held: ";
    for (HistoryGame game : kHistoryGames)
        line += "  " + std::string(gameRecords(game).name) + " " +
                countText(drawCount(program.counts, game));
    printAt(program, 8, 5, line.substr(0, 73));
}

// After draws were added: how many kept games they made winners, told once on the menu.
std::string newMatchesNotice(Program& program, const DrawCounts& before) {
    loadDrawCounts(program.counts, program.countsFile);
    const std::int64_t matched = picksMatchingNewDraws(program.files, before, program.counts);
    if (matched == 0) return "";
    return std::to_string(matched) +
           (matched == 1 ? " of your picks matches" : " of your picks match") +
           " new draws - see My Picks";
}

// One choice from the menu; false for the way back. The notice shows under the question.
bool runMenuChoice(Program& program, FileSteps& steps, std::string& notice) {
    // A change left unfinished (by a failure earlier on) is settled before anything is read, so
    // that no screen builds on a history its count does not match.
    recoverChange(steps);
    drawDataBaseScreen(program, "Data Base Menu");
    drawCountsLine(program);
    drawMenuItems(program,
                  {"Status of the Draw History", "Enter Draws by Hand", "Import a History File",
                   "Remove the Last Draw", "Number Frequency Report", "Check a Combination",
                   "My Picks", "Return to Main Menu"});
    if (!notice.empty()) printHighlightAt(program, kSecondMessageRow, kMessageColumn, notice);
    notice.clear();
    // drawCountsLine has just read them.
    const DrawCounts before = program.counts;
    switch (readChoice(program, "Enter 1, 2, 3, 4, 5, 6, 7 or 8", 8, EntryError::menuChoice1to8)) {
        case 1:
            showHistoryStatus(program);
            return true;
        case 2:
            enterDraws(program, steps);
            notice = newMatchesNotice(program, before);
            return true;
        case 3:
            importHistory(program, steps);
            notice = newMatchesNotice(program, before);
            return true;
        case 4:
            removeLastDraw(program, steps);
            return true;
        case 5:
            showFrequencyReport(program);
            return true;
        case 6:
            checkCombinations(program);
            return true;
        case 7:
            showPickBook(program);
            return true;
        default:
            return false;
    }
}

// Memory ran out somewhere in a choice: a change it had committed is finished, one it had not
// is undone, as after a crash.
void reportLackOfMemory(Program& program, FileSteps& steps) {
    const bool committed = changeUnfinished(program.files);
    const bool recovered = !recoverChange(steps);
    showFailure(program, !recovered  ? "Not enough memory; check the status"
                         : committed ? "Not enough memory; the change was made all the same"
                                     : "Not enough memory; nothing changed");
    strikeAnyKey(program);
}

}  // namespace

void runDataBaseMenu(Program& program) { runDataBaseMenu(program, program.files); }

void runDataBaseMenu(Program& program, FileSteps& steps) {
    std::string notice;
    for (;;) {
        try {
            if (!runMenuChoice(program, steps, notice)) return;
        } catch (const std::bad_alloc&) {
            reportLackOfMemory(program, steps);
        }
    }
}
