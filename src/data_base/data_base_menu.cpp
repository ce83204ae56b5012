#include "data_base/data_base_menu.h"

#include <array>
#include <new>
#include <string_view>
#include <vector>

#include "data_base/combination_screen.h"
#include "data_base/data_base_texts.h"
#include "data_base/frequency_report.h"
#include "data_base/hand_entry.h"
#include "data_base/import_screen.h"
#include "data_base/pick_book_screen.h"
#include "data_base/remove_draw.h"
#include "data_base/settings_screen.h"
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

// The menu's items in their order; the last one, with no action, is the way back. Those that
// may add draws are followed by the notice of the picks they made winners.
struct MenuItem {
    std::string_view name;
    void (*action)(Program&, FileSteps&);
    bool addsDraws = false;
};

constexpr std::array kMenuItems{
    MenuItem{"Status of the Draw History", [](Program& p, FileSteps&) { showHistoryStatus(p); }},
    MenuItem{"Enter Draws by Hand", enterDraws, true},
    MenuItem{"Import a History File", importHistory, true},
    MenuItem{"Remove the Last Draw", removeLastDraw},
    MenuItem{"Number Frequency Report", [](Program& p, FileSteps&) { showFrequencyReport(p); }},
    MenuItem{"Check a Combination", [](Program& p, FileSteps&) { checkCombinations(p); }},
    MenuItem{"My Picks", [](Program& p, FileSteps&) { showPickBook(p); }},
    MenuItem{"Settings", changeSettings},
    MenuItem{"Return to Main Menu", nullptr},
};

// One choice from the menu; false for the way back. The notice shows under the question.
bool runMenuChoice(Program& program, FileSteps& steps, std::string& notice) {
    // A change left unfinished (by a failure earlier on) is settled before anything is read, so
    // that no screen builds on a history its count does not match.
    recoverChange(steps);
    drawDataBaseScreen(program, "Data Base Menu");
    drawCountsLine(program);
    std::vector<std::string_view> names;
    for (const MenuItem& item : kMenuItems) names.push_back(item.name);
    drawMenuItems(program, names);
    if (!notice.empty()) printHighlightAt(program, kSecondMessageRow, kMessageColumn, notice);
    notice.clear();
    // drawCountsLine has just read them.
    const DrawCounts before = program.counts;
    const MenuItem& chosen = kMenuItems[static_cast<std::size_t>(
        readMenuChoice(program, static_cast<int>(kMenuItems.size())) - 1)];
    if (!chosen.action) return false;
    chosen.action(program, steps);
    if (chosen.addsDraws) notice = newMatchesNotice(program, before);
    return true;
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
