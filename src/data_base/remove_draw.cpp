/*
 * Takes the last draw off one game's history, once the player has agreed. The history is read,
 * checked and shown first; a failure, an empty history or a refusal returns before the change is
 * made. Afterwards the history is read again, so the screen shows what is stored and not what was
 * expected.
 */
#include "data_base/remove_draw.h"

#include "data_base/data_base_texts.h"
#include "data_base/date_texts.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/game_choice.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/shared_texts.h"
#include "upkeep/draw_record.h"
#include "upkeep/history_store.h"

namespace {

// The history's draws and its last one; blanks after them wipe what a longer text left.
void showHistoryLines(Program& program, HistoryGame game, const StoredHistory& history) {
    const DrawDate date = drawDateOf(program.files, game, history.draws, history.draws);
    const std::string last =
        history.draws > 0 ? datedDrawText(game, history.lastDraw, date) : "none";
    printAt(program, 10, 6,
            "Draws in the history: " + std::to_string(history.draws) + std::string(blanks10));
    printAt(program, 12, 6, "Last draw: " + last + std::string(blanks20));
}

}  // namespace

void removeLastDraw(Program& program, FileSteps& steps) {
    const auto game = chooseGame(program, "Remove the Last Draw");
    if (!game) return;
    const GameRecords& records = gameRecords(*game);
    drawDataBaseScreen(program, "Remove the Last Draw - " + std::string(records.name));
    loadDrawCounts(program.counts, program.countsFile);
    const StoredHistory history = readStoredHistory(program.files, program.counts, *game);
    if (auto failure = cannotStore(program.files, history, *game)) {
        reportFailure(program, *failure);
        return;
    }
    // This has to come before the count is lowered: with no draws, history.draws - 1 would be -1,
    // and a huge number as a std::size_t.
    if (history.draws == 0) {
        printAt(program, 10, 6, "Draws in the history: 0");
        showNotice(program, "The " + std::string(records.name) + " history holds no draws");
        strikeAnyKey(program);
        return;
    }
    showHistoryLines(program, *game, history);
    if (!acceptDroppedRecords(program, history)) return;
    if (!askYesNo(program, "Remove the last draw? (Y or N)")) {
        showNotice(program, "Nothing was changed");
        strikeAnyKey(program);
        return;
    }
    // The new history is the old one with its count one lower and no draws added: of 2 draws, 1
    // stays.
    const HistoryReplacement removed{*game, history.draws - 1, AddedDraws{}, history.shown()};
    if (auto failure = changeHistories(program.dataBase(), steps, {removed})) {
        reportFailure(program, *failure);
        return;
    }
    showHistoryLines(program, *game, readStoredHistory(program.files, program.counts, *game));
    // history is still the reading from before the removal, so its count is also the removed
    // draw's number: 2 gives "Draw 2 removed; 1 draw is left".
    const auto left = static_cast<std::size_t>(history.draws - 1);
    showNotice(program, "Draw " + std::to_string(history.draws) + " removed; " + drawsText(left) +
                            (left == 1 ? " is left" : " are left"));
    strikeAnyKey(program);
}
