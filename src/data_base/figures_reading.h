#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "history/history_file.h"
#include "screen_kit/program.h"
#include "statistics/history_reading.h"

// The game the player picks for the screen, whose title then names it, and its history opened
// for show; nothing more when the player goes back or the history holds no draw.
void showFigures(Program& program, std::string_view title,
                 void (*show)(Program&, HistoryGame, HistoryFile&));
// The game's history opened for its figures. When it holds no draw to read (a count of 0, no
// whole record) the message line says so after a key, and it gives false.
bool openForFigures(Program& program, HistoryGame game, HistoryFile& file);
// The message for a history that failed part way through its reading.
void reportUnreadable(Program& program, HistoryGame game);

// Every draw record of the open history to onDraw, with F10 acting between blocks of records.
template <typename OnDraw>
bool readForFigures(Program& program, HistoryGame game, HistoryFile& file, OnDraw&& onDraw) {
    Console& con = program.console;
    // Every console operation looks at the keyboard first, and F10 ends the program from inside
    // it; this one changes nothing else.
    const auto shouldStop = [&con] {
        con.setColours(std::nullopt);
        return false;
    };
    if (readDraws(file, onDraw, shouldStop)) return true;
    reportUnreadable(program, game);
    return false;
}
