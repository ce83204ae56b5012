#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/history_store.h"
#include "database/line_editor.h"
#include "files/file_steps.h"
#include "history/history_game.h"

struct Program;

// The screens of the data base menu; each returns to it.
void showHistoryStatus(Program& program);
void enterDraws(Program& program, FileSteps& steps);
void importHistory(Program& program, FileSteps& steps);
void removeLastDraw(Program& program, FileSteps& steps);

// The game to work on, or none when the player goes back.
std::optional<HistoryGame> chooseGame(Program& program, std::string_view title);

// What a draw of the game looks like.
std::string drawExample(HistoryGame game);
// The record of a draw the player types in the field; a wrong one gets the entry error and
// stays to be mended. None for an empty line or Escape.
std::optional<std::string> typeDraw(Program& program, HistoryGame game, const LineField& field);

// A count as the player reads it: whole counts without a point.
std::string countText(float count);
// "1 draw", "2 draws".
std::string drawsText(std::size_t draws);
// The failure on the message line, then the strike-any-key prompt.
void reportFailure(Program& program, const WriteFailure& failure);
// Whether the player lets a change drop the whole records the file holds beyond its count;
// true at once when there are none.
bool acceptDroppedRecords(Program& program, const StoredHistory& history);
