/*
 * Joins each game's file layout with its name and number range in one table, built on the first
 * gameRecords call and shared by later ones.
 */
#include "database/history_games.h"

#include "history/history_file.h"

namespace {

GameRecords recordsOf(std::string_view name, HistoryGame game, int lowest, int highest) {
    const HistoryLayout layout = historyLayout(game);
    return {name, layout.fileName, layout.fieldCount, layout.fieldWidth, lowest, highest};
}

}  // namespace

const GameRecords& gameRecords(HistoryGame game) {
    // Rows must stand in the order of HistoryGame's values, which index them.
    static const std::array<GameRecords, 4> records{
        recordsOf("Daily 3", HistoryGame::daily3, 0, 9),
        recordsOf("Daily 4", HistoryGame::daily4, 0, 9),
        recordsOf("CASH 40", HistoryGame::cash40, 1, 40),
        recordsOf("LOTTO 54", HistoryGame::lotto54, 1, 54),
    };
    return records[static_cast<int>(game)];
}
