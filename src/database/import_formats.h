#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/history_games.h"

// The kinds of file an import reads, told apart by the first line.
enum class ImportFormat {
    stateDaily,      // the state's CSV of the midday and evening daily numbers
    winningNumbers,  // a CSV with a "Winning Numbers" column, for one game
    plainText,       // one draw per line, for one game
};

ImportFormat importFormat(std::string_view text);

// Draws as history records, oldest first, and the entries that made no valid draw.
struct ImportedDraws {
    std::vector<std::string> records;
    int skipped = 0;
};

// Both daily games from the state's CSV. An entry that is skipped counts once: a bad number in
// one column, or a line whose date cannot be read.
struct StateDailyDraws {
    std::vector<std::string> daily3;
    std::vector<std::string> daily4;
    int skipped = 0;
};

StateDailyDraws readStateDaily(std::string_view text);
ImportedDraws readWinningNumbers(std::string_view text, HistoryGame game);
ImportedDraws readPlainText(std::string_view text, HistoryGame game);
