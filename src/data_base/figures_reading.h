#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "history/history_file.h"
#include "screen_kit/program.h"

// The game the player picks for the screen, whose title then names it, and its history opened
// for show; nothing more when the player goes back or the history holds no draw.
void showFigures(Program& program, std::string_view title,
                 void (*show)(Program&, HistoryGame, HistoryFile&));
// The game's history opened for its figures. When it holds no draw to read (a count of 0, no
// whole record) the message line says so after a key, and it gives false.
bool openForFigures(Program& program, HistoryGame game, HistoryFile& file);
// The message for a history that failed part way through its reading.
void reportUnreadable(Program& program, HistoryGame game);

// The open history's draw records to onBlock(first, bytes) a block at a time, as readBlocks gives
// them, with F10 acting between blocks.
template <typename OnBlock>
bool readForFigures(Program& program, HistoryGame game, HistoryFile& file, OnBlock&& onBlock) {
    Console& con = program.console;
    // Every console operation looks at the keyboard first, and F10 ends the program from inside
    // it; this one changes nothing else.
    const auto shouldStop = [&con] {
        con.setColours(std::nullopt);
        return false;
    };
    if (readBlocks(file, onBlock, shouldStop)) return true;
    reportUnreadable(program, game);
    return false;
}
