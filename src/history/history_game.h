#pragma once

#include <array>
#include <string_view>

// The four games, each with its own history file and count.
enum class HistoryGame { daily3, daily4, cash40, lotto54 };

inline constexpr std::array<HistoryGame, 4> kHistoryGames{
    HistoryGame::daily3, HistoryGame::daily4, HistoryGame::cash40, HistoryGame::lotto54};

// Where one game's past draws are kept, how a record of them is laid out, and the numbers a
// draw may hold: a record is `fields` fields of fieldWidth characters each, back to back.
struct GameRecords {
    std::string_view name;
    const char* fileName;
    int fields;
    int fieldWidth;
    int lowest;
    int highest;

    constexpr int recordLength() const { return fields * fieldWidth; }
    // The lotto games keep two characters a number; the daily games one digit a field.
    constexpr bool lotto() const { return fieldWidth == 2; }
};

inline constexpr std::array<GameRecords, 4> kGameRecords{{
    {"Daily 3", "DRAW1.DAT", 3, 1, 0, 9},
    {"Daily 4", "DRAW2.DAT", 4, 1, 0, 9},
    {"CASH 40", "DRAW3.DAT", 6, 2, 1, 40},
    {"LOTTO 54", "DRAW4.DAT", 6, 2, 1, 54},
}};

constexpr const GameRecords& gameRecords(HistoryGame game) {
    return kGameRecords[static_cast<std::size_t>(game)];
}
