/*
 * Leads from the choice of a game to its open history, ready for a screen of figures. showFigures
 * draws the titled frame and hands the file on only if openForFigures found a draw to read;
 * otherwise the message has already been shown and answered.
 */
#include "data_base/figures_reading.h"

#include <string>

#include "history/history_game.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/game_choice.h"
#include "screen_kit/prompts.h"

namespace {

void reportAndWait(Program& program, const std::string& text) {
    showFailure(program, text);
    strikeAnyKey(program);
}

}  // namespace

void showFigures(Program& program, std::string_view title,
                 void (*show)(Program&, HistoryGame, HistoryFile&)) {
    const auto game = chooseGame(program, title);
    if (!game) return;
    drawDataBaseScreen(program, std::string(title) + " - " + std::string(gameRecords(*game).name));
    HistoryFile file(program.files, *game);
    if (openForFigures(program, *game, file)) show(program, *game, file);
}

bool openForFigures(Program& program, HistoryGame game, HistoryFile& file) {
    // The counts are read afresh, so a change made since the last screen is seen.
    loadDrawCounts(program.counts, program.countsFile);
    const float count = drawCount(program.counts, game);
    // As for the analysis, a count of 0 leaves the file alone.
    if (count != 0) file.open(count);
    // Holds both for a file left unopened and for one too short for a whole record, so one message
    // serves both.
    if (file.draws() > 0) return true;
    reportAndWait(program,
                  "The " + std::string(gameRecords(game).name) + " history holds no draws");
    return false;
}

void reportUnreadable(Program& program, HistoryGame game) {
    reportAndWait(program, std::string(gameRecords(game).fileName) + " cannot be read to its end");
}
