#pragma once

#include <string_view>
#include <vector>

struct Program;

// The pieces the data base screens share, all drawn on the title frame.

// The frame with the screen's title centred on row 5; leaves normalColour set.
void drawDataBaseScreen(Program& program, std::string_view title);
// Text at a place in normalColour, or in highlightColour.
void printAt(Program& program, int row, int column, std::string_view text);
void printHighlightAt(Program& program, int row, int column, std::string_view text);
// Numbered items from row 10 in the style of the main menu.
void drawMenuItems(Program& program, const std::vector<std::string_view>& items);
// A message on the message line; a failure beeps first when the sound is on.
void showNotice(Program& program, std::string_view text);
void showFailure(Program& program, std::string_view text);
// The question on the message line until Y or N comes, either case.
bool askYesNo(Program& program, std::string_view question);
