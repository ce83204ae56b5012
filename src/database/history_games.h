#pragma once

#include <array>
#include <string_view>

#include "history/draw_counts.h"
#include "history/history_game.h"

// How one game's draws are kept, as the analysis reads them, and the numbers a draw may hold.
struct GameRecords {
    std::string_view name;
    std::string_view fileName;
    int fields;
    int fieldWidth;
    int lowest;
    int highest;

    int recordLength() const { return fields * fieldWidth; }
    bool lotto() const { return fieldWidth == 2; }
};

inline constexpr std::array<HistoryGame, 4> kHistoryGames{
    HistoryGame::daily3, HistoryGame::daily4, HistoryGame::cash40, HistoryGame::lotto54};

const GameRecords& gameRecords(HistoryGame game);
