#pragma once

#include <optional>
#include <string>

#include "history/history_game.h"
#include "screen_kit/line_editor.h"

class FileSteps;
struct Program;

// Adds the draws the player types, one by one, to the history of the game they pick; each
// is written through steps as it is typed.
void enterDraws(Program& program, FileSteps& steps);

// What a draw of the game looks like.
std::string drawExample(HistoryGame game);
// The record of a draw the player types in the field. A wrong one gets the entry error, after
// what the screen shows is mended by onWrongDraw where there is one; the field then starts
// empty, and Up brings the wrong line back to be mended. None for an empty line or Escape.
std::optional<std::string> typeDraw(Program& program, HistoryGame game, const LineField& field,
                                    void (*onWrongDraw)(Program&) = nullptr);
