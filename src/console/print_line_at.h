#pragma once

#include <string_view>

#include "console/console.h"

// Most screens print their texts at a fixed place and then leave the line.
inline void printLineAt(Console& console, int row, int column, std::string_view text) {
    console.setCursor(row, column);
    console.printLine(text);
}
