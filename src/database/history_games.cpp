#include "database/history_games.h"

namespace {

constexpr std::array<GameRecords, 4> kRecords{{
    {"Daily 3", "DRAW1.DAT", 3, 1, 0, 9},
    {"Daily 4", "DRAW2.DAT", 4, 1, 0, 9},
    {"CASH 40", "DRAW3.DAT", 6, 2, 1, 40},
    {"LOTTO 54", "DRAW4.DAT", 6, 2, 1, 54},
}};

template <typename Counts>
auto& countOf(Counts& counts, HistoryGame game) {
    switch (game) {
        case HistoryGame::daily3:
            return counts.daily3Draws;
        case HistoryGame::daily4:
            return counts.daily4Draws;
        case HistoryGame::cash40:
            return counts.cash40Draws;
        case HistoryGame::lotto54:
            break;
    }
    return counts.lotto54Draws;
}

}  // namespace

const GameRecords& gameRecords(HistoryGame game) { return kRecords[static_cast<int>(game)]; }
float& gameCount(DrawCounts& counts, HistoryGame game) { return countOf(counts, game); }
float gameCount(const DrawCounts& counts, HistoryGame game) { return countOf(counts, game); }
