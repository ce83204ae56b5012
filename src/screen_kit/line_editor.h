#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct Program;

// Where a line is typed: the row, the first column and the cells it may fill.
struct LineField {
    int row;
    int column;
    int width;
    std::size_t maxLength;  // bytes
};

// Lets the player type a line: printable keys add to it, Backspace takes the last character
// away, Up brings back the recalled line in its place, Enter gives the line and Escape gives
// none. Other keys are ignored. A line longer than the field shows its end. An Enter after keys
// that did not fit (a paste too long, typing on at the end) says the line is too long and lets
// the player mend it; taking keys away first lets it be entered as it stands.
std::optional<std::string> editLine(Program& program, const LineField& field, std::string text,
                                    const std::string& recalled = "");
// The line as the field shows it once typing is done.
void showLine(Program& program, const LineField& field, const std::string& text);
