#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

// Ctrl+P, the print-screen key: whatever the program is doing, a copy of the page on show goes
// to the printer. It sits below the program, which never sees the key: Console::takeInput
// catches it among the keys that arrive.
inline constexpr char kPrintScreenKey = '\x10';

bool isPrintScreenKey(std::string_view key);

// The page as text for the printer: one line per row, trailing blanks dropped.
std::string printScreenCopy(const Page& page);
