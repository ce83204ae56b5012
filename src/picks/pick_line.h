#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "history/csv_fields.h"
#include "history/history_game.h"

// Every game played, kept one line a game in the data directory for a spreadsheet to open.
inline constexpr const char* kPickBookName = "PICKS.CSV";
inline constexpr std::string_view kPickBookHeader = "Picked,Game,Numbers";
// What a spreadsheet may put before the header.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The local date and time a game was completed.
struct PickedAt {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    friend constexpr bool operator==(const PickedAt&, const PickedAt&) = default;
};

// One game as played: its numbers in the order drawn.
struct Pick {
    PickedAt picked;
    HistoryGame game = HistoryGame::daily3;
    std::array<int, 6> numbers{};  // the first fields of the game's records hold them

    std::span<const int> drawn() const {
        return {numbers.data(), static_cast<std::size_t>(gameRecords(game).fields)};
    }
    friend bool operator==(const Pick&, const Pick&) = default;
};

// The game's line, without its line end: "2024-05-01 21:04:13,LOTTO 54,3 17 22 31 40 54".
std::string pickLine(const Pick& pick);
// None when the line is no game: any of the three fields missing or wrong, a number out of the
// game's range, the wrong count of them or a lotto number twice, or more fields that hold text.
// The fields are read into csv, which a reader keeps from line to line.
std::optional<Pick> readPickLine(std::string_view line, CsvFields& csv);
