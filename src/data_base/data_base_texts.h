#pragma once

#include <cstddef>
#include <string>

struct Program;
struct StoredHistory;
struct WriteFailure;

// What the data base screens say about counts, draws and changes.

// A count as the player reads it: whole counts without a point.
std::string countText(float count);
// The text with blanks before it to fill the width; a longer one as it is.
std::string rightAligned(const std::string& text, std::size_t width);
// "1 draw", "2 draws".
std::string drawsText(std::size_t draws);
// The failure on the message line, then the strike-any-key prompt.
void reportFailure(Program& program, const WriteFailure& failure);
// Whether the player lets a change drop the whole records the file holds beyond its count;
// true at once when there are none.
bool acceptDroppedRecords(Program& program, const StoredHistory& history);
