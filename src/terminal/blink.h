#pragma once

#include <chrono>

#include "console/screen.h"

// Blink, as the display hardware did it: a cell whose foreground carries the blink bit (16)
// shows its glyph and hides it in turn, about twice a second. One clock drives every blinking
// cell, so that they all change at the same moment.
bool blinkOffAt(std::chrono::steady_clock::time_point t);
// The first moment after t at which blink changes.
std::chrono::steady_clock::time_point nextBlinkChange(std::chrono::steady_clock::time_point t);
bool hasBlinkingCell(const Page& page);
// The foreground a cell shows now: blinking cells take their background colour while blink is off.
int shownForeground(int foreground, int background, bool blinkOff);
