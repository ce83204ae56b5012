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
#include "data_base/remove_draw.h"
#include "data_base/settings_screen.h"
#include "data_base/status_screen.h"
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

// The menu's items in their order; the last one, with no action, is the way back.
struct MenuItem {
    std::string_view name;
    void (*action)(Program&, FileSteps&);
};

constexpr std::array kMenuItems{
    MenuItem{"Status of the Draw History", [](Program& p, FileSteps&) { showHistoryStatus(p); }},
    MenuItem{"Enter Draws by Hand", enterDraws},
    MenuItem{"Import a History File", importHistory},
    MenuItem{"Remove the Last Draw", removeLastDraw},
    MenuItem{"Number Frequency Report", [](Program& p, FileSteps&) { showFrequencyReport(p); }},
    MenuItem{"Check a Combination", [](Program& p, FileSteps&) { checkCombinations(p); }},
    MenuItem{"Settings", changeSettings},
    MenuItem{"Return to Main Menu", nullptr},
};

// One choice from the menu; false for the way back.
bool runMenuChoice(Program& program, FileSteps& steps) {
    // A change left unfinished (by a failure earlier on) is settled before anything is read, so
    // that no screen builds on a history its count does not match.
    recoverChange(steps);
    drawDataBaseScreen(program, "Data Base Menu");
    drawCountsLine(program);
    std::vector<std::string_view> names;
    for (const MenuItem& item : kMenuItems) names.push_back(item.name);
    drawMenuItems(program, names);
    const MenuItem& chosen = kMenuItems[static_cast<std::size_t>(
        readMenuChoice(program, static_cast<int>(kMenuItems.size())) - 1)];
    if (!chosen.action) return false;
    chosen.action(program, steps);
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
    for (;;) {
        try {
            if (!runMenuChoice(program, steps)) return;
        } catch (const std::bad_alloc&) {
            reportLackOfMemory(program, steps);
        }
    }
}
